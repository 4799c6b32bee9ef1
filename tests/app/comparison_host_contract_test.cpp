#include "app/widgets/named_child.h"
#include "app/window/main_window.h"
#include "common/language_text.h"
#include "params/undo_compare.h"
#include "support/fake_recorder_host.h"
#include "window_fixture.h"

#include <QLabel>
#include <string>

namespace {

constexpr std::string_view SAVED_TEXT = "###Saved##Gespeichert##Uloženo";

// The fake host the recorder's own tests run on.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) {}
    UnitComparisonHost& host() { return fake; }
    std::string resultText() const
    {
        return fake.statusTexts.empty() ? "" : SelectLanguageText(fake.statusTexts.back().second);
    }
    void openFile(const std::string& /*file*/) {}
    bool titleShows(const std::string& /*file*/) const { return fake.titleUpdates > 0; }
    FakeRecorderHost fake;
};

// The main window's own host, over its caption and status slots.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    UnitComparisonHost& host() { return window.comparisonHost(); }
    std::string resultText() const
    {
        return NamedChild<QLabel>(window, "LabelResult").text().toStdString();
    }
    // The image saved as `file`.
    void openFile(const std::string& file)
    {
        window.paramState().currentFile = file;
        window.paramState().sameAsFile = true;
    }
    bool titleShows(const std::string& file) const
    {
        return window.windowTitle().contains(QString::fromStdString(file));
    }
    MainWindow window;
};

// What the undo ring, the session and the recorder rely on of any window:
// a status text shows in its slot in the current language, and the title
// follows the file.
template <class Window> class ComparisonHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(ComparisonHostContract, Windows);

TYPED_TEST(ComparisonHostContract, ShowsStatusTextsAndTheFileInTheTitle)
{
    TypeParam window(this->services());
    UnitComparisonHost& host = window.host();

    host.showStatusText(StatusSlots::SLOT_RESULT, SAVED_TEXT, 4000, clBlack, clLime, 0);
    EXPECT_EQ(window.resultText(), SelectLanguageText(SAVED_TEXT));

    window.openFile("tuned.ign");
    host.updateWindowTitle();
    EXPECT_TRUE(window.titleShows("tuned.ign"));
}

} // namespace
