#include "app/bars/com_menu_host.h"
#include "host_contract_fixture.h"
#include "platform/port_share_channel.h"
#include "support/fake_com_menu_host.h"

#include <cerrno>

namespace {

// A listed port whose device is not there.
constexpr int MISSING_PORT = 9;

// The fake host the COM menu's own tests run on, with no port listed.
struct FakeWindow {
    explicit FakeWindow(HostContractTest& /*test*/) {}
    ComMenuHost& host() { return fake; }
    bool connect()
    {
        fake.connected = HostContractTest::UNIT_PORT;
        return true;
    }
    void listPort(int port, const std::string& path)
    {
        fake.present.insert(port);
        fake.paths[port] = path;
        fake.changed = true;
    }
    bool failToOpen(int port)
    {
        fake.errors[port] = ENOENT;
        ++fake.failures;
        return true;
    }
    void lendPort()
    {
        fake.enabled = false;
        fake.connected = 0;
    }

    FakeComMenuHost fake;
};

// The main window's own host, over its serial link and device session.
struct RealWindow : DrivenWindow {
    explicit RealWindow(HostContractTest& test)
        : DrivenWindow(test), ports(test.serialPorts()), clock(test.tickClock())
    {
    }
    ComMenuHost& host() { return window.comMenuHost(); }
    // A port listed and found by the link's next scan, before the window's
    // tick takes the change into the COM menu.
    void listPort(int port, const std::string& path)
    {
        ports.add(port, path);
        for (int i = 0; i < SCAN_TICKS && !window.link().isPresent(port); ++i) {
            clock.advance();
            window.link().ManagePorts();
        }
    }
    bool failToOpen(int port)
    {
        window.link().OpenPort(port, HostContractTest::UNIT_BAUD);
        return driver.tickUntil([&] { return window.link().openError(port) != 0; }, 50);
    }
    // As the sibling tool borrows the connected port.
    void lendPort()
    {
        window.HandlePortShareMessage(window.link().connectedPort(), platform::PORTSHARE_RELEASE);
    }

    static constexpr int SCAN_TICKS = 40;
    ListedSerialPorts& ports;
    TickClock& clock;
};

// What the COM menu relies on of any link: with no port listed and no unit
// nothing is present or connected, a choice is kept as made, a port found
// is present with its device and flags the list as changed until cleared, a
// failed open keeps its reason and is counted, a connected unit is on its
// port, a lent port is taken back, and a closed connection stays closed.
template <class Window> class ComMenuHostContract : public HostContractTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(ComMenuHostContract, Windows);

TYPED_TEST(ComMenuHostContract, KeepsTheChoiceAndReportsThePortsFound)
{
    TypeParam window(*this);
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

    const std::string missing = (this->workFolder() / "missing").string();
    window.listPort(MISSING_PORT, missing);
    EXPECT_TRUE(host.portListChanged());
    EXPECT_TRUE(host.isPresent(MISSING_PORT));
    EXPECT_EQ(host.devicePath(MISSING_PORT), missing);
    host.clearPortListChanged();
    EXPECT_FALSE(host.portListChanged());

    const std::uint32_t failures = host.failedOpens();
    EXPECT_EQ(host.openError(MISSING_PORT), 0);
    ASSERT_TRUE(window.failToOpen(MISSING_PORT));
    EXPECT_EQ(host.openError(MISSING_PORT), ENOENT);
    EXPECT_GT(host.failedOpens(), failures);
}

TYPED_TEST(ComMenuHostContract, TakesALentPortBackAndClosesTheConnection)
{
    TypeParam window(*this);
    ComMenuHost& host = window.host();

    ASSERT_TRUE(window.connect());
    EXPECT_EQ(host.connectedPort(), HostContractTest::UNIT_PORT);
    window.lendPort();
    EXPECT_FALSE(host.linkEnabled());
    host.retakePort();
    EXPECT_TRUE(host.linkEnabled());

    ASSERT_TRUE(window.connect());
    host.closeConnection();
    EXPECT_EQ(host.connectedPort(), 0);
}

} // namespace
