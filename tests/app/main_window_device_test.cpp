/*
 * Drives a whole main window against a simulated unit: connecting, Read, Program, Verify, undo,
 * recording, lending the port and painting. A WindowDriver advances the window tick by tick. A
 * command only posts a request in the session and the ticks carry it out, so the unit is checked
 * after finishRequest or tickUntil. Results are compared between the window's parameter image, the
 * unit's own image and the unit's counters of what it heard. The unit and the link go on working
 * while a test sleeps, which lets some tests wait for bytes without the window taking them.
 */
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"

#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "link/protocol_codes.h"
#include "params/param_fields.h"
#include "platform/port_share_channel.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>

namespace {

// The dwell mode of the Miscellaneous page.
constexpr int DWELL_MODE_ADDRESS = 179;

// Adds to the unit fixture what several tests here share: port-sharing messages, the count of
// monitor requests, and ways to bring the link either to rest or into the state after a late
// reply.
class MainWindowDevice : public UnitWindowTest {
protected:
    // Sends port-sharing messages through the window's socket, as the
    // sibling tool does, and lets the window take them until `done` holds;
    // no timer tick runs meanwhile.
    bool deliverPortShare(std::initializer_list<platform::PortShareMessage> messages,
                          const std::function<bool()>& done)
    {
        const std::string socket = services().settingsFolder + platform::PORTSHARE_SOCKET_NAME;
        // All messages are posted before any event is processed, so a release and a retake sent
        // together reach the window with no tick between them.
        for (const platform::PortShareMessage& message : messages) {
            EXPECT_TRUE(platform::PostPortShareMessage(socket, message));
        }
        QDeadlineTimer deadline(2000);
        // The condition is asked before each round of events. A message that is rightly ignored
        // never meets it, so such a call lasts the full two seconds and returns false.
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    // Counted where the unit hears the request, so the number goes on rising while its replies are
    // held back.
    int monitorRequestsHeard()
    {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; });
    }

    // Until the programming asked for is written, read back and stored, and a
    // few ticks more.
    static void finishProgramming(WindowDriver& driver, MainWindow& window)
    {
        // The request has to finish before the countdown is asked: a countdown at 0 also describes
        // a window that has not started programming yet. A failed assert returns from this helper
        // only, not from the test that called it.
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
        for (int i = 0; i < 10; ++i) {
            driver.tick();
        }
    }

    // A monitor poll whose first try times out while the unit's reply is
    // still on the wire: the poll goes out again, the late reply answers it,
    // and the unit's reply to the second try is left waiting in the ring.
    void leaveALateMonitorReplyInTheRing(WindowDriver& driver, const CCOMCOM& link)
    {
        // Replies are held before the count is taken, so no answer can end the poll early. With 5
        // requests heard so far, the wait below ends at 7: the first try and its repeat.
        unit->holdReplies(true);
        const int heard = monitorRequestsHeard();
        ASSERT_TRUE(driver.tickUntil([&] { return monitorRequestsHeard() >= heard + 2; }, 100));
        unit->holdReplies(false);
        const int replySize = IgnFrameSize(PROTOCOL_IGN150);
        QDeadlineTimer deadline(10000);
        // Sleeps instead of ticking, since a tick could take the bytes. Both conditions are
        // needed: the job must have ended through the late reply, and a whole frame of the second
        // reply must be in the ring, which on its own could still be the first one.
        while ((link.jobWord() == JOB_MONITOR || link.port(UNIT_PORT).ring.size() < replySize) &&
               !deadline.hasExpired()) {
            QThread::msleep(1);
        }
        // Exactly one frame may be left; a different number would not be the state the calling
        // test is about.
        ASSERT_EQ(link.port(UNIT_PORT).ring.size(), replySize);
    }
};

// Calls back on every paint of the controls it watches.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted) : painted_(std::move(painted)) {}

protected:
    // Only looks on: the base class returns false, so the event still reaches the control and it
    // paints as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

