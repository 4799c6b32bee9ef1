#pragma once

#include "platform/wake_event.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>

// A port's send buffer. The producer (a frame parser) owns it while the count
// is 0 and hands it over by setting the count last; the port thread owns it
// while the count is not 0 and gives it back by clearing the count after
// writing. No locks. Handing a piece over wakes the port thread.
class SendBuffer {
public:
    static constexpr int SEND_BUFFER_SIZE = 330;

    // Before the port thread starts: the event it sleeps on. Set once and
    // kept, so producers may raise it whenever they hand a piece over.
    void setConsumerWake(platform::WakeEvent* wake) { consumerWake_ = wake; }

    bool isFree() const { return count_.load(std::memory_order_acquire) == 0; }

    // Producer: copies the piece and hands it to the port thread. False when
    // the buffer is still busy, or the piece is empty or too long.
    bool offer(std::span<const std::uint8_t> piece)
    {
        if (!isFree() || piece.empty() || piece.size() > bytes_.size()) {
            return false;
        }
        std::copy(piece.begin(), piece.end(), bytes_.begin());
        count_.store(static_cast<int>(piece.size()), std::memory_order_release);
        if (consumerWake_ != nullptr) {
            consumerWake_->raise();
        }
        return true;
    }

    // Port thread: the bytes to write; empty when there are none.
    std::span<const std::uint8_t> pending() const
    {
        const int count = count_.load(std::memory_order_acquire);
        return std::span<const std::uint8_t>(bytes_).first(static_cast<std::size_t>(count));
    }

    // Port thread: the pending bytes have gone out (or were lost).
    void markSent() { count_.store(0, std::memory_order_release); }

private:
    std::array<std::uint8_t, SEND_BUFFER_SIZE> bytes_{};
    std::atomic<int> count_{0};
    platform::WakeEvent* consumerWake_ = nullptr;
};
