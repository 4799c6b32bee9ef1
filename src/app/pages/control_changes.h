#pragma once

#include "common/tick_clock.h"

#include <cstdint>
#include <functional>

// Kind of a reported change: a step by an up-down's arrows, which waits for
// more steps before it is committed.
inline constexpr int CHANGE_UPDOWN = 0x200000;
// Ticks a step waits for the next one.
inline constexpr std::uint32_t UPDOWN_COMMIT_DELAY = 5;

// Every change the user makes in a parameter control ends here. A step by
// an up-down's arrows is committed 5 ticks after the last step on the same
// control; any other change commits at once, with whatever was pending. A
// commit reads the whole active page, so a pending change is never lost.
class ControlChanges {
public:
    ControlChanges(const TickClock& clock, std::function<void()> commitPageChanges);

    // `control` identifies the changed control; flag is 0 or CHANGE_UPDOWN.
    void ControlChanged(const void* control, int flag);
    // Once per timer tick: commits a pending step whose delay has run out,
    // unless UpdatingControls is set (it then waits for a later tick).
    void CommitPendingControlChange();
    // Commits at once, whether or not anything is pending.
    void CommitChangesNow();

    bool pending() const { return pendingControl_ != nullptr; }

    // UpdatingControls: set while the program writes into controls, or while
    // a handler asks a question halfway through a change, so that the
    // controls' events are not taken for the user's changes.
    bool updatingControls() const { return updating_ > 0; }

    // Holds UpdatingControls for its lifetime; nests.
    class Updating {
    public:
        explicit Updating(ControlChanges& changes) : changes_(changes) { ++changes_.updating_; }
        ~Updating() { --changes_.updating_; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        ControlChanges& changes_;
    };

private:
    const TickClock& clock_;
    std::function<void()> commitPageChanges_;
    const void* pendingControl_ = nullptr;
    int pendingFlag_ = 0;
    std::uint32_t deadline_ = 0;
    int updating_ = 0;
};
