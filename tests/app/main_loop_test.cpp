#include "app/window/main_loop.h"

#include "platform/message_box.h"
#include "qt_app_fixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Steps that write their names into `ran`.
MainLoop::Steps recordingSteps(std::vector<std::string>& ran)
{
    const auto step = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    MainLoop::Steps steps;
    steps.deviceSessionStep = step("session");
    steps.updateComMenuWhenPortsChanged = step("com menu");
    steps.commitPendingControlChange = step("commit");
    steps.pushMonitorToEditors = step("editors");
    steps.expireStatusSlots = step("status");
    steps.updateBaseAdvanceIndicator = step("base advance");
    steps.updateCheckTick = step("update check");
    steps.enableDeviceCommands = step("device commands");
    steps.applyRpmPulsesPickup = step("rpm pulses");
    steps.playTick = step("player");
    return steps;
}

TEST(MainLoop, TicksBeforeStartUpEndsOnlyCountAndTheLinkClockRunsAtFiftyMsATick)
{
    TickClock clock;
    std::vector<std::string> ran;
    MainLoop loop(clock, recordingSteps(ran));

    loop.tick();
    loop.tick();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(loop.tickCount(), 2u);

    loop.setInitialised();
    loop.tick();
    const std::vector<std::string> oneTick = {
        "session",      "com menu",     "commit",          "editors",    "status",
        "base advance", "update check", "device commands", "rpm pulses", "player"};
    EXPECT_EQ(ran, oneTick);

    for (int i = 0; i < 17; ++i) {
        loop.tick();
    }
    EXPECT_EQ(loop.tickCount(), 20u);
    EXPECT_EQ(clock.linkTimeMs(), 1000u) << "20 ticks of 55 ms count as one second";
}

using MainLoopTimer = QtAppTest;

// Runs the event loop until `done` holds or `ms` have passed.
bool runUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

TEST_F(MainLoopTimer, RunsEvery55Ms)
{
    TickClock clock;
    MainLoop loop(clock, {});
    EXPECT_FALSE(loop.running());
    // Started first, so that a pause before the loop starts only adds time.
    QElapsedTimer elapsed;
    elapsed.start();
    loop.start();
    EXPECT_TRUE(loop.running());
    ASSERT_TRUE(runUntil([&] { return clock.ticks() >= 20; }, 60000));
    const qint64 ms = elapsed.elapsed();
    loop.stop();
    EXPECT_FALSE(loop.running());
    // A coarse timer may fire up to 5 % early, on a clock that counts whole
    // milliseconds, and the next interval starts from there; how late it
    // fires depends on the machine's load, so no upper bound holds.
    constexpr int EARLIEST_TICK_MS = MainLoop::TIMER1_INTERVAL_MS * 95 / 100 - 1;
    EXPECT_GE(ms, 20 * EARLIEST_TICK_MS) << "20 ticks of 55 ms";
}

TEST_F(MainLoopTimer, ABoxOpenedFromATickLeavesTheLoopTicking)
{
    TickClock clock;
    bool told = false;
    MainLoop::Steps steps;
    steps.deviceSessionStep = [&told] {
        if (!told) {
            told = true;
            platform::messageBoxes().show("Note", "The unit says something.",
                                          platform::MessageButtons::Ok,
                                          platform::MessageIcon::Information);
        }
    };
    MainLoop loop(clock, steps);
    loop.setInitialised();

    // Enter closes the box once the loop has ticked ten times while it was
    // open; a loop that stood still meanwhile never gets there.
    constexpr std::uint32_t TICKS_WHILE_OPEN = 10;
    std::optional<std::uint32_t> openedAt;
    bool closed = false;
    QTimer tuner;
    QObject::connect(&tuner, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (!openedAt) {
            openedAt = clock.ticks();
        } else if (clock.ticks() - *openedAt >= TICKS_WHILE_OPEN) {
            tuner.stop();
            closed = true;
            QTest::keyClick(box, Qt::Key_Enter);
        }
    });
    tuner.start(10);
    loop.start();
    EXPECT_TRUE(runUntil([&] { return closed; }, 60000)) << "the ticks stopped while it was open";
    loop.stop();
}

} // namespace
