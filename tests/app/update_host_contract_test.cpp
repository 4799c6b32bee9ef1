#include "app/bars/main_status_bar.h"
#include "app/update/update_check_host.h"
#include "app/window/main_window.h"
#include "support/fake_update_host.h"
#include "window_fixture.h"

namespace {

// The fake host the update check's own tests run on.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) {}
    UpdateCheckHost& host() { return fake; }
    QString statusText() const
    {
        return fake.statusTexts.isEmpty() ? QString() : fake.statusTexts.back();
    }
    FakeUpdateHost fake;
};

// The main window's own host, over its status bar and settings.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    UpdateCheckHost& host() { return window.updateHost(); }
    QString statusText() { return window.StatusBar1().panelText(MainStatusBar::PANEL_HINT); }
    MainWindow window;
};

// What the update check relies on of any window: its state shows in the
// status bar, a declined update stays declined, and the dialog has a
// window to centre on.
template <class Window> class UpdateHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(UpdateHostContract, Windows);

TYPED_TEST(UpdateHostContract, ShowsItsStateAndKeepsTheDeclinedUpdate)
{
    TypeParam window(this->services());
    UpdateCheckHost& host = window.host();

    host.ShowUpdateStatus(QStringLiteral("Looking for an update"));
    EXPECT_EQ(window.statusText(), QStringLiteral("Looking for an update"));
    EXPECT_EQ(host.DeclinedUpdate(), 0);
    host.SetDeclinedUpdate(7);
    EXPECT_EQ(host.DeclinedUpdate(), 7);
    EXPECT_TRUE(host.UpdateDialogOwner().isWindow());
}

} // namespace
