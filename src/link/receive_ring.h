#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

// A port's receive ring: the port thread alone writes bytes and advances the
// write index, the frame parser alone takes bytes and advances the read index.
// Each byte keeps the time it arrived (LinkTimeMs), so that a gap on the line
// is told from a consumer that came late.
// Equal indices mean empty; the writer leaves one slot free, so at most
// RING_CAPACITY bytes wait. No locks: each index is published with release
// and read with acquire, so the bytes behind it are visible first.
class ReceiveRing {
public:
    static constexpr int RING_SIZE = 330;
    static constexpr int RING_CAPACITY = RING_SIZE - 1;

    // Port thread: room left for write().
    int freeSpace() const
    {
        return RING_CAPACITY -
               used(read_.load(std::memory_order_acquire), write_.load(std::memory_order_relaxed));
    }

    // Port thread: stores as many leading bytes as fit, arrived at
    // `arrivalMs`; returns their number.
    int write(std::span<const std::uint8_t> bytes, std::uint32_t arrivalMs)
    {
        const int read = read_.load(std::memory_order_acquire);
        int write = write_.load(std::memory_order_relaxed);
        int stored = 0;
        const int room = RING_CAPACITY - used(read, write);
        for (; stored < room && stored < static_cast<int>(bytes.size()); ++stored) {
            bytes_[write] = bytes[stored];
            arrivals_[write] = arrivalMs;
            write = next(write);
        }
        write_.store(write, std::memory_order_release);
        return stored;
    }

    // Consumer: takes the oldest byte and its arrival time; false when the
    // ring is empty.
    bool pop(std::uint8_t& byte, std::uint32_t& arrivalMs)
    {
        const int read = read_.load(std::memory_order_relaxed);
        if (read == write_.load(std::memory_order_acquire)) {
            return false;
        }
        byte = bytes_[read];
        arrivalMs = arrivals_[read];
        read_.store(next(read), std::memory_order_release);
        return true;
    }

    // Consumer: bytes waiting.
    int size() const
    {
        return used(read_.load(std::memory_order_relaxed), write_.load(std::memory_order_acquire));
    }

    // Consumer: drops every waiting byte.
    void discardAll()
    {
        read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
    }

    // Port thread, when the port opens and before anybody reads: both indices
    // back to 0.
    void clear()
    {
        write_.store(0, std::memory_order_release);
        read_.store(0, std::memory_order_release);
    }

private:
    static int next(int index) { return index + 1 == RING_SIZE ? 0 : index + 1; }
    static int used(int read, int write) { return (write - read + RING_SIZE) % RING_SIZE; }

    std::array<std::uint8_t, RING_SIZE> bytes_{};
    std::array<std::uint32_t, RING_SIZE> arrivals_{};
    std::atomic<int> read_{0};
    std::atomic<int> write_{0};
};
