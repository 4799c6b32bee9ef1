#pragma once

#include <cstddef>
#include <string_view>

// The number of characters in a UTF-8 text: continuation bytes (10xxxxxx)
// are not counted.
std::size_t Utf8Length(std::string_view text);
