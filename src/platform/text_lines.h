#pragma once

#include <string_view>

namespace platform {

// Cuts the first line off `text` and returns it without its line end. A
// line ends at LF, CR LF or a lone CR, so that hand-edited files with any
// line ends read alike (CR CR LF gives an empty line, which readers skip).
inline std::string_view TakeLine(std::string_view& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crLf = text.compare(end, 2, "\r\n") == 0;
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return line;
}

} // namespace platform
