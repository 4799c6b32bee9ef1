#pragma once

#include <optional>
#include <string_view>

// A number typed into the map editor's cell editor, read in the C locale
// whatever the user's: the first comma is a decimal point (12,5 is 12.5),
// blanks and tabs are digit-group gaps and are dropped (1 500 is 1500).
// Anything else, such as a second decimal point ("1,234.5" reads as
// 1.234.5), letters or an empty text, gives no number rather than the
// part that happens to parse.
std::optional<double> ParseTypedNumber(std::string_view text);
