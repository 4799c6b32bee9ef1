#pragma once

#include <cstdint>

// The monitor recorder and player pace and stamp their records in real time,
// not in timer ticks: a steady clock for elapsed time and the calendar clock
// for the start of a recording. Tests step a fake by hand.
class RecorderClock {
public:
    virtual ~RecorderClock() = default;
    // Milliseconds of a clock that never jumps with the calendar clock.
    virtual std::int64_t steadyMs() const = 0;
    // Seconds since 1970.
    virtual std::int64_t unixSeconds() const = 0;
};

// std::chrono::steady_clock and the system clock.
const RecorderClock& systemRecorderClock();
