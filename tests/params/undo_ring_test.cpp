/*
 * Drives an UndoRing through commits, Undo and Redo and reads the outcome from the objects it
 * shares with the fixture: the image and the changed marks in the state, the flags and counters in
 * the fake host. An edit goes into the image first and is then recorded by a separate call, which
 * does nothing when no byte differs. InitUndo runs in the fixture's constructor, so a test starts
 * with one settings save already counted.
 */
#include "params/undo_ring.h"
#include "support/fake_undo_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UndoRingTest : public testing::Test {
protected:
    UndoRingTest() { ring.InitUndo(); }

    // A committed edit: one byte changed, then recorded.
    void commit(int address, std::uint8_t value)
    {
        state.image.bytes[address] = value;
        ring.RecordParamChange();
    }

    ParamState state;
    FakeUndoHost host;
    // Declared last because it works on state and host, which must be built before it and
    // destroyed after it.
    UndoRing ring{state, host, host};
};

TEST_F(UndoRingTest, StartsWithNothingToUndoOrRedo)
{
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_FALSE(host.redoEnabled);
    EXPECT_EQ(host.settingsSaves, 1);
    EXPECT_TRUE(state.changedMarks.none());

    // With no snapshot on either side, both calls must return before they load a page or ask for
    // the focus.
    ring.Undo();
    ring.Redo();
    EXPECT_EQ(host.pageLoads, 0);
    EXPECT_EQ(host.focusRequests, 0);
}

TEST_F(UndoRingTest, CommitThatChangesNothingRecordsNothing)
{
    // Switched on so that the absence of a program request below comes from the unchanged bytes
    // and not from the setting.
    host.programAfterChangeChecked = true;
    ring.RecordParamChangeAndProgram();
    EXPECT_FALSE(ring.changed());
    EXPECT_EQ(host.settingsSaves, 1) << "only the one of InitUndo";
    EXPECT_TRUE(host.recorded.empty());
    EXPECT_EQ(host.comparisons, 0);
    EXPECT_EQ(host.programRequests, 0);
    EXPECT_FALSE(host.undoEnabled);
}

TEST_F(UndoRingTest, ChangeIsRecordedMarkedAndSaved)
{
    commit(700, 42);
    EXPECT_TRUE(ring.changed());
    EXPECT_TRUE(state.changedMarks.test(700));
    EXPECT_EQ(state.changedMarks.count(), 1u);
    ASSERT_EQ(host.recorded.size(), 1u);
    EXPECT_EQ(host.recorded[0].bytes[700], 42);
    EXPECT_EQ(host.comparisons, 1);
    // One save comes from InitUndo, the other from the commit.
    EXPECT_EQ(host.settingsSaves, 2);
    EXPECT_TRUE(host.undoEnabled);
    EXPECT_FALSE(host.redoEnabled);
}

TEST_F(UndoRingTest, UndoRestoresAndRedoBringsBack)
{
    commit(700, 42);
    state.changedMarks.reset(); // as after programming the change

    ring.Undo();
    EXPECT_EQ(state.image.bytes[700], 0);
    EXPECT_TRUE(state.changedMarks.test(700)) << "restored byte marked for programming";
    EXPECT_FALSE(host.undoEnabled);
    EXPECT_TRUE(host.redoEnabled);
    EXPECT_EQ(host.focusRequests, 1);
    EXPECT_EQ(host.settingsSaves, 2) << "a step stores no snapshot and saves nothing";

    ring.Redo();
    EXPECT_EQ(state.image.bytes[700], 42);
    EXPECT_TRUE(host.undoEnabled);
    EXPECT_FALSE(host.redoEnabled);
}

TEST_F(UndoRingTest, ChangeAfterUndoDropsRedo)
{
    commit(700, 1);
    commit(701, 2);
    ring.Undo();
    // The ring stands on the snapshot of the first commit here. This commit takes the place of the
    // undone one, so the Redo below has nowhere to go and must leave the image alone.
    commit(702, 3);
    EXPECT_FALSE(host.redoEnabled);
    ring.Redo();
    EXPECT_EQ(state.image.bytes[702], 3);
    EXPECT_EQ(state.image.bytes[701], 0);

    ring.Undo();
    ring.Undo();
    EXPECT_EQ(state.image.bytes[700], 0);
    EXPECT_FALSE(host.undoEnabled);
}

