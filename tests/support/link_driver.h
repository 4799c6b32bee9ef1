#pragma once

#include "common/tick_clock.h"
#include "link/ccomcom.h"

#include <functional>

// Drives a link the way the main window's timer does, with the clock stepped
// by hand. Time moves only when the driver says so, and it says so only once
// the port threads, the worker and the line have done what the last step
// asked of them; real time serves as a failsafe alone, so the outcome does
// not hang on how fast the machine happens to be.
class LinkDriver {
public:
    LinkDriver(CCOMCOM& link, TickClock& clock) : link_(link), clock_(clock) {}

    // Tells the driver when the far end of the line is still at work (bytes
    // unread or a reply under way), so that a slow thread is never taken for
    // a silent unit.
    void setLineBusy(std::function<bool()> busy) { lineBusy_ = std::move(busy); }

    // One timer tick: the clock moves on, Poll runs, then the driver waits
    // until every port thread has carried out its command, every send buffer
    // is empty and no byte has arrived for a while.
    void tick();

    // Waits, without moving the clock, until every port thread has carried
    // out its command, every send buffer is empty and no byte has arrived for
    // a while. Lets a test drive the link through its own tick routine.
    void settle();

    // Waits, without moving the clock, until the running job has ended or
    // its worker has waited a while for a reply that did not come (only the
    // clock can help then). Lets a test drive the link through the device
    // session, which takes the job's outcome on a later tick.
    void awaitJob();

    // Ticks until `done` holds, at most `maxTicks` times; returns `done`.
    bool tickUntil(const std::function<bool()>& done, int maxTicks);

    // Polls until the running job ends and returns JOB_DONE or JOB_FAILED
    // (or the job word when the failsafe ran out). The clock moves only
    // while the worker waits for a reply and nothing happens on the line, so
    // a reply time-out comes exactly when the unit stays silent.
    int finishJob();

    // StartJob, then finishJob; the job word is free again afterwards.
    int runJob(int code, int first, int length, int flags);

private:
    bool lineBusy() const { return lineBusy_ && lineBusy_(); }

    CCOMCOM& link_;
    TickClock& clock_;
    std::function<bool()> lineBusy_;
};

// Waits until every port thread of `ports` has taken its command and every
// send buffer is empty; false when the failsafe ran out.
bool WaitForPortThreads(const CCOMIOSYS& ports);
