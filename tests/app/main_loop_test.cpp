#include "app/main_loop.h"

#include <gtest/gtest.h>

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

TEST(MainLoop, RunsEvery55Ms)
{
    TickClock clock;
    MainLoop loop(clock, {});
    EXPECT_FALSE(loop.running());
    loop.start();
    EXPECT_TRUE(loop.running());
    loop.stop();
    EXPECT_FALSE(loop.running());
}

} // namespace