// Looks through all the menus under the menu bar. An unknown name gives null, and the callers use
// the result without asking, so a renamed action crashes the test instead of failing it.
QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// Read, Verify, Program (buttons and menu items) and Reset.
std::vector<bool> deviceCommandsEnabled(const MainWindow& window)
{
    // The result has a fixed order and length, three buttons and then four menu items. The tests
    // compare it with seven equal values, so a command added here changes that number there as
    // well.
    std::vector<bool> enabled;
    for (const char* name : {"ButtonRead", "ButtonVerify", "ButtonProgram"}) {
        enabled.push_back(window.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled());
    }
    for (const char* name : {"MenuRead", "MenuVerify", "MenuProgram", "MenuReset"}) {
        enabled.push_back(menuItem(window, name)->isEnabled());
    }
    return enabled;
}

QString resultText(const MainWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("LabelResult"))->text();
}

TEST_F(MainWindowDevice, DeviceCommandsAreOfferedOnlyWhileConnected)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    driver.tick();
    // All seven have to agree; a single command left enabled makes the vectors differ.
    EXPECT_EQ(deviceCommandsEnabled(window), std::vector<bool>(7, false));

    ASSERT_TRUE(driver.connect());
    driver.tick();
    EXPECT_EQ(deviceCommandsEnabled(window), std::vector<bool>(7, true));
    EXPECT_EQ(window.link().connectedPort(), UNIT_PORT);
}

TEST_F(MainWindowDevice, ProgramWaitsForTheFirstReadAndAsksAboutAnotherBike)
{
    FakeMessageBoxes boxes;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());

    // The box is shown and answered inside trigger(), so its caption and the session can be
    // checked without a tick.
    menuItem(window, "MenuProgram")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Attention");
    EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(window.session().pendingRequest(), 0) << "a new installation is never programmed";

    menuItem(window, "MenuRead")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    EXPECT_EQ(window.paramState().image, unitImage());
    EXPECT_FALSE(window.newInstallation());

    // The set differs from the unit's, but its bike code is copied from there. The mismatch then
    // comes from setUnitBike alone: with code 3 in both images, the unit reports 4.
    ParamImage changed = PageStableImage(2);
    SetFieldRaw(changed, field::BikeCode, 0, FieldRaw(unitImage(), field::BikeCode));
    window.paramState().image = changed;
    // The image was replaced directly, not through the pages, so they are loaded from it again and
    // do not go on showing the old values.
    window.pages().LoadPages(true);
    setUnitBike(FieldRaw(changed, field::BikeCode) + 1);
    // The window knows the unit's bike only from its live values. Program must wait until the new
    // code has arrived there, or it would still compare with the old one and ask nothing.
    ASSERT_TRUE(driver.tickUntil(
        [&] {
            return window.session().liveValues().unitBikeCode ==
                   FieldRaw(changed, field::BikeCode) + 1;
        },
        100));

    // Answers are set before the trigger, because the box takes its answer while the command runs.
    boxes.answers = {platform::MessageResult::Cancel};
    menuItem(window, "MenuProgram")->trigger();
    EXPECT_EQ(boxes.shown.back().caption, "Warning");
    EXPECT_EQ(window.session().pendingRequest(), 0) << "Cancel leaves everything as it was";

    boxes.answers = {platform::MessageResult::Ok};
    const std::size_t shownBefore = boxes.shown.size();
    menuItem(window, "MenuProgram")->trigger();
    EXPECT_EQ(boxes.shown.size(), shownBefore + 1);
    EXPECT_EQ(window.session().pendingRequest(), SESSION_PROGRAM);
    ASSERT_TRUE(driver.finishRequest());
    // The end of the request is not yet the end of the saving, so the unit's image is compared
    // only once the countdown is at 0.
    ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    EXPECT_EQ(unitImage(), changed);

    menuItem(window, "MenuVerify")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    EXPECT_EQ(resultText(window), "Verify: OK");
}

