/*
 * Turns a raw integer and its scale into display text: the product is printed with decimals
 * derived from the scale, then grouped, then stripped of trailing zeros. Tick labels take a
 * separate path, where the step and not the value picks suffix and decimals, so labels with the
 * same step share one form.
 */
#include "mapedit/value_format.h"

#include "common/fixed_text.h"
#include "mapedit/int32_conversion.h"

#include <algorithm>
#include <cmath>

namespace {

// The decimals of the smallest positive scale.
constexpr int MAX_DECIMALS = 340;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void groupDigits(std::string& text)
{
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    std::size_t end = first;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    for (std::size_t at = end; at >= first + 4; at -= 3) {
        text.insert(at - 3, 1, ' ');
    }
}

void cutTrailingZeros(std::string& text)
{
    // Without a point the zeros belong to the whole number: 100 must not become 1.
    if (text.find('.') == std::string::npos) {
        return;
    }
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
}

// A value that rounds to zero is shown without its minus sign.
std::string withoutNegativeZero(std::string text)
{
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace

bool IsUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

double UsableScale(double scale)
{
    return IsUsableScale(scale) ? scale : 1.0;
}

std::string FormatValue(std::int32_t raw, double scale)
{
    scale = UsableScale(scale);
    int decimals = 0;
    if (scale < 1.0) {
        // Scale 0.05 gives 0.99 + 1.30 = 2.29, so 2 decimals; 0.01 gives 2.99, also 2.
        decimals = std::min(TruncateToInt32(0.99 - std::log10(scale)), MAX_DECIMALS);
    }
    std::string text = FixedText(raw * scale, decimals);
    groupDigits(text);
    cutTrailingZeros(text);
    return text;
}

std::string FormatValue(std::int32_t raw, double scale, std::string_view unit, int showUnit)
{
    std::string text = FormatValue(raw, scale);
    if (showUnit != 0) {
        text += ' ';
        text += unit;
    }
    return text;
}

std::string FormatTickLabel(double step, double value)
{
    if (step < 0.001) {
        return withoutNegativeZero(FixedText(value * 1000, 2)) + "m";
    }
    // With step 0.005 the value 0.015 is labelled 15m.
    if (step < 0.01) {
        return withoutNegativeZero(FixedText(value * 1000, 0)) + "m";
    }
    if (step < 0.1) {
        return withoutNegativeZero(FixedText(value, 2));
    }
    if (step < 1) {
        return withoutNegativeZero(FixedText(value, 1));
    }
    if (step < 1000) {
        return withoutNegativeZero(FixedText(value, 0));
    }
    // With step 5000 the value 20000 is labelled 20k.
    if (step < 1000000) {
        return withoutNegativeZero(FixedText(value * 0.001, 0)) + "k";
    }
    return withoutNegativeZero(FixedText(value * 0.000001, 0)) + "M";
}
