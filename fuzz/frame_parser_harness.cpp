#include "fuzz_harness.h"

#include "common/tick_clock.h"
#include "link/frame_parser.h"
#include "link/protocol_codes.h"
#include "link/receive_ring.h"

#include <algorithm>
#include <array>

// Bytes from the line, in pieces as the port thread hands them over, through
// the frame parser of any protocol: every frame found fits its buffer.
void FuzzFrameParser(FuzzInput input)
{
    static constexpr std::array<int, 7> PROTOCOLS = {
        PROTOCOL_NONE,   PROTOCOL_WCOM,   PROTOCOL_WCOMS, PROTOCOL_IGN50,
        PROTOCOL_IGN100, PROTOCOL_IGN150, PROTOCOL_IGN300};
    if (input.size() < 2) {
        return;
    }
    TickClock clock;
    CFrameParser parser;
    parser.SetProtocol(PROTOCOLS[input[0] % PROTOCOLS.size()], 100);
    const std::size_t piece = 1 + input[1] % 64u;
    input = input.subspan(2);
    ReceiveRing ring;
    while (!input.empty()) {
        const std::size_t taken = static_cast<std::size_t>(
            ring.write(input.first(std::min(piece, input.size())), clock.linkTimeMs()));
        input = input.subspan(taken);
        for (;;) {
            const int before = ring.size();
            const bool frame = parser.ParseBytes(ring);
            if (frame) {
                FuzzExpect(parser.receivedFrame().size() <= CFrameParser::FRAME_BUFFER_SIZE,
                           "a frame fits its buffer");
            } else if (ring.size() == 0 || ring.size() == before) {
                break;
            }
        }
        FuzzExpect(taken > 0 || ring.size() < ReceiveRing::RING_CAPACITY,
                   "the parser makes room in a full ring");
        clock.advance(); // the next piece comes a tick later
    }
}