TEST_F(MainWindowDevice, TheComMenuNamesTheConnectedPseudoTerminal)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    driver.tick();

    const QMenu& menu = *window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuCom"));
    const QList<QAction*> items = menu.actions();
    const auto port = std::ranges::find_if(items, [&](const QAction* item) {
        return item->isVisible() &&
               item->text().contains(QString::fromStdString(unit->devicePath()));
    });
    // Checked before `port` is dereferenced below; no visible item may name the device.
    ASSERT_NE(port, items.end());
    // In a Qt menu text the & marks the shortcut letter, so the user reads COM4.
    EXPECT_TRUE((*port)->text().startsWith(QStringLiteral("COM&4")));
    EXPECT_TRUE((*port)->isChecked());
}

TEST_F(MainWindowDevice, ThePlayersRecordAndStopWriteAFileThatPlaysBack)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    const auto button = [&](int number) {
        return window.findChild<QToolButton*>(QStringLiteral("SpeedButtonPlay%1").arg(number));
    };
    const std::filesystem::path ride = workFolder() / "ride.ignlog";
    // The dialog is answered during the click, so the file name must be waiting before it. The
    // same holds for the open answer further down.
    dialogs.saveAnswers.push_back(ride.string());

    button(1)->click();
    EXPECT_EQ(window.recorder().state(), PLAYER_RECORDING);
    // Ticks with the unit connected, so that the recording has a stretch of time to hold before
    // button 4 stops it.
    for (int i = 0; i < 20; ++i) {
        driver.tick();
    }
    button(4)->click();
    EXPECT_EQ(window.recorder().state(), PLAYER_IDLE);

    dialogs.openAnswers.push_back(ride.string());
    button(2)->click();
    EXPECT_EQ(window.recorder().state(), PLAYER_PLAYING) << "the recording plays back";
    button(4)->click();
}

// With "program after change" on, every Undo and Redo of a page change
// programs the unit once, whichever way the step is asked for.
TEST_F(MainWindowDevice, EachUndoAndRedoStepProgramsTheUnitOnce)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connectReadAndProgramChanges());
    window.show();
    // Qt matches the shortcuts sent by keySequence only in an active window; without this the key
    // steps below would do nothing.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto writesHeard = [&] {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().writes; });
    };
    const int dwellMode = window.paramState().image.Adrb(DWELL_MODE_ADDRESS);
    // Picks a mode other than the present one, as clicking a button that is already checked
    // changes nothing: 1 gives 0, and 0 or 2 gives 1.
    const int changedMode = dwellMode == 1 ? 0 : 1;
    auto* undoButton = window.findChild<QToolButton*>(QStringLiteral("SpeedButtonZpet"));
    auto* redoButton = window.findChild<QToolButton*>(QStringLiteral("SpeedButtonZnovu"));

    const auto finishProgramming = [&] { MainWindowDevice::finishProgramming(driver, window); };
    // The first programming after the Read also takes the bytes that the Read
    // changed against the set before it; the steps below start clean.
    window.findChild<QRadioButton*>(QStringLiteral("RadioButtonDwellMode%1").arg(changedMode))
        ->click();
    finishProgramming();
    ASSERT_EQ(unitImage(), window.paramState().image);

    // The rows build on each other and must keep their order, undo and redo in turn. With an
    // original mode of 2 the click above sets 1, and the steps then leave 2, 1, 2, 1, 2.
    const struct {
        const char* step;
        std::function<void()> take;
        int mode;
    } steps[] = {
        {"Ctrl+Z", [&] { QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Z)); },
         dwellMode},
        {"Ctrl+Alt+Z",
         [&] { QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)); },
         changedMode},
        {"undo button", [&] { QTest::mouseClick(undoButton, Qt::LeftButton); }, dwellMode},
        {"redo button", [&] { QTest::mouseClick(redoButton, Qt::LeftButton); }, changedMode},
        {"Undo menu", [&] { menuItem(window, "MenuZpet")->trigger(); }, dwellMode},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const int before = writesHeard();
        step.take();
        // The window's image changes with the key or click itself, while the unit still holds the
        // old value until the ticks of finishProgramming.
        EXPECT_EQ(window.paramState().image.Adrb(DWELL_MODE_ADDRESS), step.mode);
        EXPECT_EQ(window.session().pendingRequest(), SESSION_PROGRAM_CHANGED);
        finishProgramming();
        const int written = writesHeard();
        EXPECT_GT(written, before);
        EXPECT_EQ(unitImage(), window.paramState().image);
        EXPECT_TRUE(window.paramState().changedMarks.none()) << "nothing left to program";
        // Time for a second programming to show itself; the count taken just before must still
        // hold afterwards.
        for (int i = 0; i < 20; ++i) {
            driver.tick();
        }
        EXPECT_EQ(writesHeard(), written) << "no second programming follows";
    }
}

