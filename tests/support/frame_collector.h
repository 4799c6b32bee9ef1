#pragma once

#include "common/tick_clock.h"
#include "link/frame_parser.h"
#include "link/receive_ring.h"

#include <cstdint>
#include <span>
#include <vector>

// Feeds bytes through a receive ring into a parser, as a port thread would
// (the bytes arrive at the time `clock` shows), and keeps a copy of every
// frame the parser completes.
class FrameCollector {
public:
    using Frame = std::vector<std::uint8_t>;

    FrameCollector(CFrameParser& parser, const TickClock& clock) : parser_(parser), clock_(clock) {}

    // Parses the bytes, in pieces where they exceed the ring; returns the
    // frames completed by them.
    std::vector<Frame> feed(std::span<const std::uint8_t> bytes);

    ReceiveRing& ring() { return ring_; }
    // Puts the bytes into the ring as they arrive now, without parsing them.
    void arrive(std::span<const std::uint8_t> bytes) { ring_.write(bytes, clock_.linkTimeMs()); }

private:
    void drain(std::vector<Frame>& frames);

    CFrameParser& parser_;
    const TickClock& clock_;
    ReceiveRing ring_;
};
