/*
 * Moves a small engine model on by one frame per step() and writes the result into the caller's
 * monitor buffer. The throttle takes a random walk, the rpm chases a target derived from it, and
 * the advance is computed from both. Every random draw comes from one generator, so adding,
 * removing or reordering jitter() and chance() calls changes all the values that follow for a
 * given seed.
 */
#include "support/running_engine.h"

#include "link/byte_order.h"
#include "link/monitor_frame.h"

#include <algorithm>

namespace {

constexpr int CHANNELS = 4;
constexpr int IDLE_RPM = 1300;
constexpr int RPM_PER_THROTTLE_PERCENT = 95;
constexpr int LIMITER_RPM = 11000;
constexpr int FRAMES_PER_MINUTE = 156; // a monitor frame every seven 55 ms ticks

// The reply's data holds frame byte b at b - 1 and frame word n at 2n - 1.
void setByte(std::span<std::uint8_t> monitor, int frameByte, int value)
{
    monitor[static_cast<std::size_t>(frameByte - 1)] = static_cast<std::uint8_t>(value);
}

void setWord(std::span<std::uint8_t> monitor, int frameWord, int value)
{
    WriteU16Le(monitor, static_cast<std::size_t>(2 * frameWord - 1),
               static_cast<std::uint16_t>(value));
}

} // namespace

RunningEngine::RunningEngine(std::uint32_t seed) : random_(seed) {}

int RunningEngine::jitter(int span)
{
    // The remainder takes 2 * span + 1 values: jitter(8) draws 0 to 16 and shifts that to -8 to 8.
    return static_cast<int>(random_() % static_cast<std::uint32_t>(2 * span + 1)) - span;
}

bool RunningEngine::chance(int period)
{
    return random_() % static_cast<std::uint32_t>(period) == 0;
}

void RunningEngine::step(std::span<std::uint8_t> monitor)
{
    // A buffer too short for the frame leaves the engine as it was and uses up no random draws.
    if (monitor.size() < static_cast<std::size_t>(MonitorFrame::DATA_SIZE)) {
        return;
    }
    ++frames_;
    throttle_ = std::clamp(throttle_ + jitter(8), 0, 100);
    const int target = IDLE_RPM + throttle_ * RPM_PER_THROTTLE_PERCENT;
    // Closes three tenths of the gap per frame: at 1500 rpm and throttle 10 the target is 2250, so
    // the rpm gains 225 before the jitter.
    rpm_ = std::clamp(rpm_ + (target - rpm_) * 3 / 10 + jitter(150), 900, 11500);
    supplyMv_ = std::clamp(supplyMv_ + jitter(60), 13000, 14400);
    if (frames_ % FRAMES_PER_MINUTE == 0) {
        ++hourMinutes_;
    }
    if (chance(12)) {
        inputPins_ ^= 0x01; // the clutch switch
    }
    if (chance(40)) {
        inputPins_ ^= 0x02;
    }

    setWord(monitor, mon::MONW_RPM, rpm_);
    setWord(monitor, mon::MONW_SENSOR_MV, 500 + throttle_ * 40);
    setWord(monitor, mon::MONW_LOAD, throttle_);
    setWord(monitor, mon::MONW_SUPPLY_MV, supplyMv_);
    for (int channel = 0; channel < CHANNELS; ++channel) {
        const int advance =
            std::clamp(8 + rpm_ / 350 - throttle_ / 20 + channel % 2 + jitter(1), 0, 45);
        maxAdvance_[channel] = std::max(maxAdvance_[channel], advance);
        setByte(monitor, mon::MONB_ADVANCE_1 + channel, advance + 100);
        setWord(monitor, mon::MONW_MAX_ADVANCE_1 + channel, maxAdvance_[channel]);
    }
    setWord(monitor, mon::MONW_OPTIMAL_DWELL, 32);
    setWord(monitor, mon::MONW_DWELL, 30 + jitter(3));
    setWord(monitor, mon::MONW_HOURS_LOW, hourMinutes_ & 0xFFFF);
    // The minutes are split over a word and a byte: 65537 gives 1 in the low word and 1 here.
    setByte(monitor, mon::MONB_HOURS_HIGH, hourMinutes_ >> 16);
    setByte(monitor, mon::MONB_PICKUPS, 1 << mon::PickupSignalBit(0));
    setByte(monitor, mon::MONB_INPUT_PINS, inputPins_);
    // A grounded first input shifts the gear.
    setByte(monitor, mon::MONB_INPUTS_ACTIVE,
            (inputPins_ & 0x01) != 0 ? 1 << mon::INPUT_BIT_QUICKSHIFT : 0);
    setByte(monitor, mon::MONB_STATE, rpm_ >= LIMITER_RPM ? 1 << mon::STATE_LIMITER : 0);
}