// Two Undo presses in a row, before the session has taken the first step's
// programming: the unit gets the set that both steps left.
TEST_F(MainWindowDevice, TwoUndoStepsInARowBothReachTheUnit)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connectReadAndProgramChanges());
    window.show();
    const auto dwellModeButton = [&](int mode) {
        return window.findChild<QRadioButton*>(QStringLiteral("RadioButtonDwellMode%1").arg(mode));
    };
    // The first programming after the Read starts the steps below clean.
    const int dwellMode = window.paramState().image.Adrb(DWELL_MODE_ADDRESS);
    dwellModeButton(dwellMode == 1 ? 0 : 1)->click();
    finishProgramming(driver, window);
    // Taken after the first programming, so window and unit agree on it and two Undo steps lead
    // back exactly here.
    const ParamImage start = window.paramState().image;

    QSpinBox& limiter = *window.findChild<QSpinBox*>(QStringLiteral("EditLimiter"));
    limiter.setFocus();
    limiter.selectAll();
    QTest::keyClicks(&limiter, QStringLiteral("9000"));
    QTest::keyClick(&limiter, Qt::Key_Return);
    finishProgramming(driver, window);
    // Must differ from the mode now set, or there would be no second change to undo. From an
    // original 2 the first click made 1 and this one picks 3; from 0, 1 or 3 it picks 2.
    dwellModeButton(dwellMode == 2 ? 3 : 2)->click();
    finishProgramming(driver, window);
    // Without a real difference from `start`, the comparison at the end would pass even if neither
    // Undo reached the unit.
    ASSERT_NE(unitImage(), start);
    ASSERT_EQ(unitImage(), window.paramState().image);

    auto* undoButton = window.findChild<QToolButton*>(QStringLiteral("SpeedButtonZpet"));
    QTest::mouseClick(undoButton, Qt::LeftButton);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    // Both steps are already in the window's image although no tick has run; one wait for the
    // programming then has to carry both changes to the unit.
    ASSERT_EQ(window.paramState().image, start);
    finishProgramming(driver, window);
    EXPECT_EQ(unitImage(), start);
    EXPECT_TRUE(window.paramState().changedMarks.none()) << "nothing left to program";
}

// A monitor reply that comes late is left over in the ring; the frames of
// the next Undo still go out once each.
TEST_F(MainWindowDevice, ALateMonitorReplyDoesNotDoubleTheFramesOfAnUndo)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connectReadAndProgramChanges());
    window.show();
    const int dwellMode = window.paramState().image.Adrb(DWELL_MODE_ADDRESS);
    const int changedMode = dwellMode == 1 ? 0 : 1;
    window.findChild<QRadioButton*>(QStringLiteral("RadioButtonDwellMode%1").arg(changedMode))
        ->click();
    finishProgramming(driver, window);

    // Comes after the first programming is complete, since the ticks of that wait would take the
    // leftover frame out of the ring before the Undo.
    leaveALateMonitorReplyInTheRing(driver, window.link());
    const auto framesHeard = [&] {
        // Both counters are read in one call, so they describe the same moment.
        return unit->withUnit([](UnitSimulator& u) {
            return std::pair{u.counters().writes, u.counters().reads};
        });
    };
    const auto [writesBefore, readsBefore] = framesHeard();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("SpeedButtonZpet")),
                      Qt::LeftButton);
    ASSERT_EQ(window.session().pendingRequest(), SESSION_PROGRAM_CHANGED);
    finishProgramming(driver, window);

    const auto [writes, reads] = framesHeard();
    // The dwell mode is a single byte, so one block covers the change. A frame sent again because
    // of the leftover reply would make this 2.
    EXPECT_EQ(writes - writesBefore, 1) << "the one block with the dwell mode";
    EXPECT_EQ(reads - readsBefore, 1) << "read back once";
    EXPECT_EQ(window.paramState().image.Adrb(DWELL_MODE_ADDRESS), dwellMode);
    EXPECT_EQ(unitImage(), window.paramState().image);
}

