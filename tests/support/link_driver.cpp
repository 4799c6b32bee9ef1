#include "support/link_driver.h"

#include "link/job_codes.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto FAILSAFE = 20s;
constexpr auto POLL_PAUSE = 1ms;
// The worker takes a reply out of the ring and leaves "await reply" within
// one pass; a still state is trusted only after it held through several of
// its 1 ms passes, once everything else is known to be still.
constexpr int STILL_CHECKS = 5;

bool portSettled(const CCOM& port)
{
    if (port.threadState.load() == CCOM::THREAD_RUNNING &&
        port.threadCommand.load() != CCOM::COMMAND_NONE) {
        return false;
    }
    return port.send.isFree() || port.portState.load() != CCOM::PORT_OPEN;
}

} // namespace

bool WaitForPortThreads(const CCOMIOSYS& ports)
{
    const auto deadline = Clock::now() + FAILSAFE;
    for (int number = 0; number < CCOMIOSYS::PORT_COUNT; ++number) {
        while (!portSettled(ports.port(number))) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(POLL_PAUSE);
        }
    }
    return true;
}

bool LinkDriver::portsSettled() const
{
    for (int number = 0; number < CCOMIOSYS::PORT_COUNT; ++number) {
        if (!portSettled(link_.port(number))) {
            return false;
        }
    }
    return true;
}

void LinkDriver::tick()
{
    clock_.advance();
    link_.Poll();
    settle();
}

void LinkDriver::settle()
{
    const auto deadline = Clock::now() + FAILSAFE;
    while ((!portsSettled() || lineBusy()) && Clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_PAUSE);
    }
}

bool LinkDriver::tickUntil(const std::function<bool()>& done, int maxTicks)
{
    for (int i = 0; i < maxTicks && !done(); ++i) {
        tick();
    }
    return done();
}

bool LinkDriver::onlyTimeCanHelp() const
{
    if (!portsSettled() || lineBusy()) {
        return false;
    }
    const int connected = link_.connectedPort();
    switch (link_.workerState()) {
    case CCOMCOM::WORKER_AWAIT_REPLY:
        return connected == 0 || link_.port(connected).ring.size() == 0;
    case CCOMCOM::WORKER_SENDING:
        // No port thread is there to take the frame.
        return connected == 0 || !link_.isOpen(connected);
    default:
        return false;
    }
}

bool LinkDriver::waitWhileJobWorks()
{
    const auto deadline = Clock::now() + FAILSAFE;
    int lastIndex = -1;
    int stillChecks = 0;
    while (IsJobCode(link_.jobWord()) && Clock::now() < deadline) {
        const int index = link_.currentIndex();
        if (!onlyTimeCanHelp() || index != lastIndex) {
            lastIndex = index;
            stillChecks = 0;
        } else if (++stillChecks >= STILL_CHECKS) {
            return true;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    return IsJobCode(link_.jobWord());
}

int LinkDriver::finishJob()
{
    const auto deadline = Clock::now() + FAILSAFE;
    while (Clock::now() < deadline) {
        link_.Poll();
        const int word = link_.jobWord();
        if (word == JOB_DONE || word == JOB_FAILED) {
            return word;
        }
        // Time moves only while the worker waits for a reply that the unit
        // has not sent, or to hand a frame to a port that is gone.
        if (waitWhileJobWorks()) {
            clock_.advance();
        }
    }
    return link_.jobWord();
}

int LinkDriver::runJob(int code, int first, int length, int flags)
{
    if (!link_.StartJob(code, first, length, flags)) {
        return link_.jobWord();
    }
    const int outcome = finishJob();
    link_.FreeJob();
    return outcome;
}
