/*
 * Cuts at the byte limit, then steps back to the start of a character the limit would split.
 */
#include "mapedit/utf8_cut.h"

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    std::size_t end = maxBytes;
    // With a two-byte character at bytes 3 and 4 and a limit of 4, end goes back to 3.
    while (end > 0 && isContinuationByte(text[end])) {
        --end;
    }
    return std::string(text.substr(0, end));
}