TEST_F(MainWindowDevice, AChangeOnAPageIsUndoableAndProgrammedAtOnce)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    menuItem(window, "MenuRead")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    const ParamImage before = window.paramState().image;
    const int dwellMode = before.Adrb(DWELL_MODE_ADDRESS);
    window.findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->setChecked(true);

    const int changedMode = dwellMode == 1 ? 0 : 1;
    window.findChild<QRadioButton*>(QStringLiteral("RadioButtonDwellMode%1").arg(changedMode))
        ->click();
    EXPECT_EQ(window.paramState().image.Adrb(DWELL_MODE_ADDRESS), changedMode);
    EXPECT_TRUE(menuItem(window, "MenuZpet")->isEnabled());
    // No Program command was given: the click alone posted the request that is waited for here.
    ASSERT_TRUE(driver.finishRequest());
    ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    EXPECT_EQ(unitImage(), window.paramState().image);

    menuItem(window, "MenuZpet")->trigger();
    // One Undo takes back the click only. The set is the one the Read left, not the one from
    // before the Read.
    EXPECT_EQ(window.paramState().image, before);
}

TEST_F(MainWindowDevice, TheTestPageShowsTheUnitsTestValuesAndHourMeter)
{
    // Positions in the unit's monitor reply (frame byte - 1).
    constexpr int HOURS_LOW = 29;
    // The test values take two bytes each and follow one another, so the tenth starts at 31 + 9 *
    // 2 = 49.
    constexpr int TEST_VALUE_1 = 31;
    constexpr int TEST_VALUE_10 = 49;
    constexpr int HOURS_HIGH = 114;
    unit->withUnit([](UnitSimulator& u) {
        u.monitor[HOURS_LOW] = 0x2D; // 65536 + 301 minutes: 1097:17
        u.monitor[HOURS_LOW + 1] = 0x01;
        u.monitor[HOURS_HIGH] = 1;
        // Low byte first: 0x12 * 256 + 0x34 = 4660, the number expected in the label below.
        u.monitor[TEST_VALUE_1] = 0x34;
        u.monitor[TEST_VALUE_1 + 1] = 0x12;
        u.monitor[TEST_VALUE_10] = 7;
    });
    MainWindow window(services());
    // Looks only below this one page, so a label of the same name elsewhere in the window could
    // not be read by mistake.
    const auto text = [&window](const char* name) {
        return window.findChild<QWidget*>(QStringLiteral("TabSheet_Ladeni"))
            ->findChild<QLabel*>(QString::fromLatin1(name))
            ->text();
    };
    EXPECT_EQ(text("LabelTest1"), "Test1 = 0 ");
    EXPECT_EQ(text("LabelHourMeter"), "Hour meter = ---");

    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    const int polls = unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; });
    ASSERT_TRUE(driver.tickUntil(
        [&] {
            return unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; }) > polls;
        },
        20));
    // The counter rises when the unit hears the request, which is before the window has the
    // answer; one more tick follows before the labels are read.
    driver.tick();
    EXPECT_EQ(text("LabelTest1"), "Test1 = 4660 ");
    EXPECT_EQ(text("LabelTest10"), "Test10 = 7 ");
    EXPECT_EQ(text("LabelHourMeter"), "Hour meter = 1097:17 [h:mm]");
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("ButtonTest01"))->text(),
              "Power out 1 - Not used");
}

