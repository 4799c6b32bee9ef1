/*
 * Narrows numbers to int32 by holding them at the ends of the range, with rounding laid on top of
 * TruncateToInt32.
 */
#include "mapedit/int32_conversion.h"

#include <limits>

namespace {

constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t SaturateToInt32(std::int64_t value)
{
    if (value < LOWEST) {
        return LOWEST;
    }
    if (value > HIGHEST) {
        return HIGHEST;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t RoundHalfAwayToInt32(double value)
{
    // 2.5 becomes 3.0 and gives 3; the branch below turns -2.5 into -3.
    if (value > 0) {
        return TruncateToInt32(value + 0.5);
    }
    if (value < 0) {
        return TruncateToInt32(value - 0.5);
    }
    // NaN ends here as well as zero, since it fails both comparisons.
    return 0;
}
