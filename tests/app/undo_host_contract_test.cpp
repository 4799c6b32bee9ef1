#include "app/main_menu.h"
#include "app/main_window.h"
#include "params/page_flags.h"
#include "params/undo_ring.h"
#include "support/fake_undo_host.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <utility>
#include <vector>

namespace {

using UndoRedo = std::pair<bool, bool>;

// The fake host the undo ring's own tests run on.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) {}
    UndoHost& host() { return fake; }
    void checkProgramAfterChange(bool on) { fake.programAfterChangeChecked = on; }
    std::vector<UndoRedo> undoControls() const { return {{fake.undoEnabled, fake.redoEnabled}}; }
    FakeUndoHost fake;
};

// The main window's own host, over its page dispatcher, tool bar and menu.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    UndoHost& host() { return window.undoHost(); }
    void checkProgramAfterChange(bool on) { window.toolBar().CheckBoxProgHned->setChecked(on); }
    // The tool bar's pair and the menu's pair.
    std::vector<UndoRedo> undoControls() const
    {
        const MainToolBar& tools = window.toolBar();
        const MainMenu& menu = window.mainMenu();
        return {{tools.SpeedButtonZpet->isEnabled(), tools.SpeedButtonZnovu->isEnabled()},
                {menu.MenuZpet->isEnabled(), menu.MenuZnovu->isEnabled()}};
    }
    MainWindow window;
};

// What the undo ring relies on of any window: a page it shows becomes the
// active page, the undo controls follow the ring, and "program after
// change" reads the box the user sees.
template <class Window> class UndoHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(UndoHostContract, Windows);

TYPED_TEST(UndoHostContract, ShowsPagesAndFollowsTheUndoControls)
{
    TypeParam window(this->services());
    UndoHost& host = window.host();

    for (const int page : {PAGE_ADVANCE, PAGE_BIKE}) {
        host.showPage(page);
        EXPECT_EQ(host.activePageIndex(), page);
    }
    for (const UndoRedo& enabled : {UndoRedo{true, false}, UndoRedo{false, true}}) {
        host.setUndoControls(enabled.first, enabled.second);
        for (const UndoRedo& shown : window.undoControls()) {
            EXPECT_EQ(shown, enabled);
        }
    }
    for (const bool on : {true, false}) {
        window.checkProgramAfterChange(on);
        EXPECT_EQ(host.programAfterChange(), on);
    }
}

} // namespace
