#pragma once

#include "link/frame_parser.h"
#include "link/receive_ring.h"

#include <cstdint>
#include <span>
#include <vector>

// Feeds bytes through a receive ring into a parser, as a port thread would,
// and keeps a copy of every frame the parser completes.
class FrameCollector {
public:
    using Frame = std::vector<std::uint8_t>;

    explicit FrameCollector(CFrameParser& parser) : parser_(parser) {}

    // Parses the bytes, in pieces where they exceed the ring; returns the
    // frames completed by them.
    std::vector<Frame> feed(std::span<const std::uint8_t> bytes);

    ReceiveRing& ring() { return ring_; }

private:
    void drain(std::vector<Frame>& frames);

    CFrameParser& parser_;
    ReceiveRing ring_;
};
