#include "app/main_window.h"
#include "app/pages/page_host.h"
#include "params/undo_ring.h"
#include "support/fake_page_host.h"
#include "window_fixture.h"

namespace {

// The fake host the page tests run on, with no unit connected.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) { fake.unitConnected = false; }
    PageHost& host() { return fake; }
    void editImage() {}
    bool changeRecorded() const { return fake.recorded > 0; }
    bool newParametersDone() const { return fake.newParameters > 0; }
    FakePageHost fake;
};

// The main window's own host, over its undo ring, session and commands.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    PageHost& host() { return window.pageHost(); }
    // A change to the image and the file it came from, as an edit leaves them.
    void editImage()
    {
        ++window.paramState().image.bytes[PARAM_BYTE];
        window.paramState().currentFile = "tuned.ign";
    }
    bool changeRecorded() { return window.undoRing().canUndo(); }
    // New forgets the file.
    bool newParametersDone() const { return window.paramState().currentFile.empty(); }
    static constexpr int PARAM_BYTE = 178;
    MainWindow window;
};

// What the pages rely on of any window: with no unit nothing counts as
// connected or live, the Test page's command bits stay where they were
// written, a committed change is recorded, and New runs without a question.
template <class Window> class PageHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(PageHostContract, Windows);

TYPED_TEST(PageHostContract, AnswersForTheUnitAndTakesTheChanges)
{
    TypeParam window(this->services());
    PageHost& host = window.host();

    EXPECT_FALSE(host.connected());
    EXPECT_FALSE(host.monitorLive());
    EXPECT_EQ(&host.liveValues(), &host.liveValues());
    TestCommandBits& bits = host.testCommandBits();
    bits.fill(0x5A);
    const TestCommandBits written = bits;
    EXPECT_EQ(host.testCommandBits(), written);

    window.editImage();
    host.recordParamChangeAndProgram();
    EXPECT_TRUE(window.changeRecorded());
    host.newParametersWithoutAsking();
    EXPECT_TRUE(window.newParametersDone());
}

} // namespace
