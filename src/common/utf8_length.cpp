/*
 * Counts bytes whose top two bits are not 10: C3 A4 counts once.
 */
#include "common/utf8_length.h"

#include <algorithm>

std::size_t Utf8Length(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}