TEST_F(UndoRingTest, TwoHundredFiftyChangesAllow199Undos)
{
    // The addresses repeat after 150 steps but the value does not: address 601 gets 1 at i = 1 and
    // 151 at i = 151. So each commit really changes a byte and is recorded.
    for (int i = 1; i <= 250; ++i) {
        commit(600 + i % 150, static_cast<std::uint8_t>(i));
    }
    const ParamImage latest = state.image;

    int undos = 0;
    // The bound of 300 ends the loop even if the host never sees undo disabled.
    while (host.undoEnabled && undos < 300) {
        ring.Undo();
        ++undos;
    }
    // The start image and 250 changes make 251 images, of which 200 stay reachable: the latest and
    // 199 before it. The start image and those after changes 1 to 50 have dropped out.
    EXPECT_EQ(undos, 199);
    const ParamImage oldest = state.image;
    ring.Undo();
    EXPECT_EQ(state.image, oldest) << "the 200th press does nothing";

    // The oldest reachable image is the one after change 51.
    ParamImage expected{};
    for (int i = 1; i <= 51; ++i) {
        expected.bytes[600 + i % 150] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(oldest, expected);

    for (int i = 0; i < 199; ++i) {
        ring.Redo();
    }
    EXPECT_EQ(state.image, latest);
    EXPECT_FALSE(host.redoEnabled);
}

TEST_F(UndoRingTest, ProgramAfterChangeOnlyWhenBytesChanged)
{
    host.programAfterChangeChecked = true;
    state.image.bytes[700] = 5;
    ring.RecordParamChangeAndProgram();
    EXPECT_EQ(host.programRequests, 1);

    // A step that changes bytes asks for programming just as a commit does.
    ring.Undo();
    EXPECT_EQ(host.programRequests, 2);
    ring.Redo();
    EXPECT_EQ(host.programRequests, 3);

    // The image already equals the slot an Undo goes back to.
    state.image.bytes[700] = 0;
    ring.Undo();
    EXPECT_FALSE(ring.changed());
    EXPECT_EQ(host.programRequests, 3);
}

TEST_F(UndoRingTest, NoProgramRequestWhenProgramAfterChangeIsOff)
{
    state.image.bytes[700] = 5;
    ring.RecordParamChangeAndProgram();
    ring.Undo();
    EXPECT_EQ(host.programRequests, 0);
}

TEST_F(UndoRingTest, StepShowsThePageOfTheChange)
{
    // A snapshot keeps the page that was active when it was recorded, so the page is set before
    // each commit.
    host.activePage = PAGE_ADVANCE;
    commit(700, 1);
    host.activePage = PAGE_SERVO;
    commit(800, 1);

    host.activePage = PAGE_MISC;
    host.pageLoads = 0;
    // Undo shows the page of the snapshot it leaves, not of the one it lands on, because the
    // undone change was made there. A Redo shows the page of the one it lands on.
    ring.Undo();
    ASSERT_EQ(host.shownPages, std::vector<int>{PAGE_SERVO}) << "the page of the undone change";
    EXPECT_EQ(host.pageLoads, 2);

    host.activePage = PAGE_MISC;
    ring.Redo();
    EXPECT_EQ(host.shownPages.back(), PAGE_SERVO) << "the page of the redone change";

    host.pageLoads = 0;
    ring.Undo(); // slot of the advance change is page 3, but the servo page is active now
    EXPECT_EQ(host.shownPages.back(), PAGE_SERVO);
    host.activePage = PAGE_ADVANCE;
    host.shownPages.clear();
    ring.Undo(); // back to the start slot: the advance change is undone where it shows
    EXPECT_TRUE(host.shownPages.empty());

    // The first Redo returns to the advance snapshot and the second to the servo one, so the Undo
    // below leaves the servo snapshot while the advance page is active.
    ring.Redo();
    ring.Redo(); // the servo change again
    host.activePage = PAGE_ADVANCE;
    host.shownPages.clear();
    ring.Undo(); // onto the advance slot, stored on the page that shows
    EXPECT_EQ(host.shownPages, std::vector<int>{PAGE_SERVO}) << "the page of the undone change";
}

} // namespace
