#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// default.ini: the whole parameter image as unsigned decimal numbers, each
// printed "%5u ", ten to a line and an empty line after every hundred.
std::string FormatImageSnapshot(std::span<const std::uint8_t> image);

// Reads the numbers of a snapshot into image bytes 0, 1, 2, ... (the low
// 8 bits of each, however long the number). Stops at the end of the text,
// when the image is full, or at the first word that is not a number, keeping
// the bytes not reached as they were. Returns the count of bytes filled.
std::size_t ParseImageSnapshot(std::string_view text, std::span<std::uint8_t> image);
