#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts of raw values as the table, the graphs, the cell editor and the
// clipboard show them. Always with a decimal point and blanks between groups
// of three digits, whatever the user's locale.

// A scale must be a positive finite number: anything else would give a
// division by zero or a nonsense text.
bool IsUsableScale(double scale);
// scale when it is usable, else 1.0.
double UsableScale(double scale);

// raw x scale with as many decimals as the scale needs (0 for scales of 1
// and more), digit groups, and trailing zeros of the decimals cut.
std::string FormatValue(std::int32_t raw, double scale);
// The same, followed by a blank and the unit when showUnit is non-zero.
std::string FormatValue(std::int32_t raw, double scale, std::string_view unit, int showUnit);

// A graph's tick label: the label step decides the form (milli, plain,
// kilo, mega and the decimals); both numbers in shown units.
std::string FormatTickLabel(double step, double value);