// The gauges and labels a tick changes, the reading gauge while the unit is
// connected and read and the live panel while its engine runs, are only
// asked to paint by the tick: the paints come after it.
TEST_F(MainWindowDevice, GaugesAndLabelsArePaintedAfterTheTickNotInIt)
{
    unit->withUnit([](UnitSimulator& u) { u.engine.emplace(); });
    MainWindow window(services());
    window.show();
    WindowDriver driver(window, clock);
    struct Watched {
        const char* name;
        int inTick = 0;
        int after = 0;
    };
    std::array<Watched, 3> watched{{{"CGaugeProgram"}, {"CGaugeRpm"}, {"LabelRpm"}}};
    bool ticking = false;
    // The callbacks hold references to `ticking` and to the elements of `watched`. Those are
    // declared earlier and the array never grows, so they stay valid for as long as a watch
    // exists.
    std::vector<std::unique_ptr<PaintWatch>> watches;
    for (Watched& control : watched) {
        watches.push_back(std::make_unique<PaintWatch>(
            [&ticking, &control] { ++(ticking ? control.inTick : control.after); }));
        QWidget* widget = window.findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        widget->installEventFilter(watches.back().get());
    }
    // Calls the main loop directly, so that the flag covers the tick and nothing else. Paints that
    // come in settle() count as after it.
    const auto tick = [&] {
        ticking = true;
        window.mainLoop().tick();
        ticking = false;
        driver.settle();
    };
    // Runs through connecting and the first read, the time in which the reading gauge moves, and
    // gives up after 600 ticks.
    for (int i = 0; i < 600 && !(driver.idle() && window.paramState().unitImage.valid); ++i) {
        tick();
    }
    ASSERT_TRUE(window.paramState().unitImage.valid);
    auto* rpm = window.findChild<QProgressBar*>(QStringLiteral("CGaugeRpm"));
    std::set<int> positions;
    for (int i = 0; i < 40; ++i) {
        tick();
        positions.insert(rpm->value());
    }
    // A gauge that stands still has no reason to paint, so the engine must be seen moving for the
    // counts to mean anything.
    EXPECT_GT(positions.size(), 2u) << "the engine runs";
    for (const Watched& control : watched) {
        EXPECT_EQ(control.inTick, 0) << control.name;
        // Shows that the watch saw paints at all; otherwise a count of 0 inside the tick would
        // prove nothing.
        EXPECT_GT(control.after, 0) << control.name;
    }
}

TEST_F(MainWindowDevice, ASiblingToolBorrowsTheConnectedPortThroughTheSocket)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    const auto deliver = [&](int port, std::uint32_t code, const std::function<bool()>& done) {
        return deliverPortShare({{port, code}}, done);
    };
    const auto* com = window.findChild<QLabel*>(QStringLiteral("LabelCom"));
    EXPECT_EQ(com->text(), "COM=4");

    // The wait is meant to run out here: the message names port 3 while the window is connected to
    // port 4.
    EXPECT_FALSE(deliver(3, platform::PORTSHARE_RELEASE, [&] {
        return window.link().connectedPort() == 0;
    })) << "another port than the connected one is not lent";
    EXPECT_TRUE(deliver(UNIT_PORT, platform::PORTSHARE_RELEASE,
                        [&] { return !window.link().linkEnabled(); }));
    EXPECT_EQ(window.link().connectedPort(), 0);
    EXPECT_TRUE(window.windowTitle().contains("(Disconnected by bootloader)"));
    // The sibling tool works on the port a while; the window keeps ticking.
    for (int i = 0; i < 10; ++i) {
        driver.tick();
    }
    EXPECT_EQ(window.link().connectedPort(), 0) << "the lent port stays alone";
    EXPECT_EQ(com->text(), "COM=4 (DISCONECTED)");
    EXPECT_EQ(deviceCommandsEnabled(window), std::vector<bool>(7, false));
    EXPECT_TRUE(deliver(UNIT_PORT, platform::PORTSHARE_RETAKE,
                        [&] { return window.link().linkEnabled(); }));
    // The retake only enables the link again. The port itself is found by the search in later
    // ticks, so it is waited for separately.
    EXPECT_TRUE(driver.tickUntil([&] { return window.link().connectedPort() == UNIT_PORT; }, 600))
        << "the search finds the unit again";
    EXPECT_TRUE(driver.connect()) << window.session().sessionState();
    EXPECT_EQ(com->text(), "COM=4");
    EXPECT_EQ(deviceCommandsEnabled(window), std::vector<bool>(7, true));
}

