#include "support/frame_collector.h"

std::vector<FrameCollector::Frame> FrameCollector::feed(std::span<const std::uint8_t> bytes)
{
    std::vector<Frame> frames;
    while (!bytes.empty()) {
        const int stored = ring_.write(bytes, clock_.linkTimeMs());
        bytes = bytes.subspan(static_cast<std::size_t>(stored));
        drain(frames);
    }
    drain(frames);
    return frames;
}

void FrameCollector::drain(std::vector<Frame>& frames)
{
    // A dropped frame ends a call early, so call again until the ring is empty.
    while (ring_.size() > 0) {
        if (parser_.ParseBytes(ring_)) {
            const auto frame = parser_.receivedFrame();
            frames.emplace_back(frame.begin(), frame.end());
        }
    }
}
