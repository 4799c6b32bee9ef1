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
    QElapsedTimer elapsed;
    loop.start();
    elapsed.start();
    EXPECT_TRUE(loop.running());
    ASSERT_TRUE(runUntil([&] { return clock.ticks() >= 20; }, 10000));
    const qint64 ms = elapsed.elapsed();
    loop.stop();
    EXPECT_FALSE(loop.running());
    // A coarse timer may fire up to 5 % early; a loaded machine makes it late.
    EXPECT_GE(ms, 20 * 52) << "20 ticks of 55 ms";
    EXPECT_LE(ms, 20 * 55 * 4);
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

    // Enter closes the box a second after it opened; the ticks meanwhile count.
    std::optional<std::uint32_t> openedAt;
    std::optional<std::uint32_t> ticksWhileOpen;
    QElapsedTimer open;
    QTimer tuner;
    QObject::connect(&tuner, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (!openedAt) {
            openedAt = clock.ticks();
            open.start();
        } else if (open.elapsed() >= 1000) {
            ticksWhileOpen = clock.ticks() - *openedAt;
            tuner.stop();
            QTest::keyClick(box, Qt::Key_Enter);
        }
    });
    tuner.start(10);
    loop.start();
    ASSERT_TRUE(runUntil([&] { return ticksWhileOpen.has_value(); }, 10000));
    loop.stop();
    EXPECT_GE(*ticksWhileOpen, 9u) << "about 18 ticks of 55 ms in the second the box was open";
}

} // namespace
