#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions into int32 that never overflow: results beyond the int32 range
// are held at its ends, and NaN becomes 0.

std::int32_t SaturateToInt32(std::int64_t value);

// Toward zero, as a plain cast would. Inline: the 3D surface takes
// thousands a frame.
inline std::int32_t TruncateToInt32(double value)
{
    constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(LOWEST)) {
        return LOWEST;
    }
    if (value >= static_cast<double>(HIGHEST)) {
        return HIGHEST;
    }
    return static_cast<std::int32_t>(value);
}

// Half away from zero: +0.5 above zero, -0.5 below, then toward zero.
std::int32_t RoundHalfAwayToInt32(double value);
