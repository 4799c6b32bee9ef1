/*
 * Checks when edits to a sheet are reported and limited, using ChangeTransaction with a key and a
 * set of change flags. Steps under one key are gathered and reported once the ticks have run out,
 * a block is reported when it closes, and an immediate commit reports at once. The tests change
 * cells directly between the calls, as an editing routine would, and count the notices.
 */
#include "tab_fixture.h"

namespace {

constexpr int STEP_CELL_A = 0x140000;     // the step key of cell (0, 0)
constexpr int STEP_CELL_B = 0x140000 + 1; // cell (1, 0)

} // namespace

class TabEditBracket : public AdvanceTabTest {
protected:
    // A +/- step on a cell as the step routines make it.
    void step(int key, int column)
    {
        // The call with no change flags comes before the cell is altered and the one with
        // CHANGE_VALUES after it, both under the same key.
        tab->ChangeTransaction(0, key);
        tab->Sheets[0].Cell(column, 0) += 1;
        tab->ChangeTransaction(CHANGE_VALUES, key);
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            tab->Tick();
        }
    }
};

TEST_F(TabEditBracket, StepsOnOneItemGiveOneNoticeFiveTicksAfterTheLast)
{
    step(STEP_CELL_A, 0);
    ticks(3);
    // The second step starts the wait anew: four more ticks stay silent and the fifth gives the
    // single notice.
    step(STEP_CELL_A, 0);
    ticks(4);
    EXPECT_EQ(notices->count, 0);
    ticks(1);
    EXPECT_EQ(notices->count, 1);
    ticks(10);
    EXPECT_EQ(notices->count, 1);
}

TEST_F(TabEditBracket, AStepOnAnotherItemCommitsTheFirstAtOnce)
{
    step(STEP_CELL_A, 0);
    // Another key ends the first run at once, and the new run still waits its own five ticks.
    step(STEP_CELL_B, 1);
    EXPECT_EQ(notices->count, 1);
    ticks(5);
    EXPECT_EQ(notices->count, 2);
}

TEST_F(TabEditBracket, BlockNotifiesOnceWhenItClosesAndIsConstrained)
{
    tab->ChangeTransaction(0, EDIT_OPEN_BLOCK);
    tab->Sheets[0].Cell(2, 2) = 500;
    // An open block has no time limit, so ticks alone never report it.
    ticks(10);
    EXPECT_EQ(notices->count, 0);
    tab->ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    EXPECT_EQ(notices->count, 1);
    // Closing holds the cell to the sheet's upper limit, so 500 becomes 60.
    EXPECT_EQ(tab->Sheets[0].Cell(2, 2), 60);
    ticks(10);
    EXPECT_EQ(notices->count, 1);
}

TEST_F(TabEditBracket, CloseWithoutAnOpenBlockDoesNothing)
{
    tab->Sheets[0].Cell(2, 2) = 500;
    tab->ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    ticks(10);
    EXPECT_EQ(notices->count, 0);
    EXPECT_EQ(tab->Sheets[0].Cell(2, 2), 500); // not even clamped
}

TEST_F(TabEditBracket, BlockOpenedDuringAStepRunIsStillClosedAndCommitted)
{
    step(STEP_CELL_A, 0);
    ticks(2);
    tab->ChangeTransaction(0, EDIT_OPEN_BLOCK); // e.g. a paste right after a + click
    EXPECT_EQ(notices->count, 1);               // the steps are committed first
    tab->Sheets[0].Cell(2, 2) = 500;
    tab->ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    EXPECT_EQ(notices->count, 2);
    EXPECT_EQ(tab->Sheets[0].Cell(2, 2), 60);
    ticks(10);
    EXPECT_EQ(notices->count, 2);
}

TEST_F(TabEditBracket, BlockCutShortByAStepStillConstrainsWhatItChanged)
{
    tab->ChangeTransaction(0, EDIT_OPEN_BLOCK);
    step(STEP_CELL_A, 0); // '+' pressed during a drag
    tab->Sheets[0].Cell(2, 2) = 500;
    tab->ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    // The step and the block share this one notice, and no late one follows from the step's ticks.
    EXPECT_EQ(notices->count, 1);
    EXPECT_EQ(tab->Sheets[0].Cell(2, 2), 60);
    ticks(10);
    EXPECT_EQ(notices->count, 1);
}

TEST_F(TabEditBracket, CommitNowNotifiesOnlyWhenSomethingChanged)
{
    tab->ChangeTransaction(0, EDIT_COMMIT_NOW);
    EXPECT_EQ(notices->count, 0);
    tab->ChangeTransaction(CHANGE_X, EDIT_COMMIT_NOW);
    EXPECT_EQ(notices->count, 1);
    EXPECT_EQ(tab->PendingEditKey, 0);
    EXPECT_EQ(tab->CommitDueTick, 0);
}
