#include "common/fixed_text.h"

#include <algorithm>
#include <charconv>

namespace {

// A sign, the 309 digits of the largest double and the point.
constexpr std::size_t WHOLE_PART_ROOM = 312;

} // namespace

std::string FixedText(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    std::string text(WHOLE_PART_ROOM + static_cast<std::size_t>(decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}
