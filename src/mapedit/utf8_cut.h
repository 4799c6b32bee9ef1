#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest head of text that fits in maxBytes without splitting a UTF-8
// character; the map editor's names and captions have fixed byte limits.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);
