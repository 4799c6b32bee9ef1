#include "params/path_escape.h"

#include <optional>

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr std::size_t ESCAPE_LENGTH = 6; // backslash, marker, four hex digits

void appendEscape(std::string& out, char16_t c)
{
    out += '\\';
    out += 'x';
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += HEX_DIGITS[(c >> shift) & 0xF];
    }
}

std::optional<int> hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// The escape starting at text[pos] (a backslash not followed by another one).
std::optional<char16_t> decodeEscape(std::string_view text, std::size_t pos)
{
    if (text.size() - pos < ESCAPE_LENGTH) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (std::size_t i = pos + 2; i < pos + ESCAPE_LENGTH; ++i) {
        const auto digit = hexValue(text[i]);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(*digit);
    }
    return static_cast<char16_t>(value);
}

char charAt(std::string_view text, std::size_t i)
{
    return i < text.size() ? text[i] : '\0';
}

// Files written before escaping existed hold plain Windows paths.
bool isOldStylePath(std::string_view text)
{
    const bool networkPath =
        text.size() > 2 && text[0] == '\\' && text[1] == '\\' && text[2] != '\\';
    const bool drivePath =
        charAt(text, 1) == ':' && charAt(text, 2) == '\\' && charAt(text, 3) != '\\';
    return networkPath || drivePath;
}

char16_t widen(char c)
{
    return static_cast<char16_t>(static_cast<unsigned char>(c));
}

} // namespace

std::string EscapePathText(std::u16string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char16_t c : path) {
        if (c > 255 || c < 0x20) {
            appendEscape(out, c);
        } else {
            out += static_cast<char>(c);
            if (c == u'\\') {
                out += '\\';
            }
        }
    }
    // Text that looks like an old plain path would be read literally, and
    // here that is never the path itself (its backslashes are doubled or
    // start escapes). An escaped first character makes it look like none.
    if (isOldStylePath(out)) {
        std::string first;
        appendEscape(first, path.front());
        out.replace(0, path.front() == u'\\' ? 2 : 1, first);
    }
    return out;
}

std::u16string UnescapePathText(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    if (isOldStylePath(text)) {
        for (char c : text) {
            out += widen(c);
        }
        return out;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\') {
            out += widen(text[i++]);
        } else if (charAt(text, i + 1) == '\\') {
            out += u'\\';
            i += 2;
        } else if (const auto escaped = decodeEscape(text, i)) {
            out += *escaped;
            i += ESCAPE_LENGTH;
        } else {
            out += u'\\';
            ++i;
        }
    }
    return out;
}
