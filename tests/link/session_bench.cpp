/*
 * Steps a device session against a simulated unit on a pseudo-terminal, one timer tick at a time.
 * The constructor sets up the unit's line and a one-row protocol table; the waiting methods then
 * repeat ticks until a condition holds or the limit is reached.
 */
#include "session_bench.h"

#include <algorithm>

namespace {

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
    // End rows everywhere but in row 0 keep the search to the unit's own protocol.
    table.fill({PROTOCOL_TABLE_END, 0, 0});
    table[0] = {unit.protocol(), baudOf(unit.protocol()), 175};
    link().protocolTable() = table;
    link().setStatusSlots(&host.statusSlots);
}

void SessionBench::tick()
{
    pty_.clock.advance();
    host.statusSlots.ExpireStatusSlots();
    session_.DeviceSessionStep();
    pty_.driver().settle();
    pty_.driver().waitWhileJobWorks();
}

bool SessionBench::tickUntil(const std::function<bool()>& done, int maxTicks)
{
    for (int i = 0; i < maxTicks && !done(); ++i) {
        tick();
    }
    // Asked once more, so a condition met by the last allowed tick still counts.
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
    // Both parts are needed: right after posting, the session can still be idle with the request
    // waiting.
    return tickUntil([&] { return session_.pendingRequest() == 0 && idle(); }, maxTicks);
}

void SessionBench::dropReplies(int first, int last)
{
    withUnit([&](UnitSimulator& unit) {
        for (int n = first; n <= last; ++n) {
            // Reply numbers count from the unit's start: after 7 replies, dropReplies(1, 2) marks
            // 8 and 9.
            unit.faults.dropReplies.insert(unit.counters().replies + n);
        }
    });
}

void SessionBench::paceLine()
{
    line_.setLinePace(baudOf(withUnit([](UnitSimulator& unit) { return unit.protocol(); })));
}

void SessionBench::unplug()
{
    line_.stop();
}
