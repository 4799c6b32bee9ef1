#include "app/bars/com_menu_host.h"
#include "app/pages/page_host.h"
#include "host_contract_fixture.h"
#include "params/undo_ring.h"
#include "support/fake_page_host.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// The rpm the unit's engine runs at, at its place in the monitor data.
constexpr int UNIT_RPM = 3456;
constexpr int UNIT_RPM_AT = 1;

// The fake host the page tests run on, offline until the test connects it.
struct FakeWindow {
    explicit FakeWindow(HostContractTest& /*test*/) { fake.unitConnected = false; }
    PageHost& host() { return fake; }
    bool connect()
    {
        fake.unitConnected = true;
        fake.live.rpm = UNIT_RPM;
        return true;
    }
    void play() { fake.playing = true; }
    void editImage() {}
    bool changeRecorded() const { return fake.recorded > 0; }
    bool newParametersDone() const { return fake.newParameters > 0; }
    void spoilLivePanel() { spoiltAt = fake.monitorUpdates; }
    bool livePanelRedrawn() const { return fake.monitorUpdates > spoiltAt; }
    void chooseComPort(int port) { chosenPort = port; }
    bool comMenuOffers(int port) const { return fake.comMenuBuilds > 0 && port == chosenPort; }
    void checkProgramAfterChangeQuietly(bool on) { checked = on; }
    bool programAfterChangeRed() const { return fake.colourUpdates > 0 && checked; }
    void showActive() {}
    bool programAfterChangeFocused() const { return fake.focusRequests > 0; }
    const TestCommandBits& sessionTestCommandBits() const { return fake.bits; }

    FakePageHost fake;
    int spoiltAt = 0;
    int chosenPort = 0;
    bool checked = false;
};

// The main window's own host, over its undo ring, session, tool bar and menu.
struct RealWindow : DrivenWindow {
    using DrivenWindow::DrivenWindow;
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
    // A choice kept where the menu reads it, the menu not yet built again.
    void chooseComPort(int port) { window.comMenuHost().setComPort(port); }
    bool comMenuOffers(int port) const
    {
        const auto& menu = NamedChild<QMenu>(window, "MenuCom");
        const QString caption = QStringLiteral("COM%1").arg(port);
        for (const QAction* item : menu.actions()) {
            if (item->isVisible() && QString(item->text()).remove('&').startsWith(caption)) {
                return true;
            }
        }
        return false;
    }
    QCheckBox& programAfterChange() const { return *window.toolBar().CheckBoxProgHned; }
    // The bits the session's monitor polls send.
    const TestCommandBits& sessionTestCommandBits() { return window.session().testCommandBits(); }
    // As a loaded setting sets it: the box alone, not its colour.
    void checkProgramAfterChangeQuietly(bool on)
    {
        const QSignalBlocker quiet(programAfterChange());
        programAfterChange().setChecked(on);
    }
    bool programAfterChangeRed() const
    {
        return programAfterChange().styleSheet().contains(QStringLiteral("red"));
    }
    static constexpr int PARAM_BYTE = 178;
};

// What the pages rely on of any window: offline nothing counts as connected
// or live, a playback is live but not connected, a connected unit is both and
// its live values come in; the Test page's command bits are the ones the
// monitor polls send, a committed change is recorded (but not during a
// playback, whose set is not the tuner's), New runs without a question, and
// the live panel, the COM menu and "program after change" follow when told.
template <class Window> class PageHostContract : public HostContractTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(PageHostContract, Windows);

TYPED_TEST(PageHostContract, AnswersForTheUnitAndTakesTheChanges)
{
    TypeParam window(*this);
    PageHost& host = window.host();

    EXPECT_FALSE(host.connected());
    EXPECT_FALSE(host.monitorLive());
    EXPECT_EQ(&host.liveValues(), &host.liveValues());
    TestCommandBits& bits = host.testCommandBits();
    bits.fill(0x5A);
    const TestCommandBits written = bits;
    EXPECT_EQ(host.testCommandBits(), written);
    EXPECT_EQ(window.sessionTestCommandBits(), written) << "where the monitor polls take them";

    window.editImage();
    host.recordParamChangeAndProgram();
    EXPECT_TRUE(window.changeRecorded());
    host.newParametersWithoutAsking();
    EXPECT_TRUE(window.newParametersDone());
}

TYPED_TEST(PageHostContract, PassesTheNotificationsOnToTheirParts)
{
    TypeParam window(*this);
    PageHost& host = window.host();

    window.spoilLivePanel();
    host.updateMonitor();
    EXPECT_TRUE(window.livePanelRedrawn());

    window.chooseComPort(7);
    host.buildComMenu();
    EXPECT_TRUE(window.comMenuOffers(7));

    for (const bool on : {true, false}) {
        window.checkProgramAfterChangeQuietly(on);
        host.updateProgramAfterChangeColour();
        EXPECT_EQ(window.programAfterChangeRed(), on);
    }
    window.showActive();
    ASSERT_FALSE(window.programAfterChangeFocused()) << "the focus starts elsewhere";
    host.focusProgramAfterChange();
    EXPECT_TRUE(window.programAfterChangeFocused());
}

TYPED_TEST(PageHostContract, APlaybackIsLiveButNotConnectedAndRecordsNoChange)
{
    TypeParam window(*this);
    PageHost& host = window.host();

    window.play();
    EXPECT_TRUE(host.monitorLive());
    EXPECT_FALSE(host.connected());
    // The set on show is the recording's: a change to it is not the tuner's.
    window.editImage();
    host.recordParamChangeAndProgram();
    EXPECT_FALSE(window.changeRecorded());
}

TYPED_TEST(PageHostContract, AConnectedUnitIsLiveAndItsValuesComeIn)
{
    this->unit->withUnit([](UnitSimulator& u) {
        u.monitor[UNIT_RPM_AT] = static_cast<std::uint8_t>(UNIT_RPM & 0xFF);
        u.monitor[UNIT_RPM_AT + 1] = static_cast<std::uint8_t>(UNIT_RPM >> 8);
    });
    TypeParam window(*this);
    PageHost& host = window.host();

    ASSERT_TRUE(window.connect());
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(host.monitorLive());
    EXPECT_EQ(host.liveValues().rpm, UNIT_RPM);
}

} // namespace
