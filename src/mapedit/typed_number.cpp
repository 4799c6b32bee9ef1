/*
 * Strips and rewrites the text into a string, parses that, and accepts the result only when every
 * character left was used.
 */
#include "mapedit/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<double> ParseTypedNumber(std::string_view text)
{
    std::string cleaned;
    bool commaSeen = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            continue;
        }
        if (c == ',' && !commaSeen) {
            commaSeen = true;
            c = '.';
        }
        cleaned += c;
    }
    std::string_view number = cleaned;
    // from_chars reads a minus sign but no plus, so one leading plus is dropped first.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    // from_chars also accepts inf and nan, which isfinite turns away.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
