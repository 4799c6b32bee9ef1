#pragma once

#include <atomic>
#include <cstdint>

// The program's one notion of time for timeouts and expiry: the main loop
// advances a tick counter every timer tick, and the link's millisecond clock
// is ticks x 50. Tests step it by hand.
class TickClock {
public:
    static constexpr std::uint32_t MS_PER_TICK = 50;

    void advance(std::uint32_t ticks = 1) { ticks_.fetch_add(ticks, std::memory_order_release); }
    void reset() { ticks_.store(0, std::memory_order_release); }
    std::uint32_t ticks() const { return ticks_.load(std::memory_order_acquire); }
    // LinkTimeMs: read by the serial worker and port threads.
    std::uint32_t linkTimeMs() const { return ticks() * MS_PER_TICK; }

private:
    std::atomic<std::uint32_t> ticks_{0};
};

// The clock the main loop drives and every time-out reads.
TickClock& programClock();