TEST_F(MainWindowDevice, ARetakeRightAfterTheReleaseReconnectsAndTheLivePanelGoesOn)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    const CCOMCOM& link = window.link();

    // A monitor poll is out and the unit's reply still on the wire when the
    // sibling tool gives the port back at once.
    unit->holdReplies(true);
    const int heard = monitorRequestsHeard();
    ASSERT_TRUE(driver.tickUntil([&] { return link.jobWord() == JOB_MONITOR; }, 20));
    QDeadlineTimer deadline(10000);
    while (monitorRequestsHeard() == heard && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
    ASSERT_GT(monitorRequestsHeard(), heard);
    // This condition holds only after both messages: before the release a port is connected, and
    // between the two the link is disabled.
    ASSERT_TRUE(deliverPortShare(
        {{UNIT_PORT, platform::PORTSHARE_RELEASE}, {UNIT_PORT, platform::PORTSHARE_RETAKE}},
        [&] { return link.connectedPort() == 0 && link.linkEnabled(); }));
    EXPECT_EQ(window.session().releasedPort(), -1);
    // The late reply lands in the ring of the port that is about to close;
    // nobody takes bytes from it until the next tick.
    const int lateReplyEnd = link.port(UNIT_PORT).ring.size() + IgnFrameSize(PROTOCOL_IGN150);
    unit->holdReplies(false);
    // Goes on using the deadline of the wait above, so both waits together are bounded by the same
    // ten seconds.
    while (link.port(UNIT_PORT).ring.size() < lateReplyEnd && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
    ASSERT_GE(link.port(UNIT_PORT).ring.size(), lateReplyEnd);

    // Remembers a bad state from any tick: a port held while closed could be gone again by the
    // time the wait ends, and a check made only then would miss it.
    bool heldAClosedPort = false;
    EXPECT_TRUE(driver.tickUntil(
        [&] {
            const int port = link.connectedPort();
            heldAClosedPort = heldAClosedPort || (port != 0 && !link.isOpen(port));
            return driver.idle() && window.paramState().unitImage.valid;
        },
        300));
    EXPECT_FALSE(heldAClosedPort);
    EXPECT_EQ(link.connectedPort(), UNIT_PORT);
    const int polled = monitorRequestsHeard();
    EXPECT_TRUE(driver.tickUntil([&] { return monitorRequestsHeard() > polled; }, 20))
        << "the live panel is fed again";
}

TEST_F(MainWindowDevice, ScreenshotConnectedInEachLanguage)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    driver.tick();
    const std::pair<int, const char*> languages[] = {{LANGUAGE_ENGLISH, "connected_english"},
                                                     {LANGUAGE_GERMAN, "connected_german"},
                                                     {LANGUAGE_CZECH, "connected_czech"}};
    for (const auto& [language, name] : languages) {
        window.ChooseLanguage(language);
        QCoreApplication::processEvents(); // the layouts take the new texts' sizes
        const QImage shot = window.grab().toImage();
        SaveScreenshotArtefact(shot, QString::fromLatin1(name));
        const QLabel* com = window.findChild<QLabel*>("LabelCom");
        // The label's corner is mapped to the window, because the picture shows the whole window.
        // More than five dark pixels there mean that text was really drawn.
        EXPECT_GT(DarkPixels(shot, QRect(com->mapTo(&window, QPoint(0, 0)), com->size())), 5)
            << name;
    }
}

} // namespace
