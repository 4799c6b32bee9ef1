/*
 * Runs the commit delay on a hand-driven clock and counts the commits through a callback. Arrow
 * steps wait for quiet ticks, while any other change, or a step on a different control, commits at
 * once together with what is waiting.
 */
#include "app/pages/control_changes.h"

#include <gtest/gtest.h>

namespace {

class ControlChangesTest : public ::testing::Test {
protected:
    // Steps the clock one tick at a time, running the tick's commit check.
    void tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            clock.advance();
            changes.CommitPendingControlChange();
        }
    }

    TickClock clock;
    int commits = 0;
    ControlChanges changes{clock, [this] { ++commits; }};
    // Only the addresses matter: they stand for two controls.
    const int upDownA = 0;
    const int upDownB = 0;
};

TEST_F(ControlChangesTest, ArrowStepsCommitOnceFiveTicksAfterTheLast)
{
    for (int click = 0; click < 3; ++click) {
        // The clicks fall on ticks 0, 2 and 4, each restarting the wait, so the commit is due on
        // tick 9.
        changes.ControlChanged(&upDownA, CHANGE_UPDOWN);
        tick(2);
    }
    tick(2);
    EXPECT_EQ(commits, 0);
    tick(1); // five ticks after the third click
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(changes.pending());
    tick(10);
    EXPECT_EQ(commits, 1);
}

TEST_F(ControlChangesTest, AStepOnAnotherUpDownCommitsAtOnce)
{
    changes.ControlChanged(&upDownA, CHANGE_UPDOWN);
    tick(1);
    changes.ControlChanged(&upDownB, CHANGE_UPDOWN);
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(changes.pending());
}

TEST_F(ControlChangesTest, OtherChangesCommitAtOnceWithWhatIsPending)
{
    changes.ControlChanged(&upDownA, CHANGE_UPDOWN);
    changes.ControlChanged(&upDownA, 0); // Enter in the same box
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(changes.pending());

    changes.ControlChanged(&upDownA, CHANGE_UPDOWN);
    changes.CommitChangesNow();
    EXPECT_EQ(commits, 2);
    tick(10);
    EXPECT_EQ(commits, 2);
}

} // namespace
