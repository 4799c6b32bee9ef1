#include "support/link_driver.h"

#include <array>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long the line must stay silent before the driver believes that no
// reply is under way.
constexpr auto QUIET = 30ms;
constexpr auto FAILSAFE = 20s;
constexpr auto POLL_PAUSE = 1ms;

bool portSettled(const CCOM& port)
{
    if (port.threadState.load() == CCOM::THREAD_RUNNING &&
        port.threadCommand.load() != CCOM::COMMAND_NONE) {
        return false;
    }
    return port.send.isFree() || port.portState.load() != CCOM::PORT_OPEN;
}

std::array<int, CCOMIOSYS::PORT_COUNT> ringSizes(CCOMIOSYS& ports)
{
    std::array<int, CCOMIOSYS::PORT_COUNT> sizes{};
    for (int number = 0; number < CCOMIOSYS::PORT_COUNT; ++number) {
        sizes[static_cast<std::size_t>(number)] = ports.port(number).ring.size();
    }
    return sizes;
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

void LinkDriver::tick()
{
    clock_.advance();
    link_.Poll();
    settle();
}

void LinkDriver::settle()
{
    WaitForPortThreads(link_);
    // Replies come back in their own time; wait until the rings stop growing.
    const auto deadline = Clock::now() + FAILSAFE;
    auto sizes = ringSizes(link_);
    auto quietSince = Clock::now();
    while (Clock::now() - quietSince < QUIET && Clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_PAUSE);
        const auto now = ringSizes(link_);
        if (now != sizes || lineBusy()) {
            sizes = now;
            quietSince = Clock::now();
        }
    }
}

bool LinkDriver::tickUntil(const std::function<bool()>& done, int maxTicks)
{
    for (int i = 0; i < maxTicks && !done(); ++i) {
        tick();
    }
    return done();
}

void LinkDriver::awaitJob()
{
    const auto deadline = Clock::now() + FAILSAFE;
    int lastState = -1;
    int lastIndex = -1;
    auto unchangedSince = Clock::now();
    while (IsJobCode(link_.jobWord()) && Clock::now() < deadline) {
        const int state = link_.workerState();
        const int index = link_.currentIndex();
        if (state != lastState || index != lastIndex) {
            lastState = state;
            lastIndex = index;
            unchangedSince = Clock::now();
        } else if (state == CCOMCOM::WORKER_AWAIT_REPLY && Clock::now() - unchangedSince > QUIET) {
            return;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
}

int LinkDriver::finishJob()
{
    const auto deadline = Clock::now() + FAILSAFE;
    int lastState = -1;
    int lastIndex = -1;
    auto unchangedSince = Clock::now();
    while (Clock::now() < deadline) {
        link_.Poll();
        const int word = link_.jobWord();
        if (word == JOB_DONE || word == JOB_FAILED) {
            return word;
        }
        const int state = link_.workerState();
        const int index = link_.currentIndex();
        if (state != lastState || index != lastIndex || lineBusy()) {
            lastState = state;
            lastIndex = index;
            unchangedSince = Clock::now();
        } else if (state == CCOMCOM::WORKER_AWAIT_REPLY && Clock::now() - unchangedSince > QUIET) {
            clock_.advance();
            unchangedSince = Clock::now();
        }
        std::this_thread::sleep_for(POLL_PAUSE);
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
