#include "app/pages/control_changes.h"

#include <utility>

ControlChanges::ControlChanges(const TickClock& clock, std::function<void()> commitPageChanges)
    : clock_(clock), commitPageChanges_(std::move(commitPageChanges))
{
}

void ControlChanges::ControlChanged(const void* control, int flag)
{
    if (pendingControl_ != nullptr && pendingControl_ != control) {
        flag = 0;
    }
    pendingControl_ = control;
    if (flag == pendingFlag_ || pendingFlag_ == 0) {
        deadline_ = clock_.ticks() + UPDOWN_COMMIT_DELAY;
        pendingFlag_ = flag;
    } else {
        pendingFlag_ = 0;
    }
    if (pendingFlag_ == 0) {
        pendingControl_ = nullptr;
        deadline_ = 0;
        commitPageChanges_();
    }
}

void ControlChanges::CommitPendingControlChange()
{
    // While the program writes into the controls, or a handler waits for an
    // answer halfway through a change, the page is not read.
    if (updatingControls()) {
        return;
    }
    // Signed difference, so that the tick counter may wrap.
    if (pendingControl_ != nullptr && static_cast<std::int32_t>(clock_.ticks() - deadline_) >= 0) {
        ControlChanged(pendingControl_, 0);
    }
}

void ControlChanges::CommitChangesNow()
{
    ControlChanged(this, 0);
}
