#pragma once

#include <cstdint>
#include <random>
#include <span>

// An engine for the simulated unit that runs as on a bike: with every monitor
// frame its rpm follows a wandering throttle, the advance of each channel
// follows the rpm, the supply and sensor voltages and the dwell drift, the
// hour meter counts and the inputs switch now and then. Everything comes
// from one fixed seed, so two runs see the same engine.
class RunningEngine {
public:
    static constexpr std::uint32_t DEFAULT_SEED = 42;

    explicit RunningEngine(std::uint32_t seed = DEFAULT_SEED);

    // Moves the engine on by one frame and writes its live values into the
    // unit's monitor data (the reply's 150 bytes); the other bytes stay.
    void step(std::span<std::uint8_t> monitor);

    int rpm() const { return rpm_; }

private:
    // A whole number from -span to span.
    int jitter(int span);
    // True once in `period` calls on average.
    bool chance(int period);

    std::mt19937 random_;
    int throttle_ = 10; // %
    int rpm_ = 1500;
    int supplyMv_ = 13600;
    int frames_ = 0;
    int hourMinutes_ = 0;
    int maxAdvance_[4] = {};
    std::uint8_t inputPins_ = 0;
};
