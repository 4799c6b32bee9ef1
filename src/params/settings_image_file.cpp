/*
 * Turns the parameter image into a text of decimal numbers and reads such a text back. Position is
 * the only key: the first word belongs to byte 0, the next to byte 1, and line breaks are mere
 * whitespace to the reader, so the layout carries no meaning for a load.
 */
#include "params/settings_image_file.h"

#include "params/settings_words.h"

#include <cstdio>
#include <optional>

namespace {

constexpr std::size_t NUMBERS_PER_LINE = 10;
constexpr std::size_t NUMBERS_PER_BLOCK = 100;
constexpr std::string_view LINE_END = "\r\n";

// The low 8 bits of a decimal number of any length.
std::optional<std::uint8_t> lowByteOfNumber(std::string_view word)
{
    unsigned value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Reducing at each digit gives the same low byte as reducing at the end and keeps the
        // value from overflowing: 300 goes 3, 30, 44.
        value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::string FormatImageSnapshot(std::span<const std::uint8_t> image)
{
    std::string text;
    // Six characters per number plus the line ends: 250 bytes need 1500 + (25 + 2) * 2 = 1554.
    text.reserve(image.size() * 6 +
                 (image.size() / NUMBERS_PER_LINE + image.size() / NUMBERS_PER_BLOCK) *
                     LINE_END.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        char number[8];
        const int length =
            std::snprintf(number, sizeof number, "%5u ", static_cast<unsigned>(image[i]));
        text.append(number, static_cast<std::size_t>(length));
        if ((i + 1) % NUMBERS_PER_LINE == 0) {
            text += LINE_END;
        }
        if ((i + 1) % NUMBERS_PER_BLOCK == 0) {
            text += LINE_END;
        }
    }
    return text;
}

std::size_t ParseImageSnapshot(std::string_view text, std::span<std::uint8_t> image)
{
    SettingsWords words(text);
    std::size_t filled = 0;
    while (filled < image.size()) {
        const auto word = words.peek();
        if (!word) {
            break;
        }
        const auto byte = lowByteOfNumber(*word);
        if (!byte) {
            break;
        }
        image[filled++] = *byte;
        words.skip();
    }
    return filled;
}
