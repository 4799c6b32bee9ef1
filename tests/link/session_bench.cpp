#include "session_bench.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a reply may keep us waiting before the tick ends and the clock
// moves on towards the reply time-out.
constexpr auto QUIET = 30ms;
constexpr auto FAILSAFE = 10s;

int baudOf(int protocol)
{
    return protocol == PROTOCOL_IGN300 || IsWProtocol(protocol) ? 115200 : 57600;
}

} // namespace

int RecordingSessionHost::resultsShown(const std::string& text, std::size_t from) const
{
    return static_cast<int>(
        std::count(results.begin() + static_cast<std::ptrdiff_t>(from), results.end(), text));
}

SessionBench::SessionBench(UnitSimulator unit)
    : line_(pty_.addUnit(PORT, unit, baudOf(unit.protocol()))),
      session_(pty_.link(), params, host, host, pty_.clock)
{
    ProtocolTableRows table{};
    table.fill({PROTOCOL_TABLE_END, 0, 0});
    table[0] = {unit.protocol(), baudOf(unit.protocol()), 175};
    link().protocolTable() = table;
    link().setStatusSlots(&host.slots);
}

void SessionBench::tick()
{
    pty_.clock.advance();
    session_.DeviceSessionStep();
    pty_.driver().settle();
    waitForJob();
}

void SessionBench::waitForJob()
{
    const auto deadline = Clock::now() + FAILSAFE;
    int lastState = -1;
    int lastIndex = -1;
    auto unchangedSince = Clock::now();
    while (IsJobCode(link().jobWord()) && Clock::now() < deadline) {
        const int state = link().workerState();
        const int index = link().currentIndex();
        if (state != lastState || index != lastIndex) {
            lastState = state;
            lastIndex = index;
            unchangedSince = Clock::now();
        } else if (state == CCOMCOM::WORKER_AWAIT_REPLY && Clock::now() - unchangedSince > QUIET) {
            return; // the reply is late: only the clock can help now
        }
        std::this_thread::sleep_for(1ms);
    }
}

bool SessionBench::tickUntil(const std::function<bool()>& done, int maxTicks)
{
    for (int i = 0; i < maxTicks && !done(); ++i) {
        tick();
    }
    return done();
}

bool SessionBench::connect(int maxTicks)
{
    return tickUntil([&] { return idle() && params.unitImage.valid; }, maxTicks);
}

bool SessionBench::searchUntilConnected(int maxTicks)
{
    return pty_.driver().tickUntil([&] { return link().connectedPort() != 0; }, maxTicks);
}

bool SessionBench::run(int request, int maxTicks)
{
    session_.PostRequest(request);
    return tickUntil([&] { return session_.pendingRequest() == 0 && idle(); }, maxTicks);
}

void SessionBench::dropReplies(int first, int last)
{
    withUnit([&](UnitSimulator& unit) {
        for (int n = first; n <= last; ++n) {
            unit.faults.dropReplies.insert(unit.counters().replies + n);
        }
    });
}
