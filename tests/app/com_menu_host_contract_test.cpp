#include "app/com_menu_host.h"
#include "app/main_window.h"
#include "support/fake_com_menu_host.h"
#include "window_fixture.h"

namespace {

// The fake host the COM menu's own tests run on, with no port listed.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) {}
    ComMenuHost& host() { return fake; }
    FakeComMenuHost fake;
};

// The main window's own host, over its serial link and device session.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    ComMenuHost& host() { return window.comMenuHost(); }
    MainWindow window;
};

// What the COM menu relies on of any link: with no port listed and no unit
// nothing is present or connected, a choice is kept as made, and a closed
// connection or a cleared port-list change stays so.
template <class Window> class ComMenuHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(ComMenuHostContract, Windows);

TYPED_TEST(ComMenuHostContract, KeepsTheChoiceAndReportsNoUnit)
{
    TypeParam window(this->services());
    ComMenuHost& host = window.host();

    EXPECT_FALSE(host.isPresent(1));
    EXPECT_EQ(host.devicePath(200), "");
    EXPECT_EQ(host.connectedPort(), 0);
    EXPECT_TRUE(host.linkEnabled());
    for (const int choice : {3, -1, 0}) {
        host.setComPort(choice);
        EXPECT_EQ(host.comPort(), choice);
    }
    host.closeConnection();
    EXPECT_EQ(host.connectedPort(), 0);
    host.clearPortListChanged();
    EXPECT_FALSE(host.portListChanged());
}

} // namespace
