#pragma once

#include "common/tick_clock.h"
#include "link/ccomcom.h"

#include <functional>

// Drives a link the way the main window's timer does, with the clock stepped
// by hand. Time moves only when the driver says so, and it says so only once
// the port threads, the worker and the line have done what the last step
// asked of them (commands carried out, bytes written, taken and answered,
// replies in the rings); real time serves as a failsafe alone, so the
// outcome does not hang on how fast or how busy the machine is.
class LinkDriver {
public:
    LinkDriver(CCOMCOM& link, TickClock& clock) : link_(link), clock_(clock) {}

    // Tells the driver when bytes are still on their way on a line (not yet
    // taken by the far end, or its reply not yet in a ring), so that a slow
    // thread is never taken for a silent unit.
    void setLineBusy(std::function<bool()> busy) { lineBusy_ = std::move(busy); }

    // One timer tick: the clock moves on, Poll runs, then the driver settles.
    void tick();

    // Waits, without moving the clock, until every port thread has carried
    // out its command, every send buffer is empty and the line is no longer
    // busy. Lets a test drive the link through its own tick routine.
    void settle();

    // Ticks until `done` holds, at most `maxTicks` times; returns `done`.
    bool tickUntil(const std::function<bool()>& done, int maxTicks);

    // Polls until the running job ends and returns JOB_DONE or JOB_FAILED
    // (or the job word when the failsafe ran out). The clock moves only
    // while the worker waits for a reply, the line is not busy and the ring
    // is empty, so a reply time-out comes exactly when the unit stays silent;
    // or while it waits to hand a frame to a port that is not open.
    int finishJob();

    // Waits, without moving the clock, while a job runs, until it ends or its
    // worker waits for a reply that nothing on the line is bringing or for a
    // port that is gone (then only the clock can help: true). False when no
    // job runs any more.
    bool waitWhileJobWorks();

    // StartJob, then finishJob; the job word is free again afterwards.
    int runJob(int code, int first, int length, int flags);

private:
    bool lineBusy() const { return lineBusy_ && lineBusy_(); }
    bool portsSettled() const;
    // The worker waits for a reply and nothing is on its way to it, or
    // waits to hand a frame to a port that is not open.
    bool onlyTimeCanHelp() const;

    CCOMCOM& link_;
    TickClock& clock_;
    std::function<bool()> lineBusy_;
};

// Waits until every port thread of `ports` has taken its command and every
// send buffer is empty; false when the failsafe ran out.
bool WaitForPortThreads(const CCOMIOSYS& ports);
