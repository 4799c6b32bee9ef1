#pragma once

#include <cstdint>

// Conversions into int32 that never overflow: results beyond the int32 range
// are held at its ends, and NaN becomes 0.

std::int32_t SaturateToInt32(std::int64_t value);

// Toward zero, as a plain cast would.
std::int32_t TruncateToInt32(double value);

// Half away from zero: +0.5 above zero, -0.5 below, then toward zero.
std::int32_t RoundHalfAwayToInt32(double value);
