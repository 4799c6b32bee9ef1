#include "mapedit/tab.h"

// Every edit passes through here. A block edit (a drag, a paste, a command)
// notifies the owner once when it closes; a run of steps on one item
// notifies once, COMMIT_DELAY_TICKS after its last step; an edit with
// another key first commits what is pending.
void TTab::ChangeTransaction(int changes, int key)
{
    if (key == EDIT_CLOSE_BLOCK) {
        if (!blockOpen_) {
            return;
        }
        blockOpen_ = false;
        // Another edit cut the block short and committed it; the close must
        // still constrain and report what the block changed since.
        if (PendingEditKey != EDIT_OPEN_BLOCK) {
            key = EDIT_COMMIT_NOW;
        }
    } else if (key == EDIT_COMMIT_NOW) {
        blockOpen_ = false;
    }
    PendingChanges |= changes;
    ApplyAxisConstraints(CurrentSheet, changes);
    if (key == PendingEditKey || PendingEditKey == 0) {
        CommitDueTick = TickCounter + COMMIT_DELAY_TICKS;
        PendingEditKey = key;
    } else {
        PendingEditKey = 0;
    }
    if (PendingEditKey == 0) {
        commitPending();
    }
    if (key == EDIT_OPEN_BLOCK) {
        // A block opening during a run of steps has just committed the run;
        // the block itself is open now, or its close would find nothing.
        if (PendingEditKey != EDIT_OPEN_BLOCK) {
            PendingEditKey = EDIT_OPEN_BLOCK;
            CommitDueTick = TickCounter + COMMIT_DELAY_TICKS;
        }
        blockOpen_ = true;
    }
}

void TTab::CommitPendingChange()
{
    // A step key still held is one run of steps, however slow its repeat.
    if (TickCounter >= CommitDueTick && !heldStepKey_) {
        CommitNow();
    }
}

void TTab::CommitNow()
{
    if (PendingChanges != 0) {
        ApplyAxisConstraints(CurrentSheet, PendingChanges);
        commitPending();
    }
}

// The run of steps a held key made commits as any run does, a little
// after its last step.
void TTab::releaseStepKey()
{
    if (heldStepKey_) {
        heldStepKey_.reset();
        CommitDueTick = TickCounter + COMMIT_DELAY_TICKS;
    }
}

void TTab::commitPending()
{
    const int committed = PendingChanges;
    PendingChanges = 0;
    CommitDueTick = 0;
    PendingEditKey = 0;
    if (committed != 0) {
        Q_EMIT MapEditorChanged(this);
    }
}
