/*
 * Turns the raw identity block of a unit into the texts for display. DecodeIdentBlock settles the
 * unit text first, because the production stamp is completed with it, then builds date and time,
 * and fills the optional fields through the three formatters. Those formatters work on their bytes
 * alone and keep no state.
 */
#include "link/identity_texts.h"

#include <cstdio>
#include <ctime>

namespace {

// Two characters '0' + v / 10 and '0' + v % 10, as the unit's texts have
// always been built (a value above 99 gives a character past '9').
std::string twoDigits(int value)
{
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// The firmware month travels as the sum of the letters of its English
// abbreviation, modulo 64.
std::string monthText(std::uint8_t code)
{
    struct Month {
        std::uint8_t code;
        const char* shown;
    };
    // For January, J 74 + a 97 + n 110 = 281, which leaves 25 modulo 64. Months below 10 carry a
    // leading space, like the day.
    static constexpr Month MONTH_CODES[] = {
        {25, " 1"}, {13, " 2"}, {32, " 3"}, {35, " 4"}, {39, " 5"}, {45, " 6"},
        {43, " 7"}, {29, " 8"}, {40, " 9"}, {38, "10"}, {51, "11"}, {12, "12"},
    };
    for (const Month& month : MONTH_CODES) {
        if (month.code == code) {
            return month.shown;
        }
    }
    return "00";
}

// The unit's texts end at their first NUL.
std::string cutAtNul(std::string text)
{
    // Without a NUL, find() gives npos and substr() keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::string characters(std::span<const std::uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

bool fieldPresent(std::uint8_t firstByte)
{
    return firstByte != 0 && firstByte != 255;
}

} // namespace

void DecodeIdentBlock(const IdentBlock& block, IdentityTexts& texts)
{
    const std::span<const std::uint8_t> bytes(block);

    // The cut comes after joining, so a NUL among the three characters drops the number too: 'A',
    // 'B', 0 and 12 give "AB".
    texts.unit = cutAtNul(characters(bytes.subspan(IDENT_DESIGNATION, 3)) +
                          twoDigits(block[IDENT_DESIGNATION + 3]));
    if (block[IDENT_NAME] != 0) {
        texts.unit = cutAtNul(characters(bytes.subspan(IDENT_NAME, IDENT_NAME_SIZE)));
    }

    const int day = block[IDENT_FIRMWARE_DAY];
    // Day 5, month code 38 and year 24 give " 5.10.2024".
    std::string dayText = twoDigits(day);
    if (day < 10) {
        dayText[0] = ' ';
    }
    texts.date = dayText + "." + monthText(block[IDENT_FIRMWARE_DAY + 1]) + ".20" +
                 twoDigits(block[IDENT_FIRMWARE_DAY + 2]);
    texts.time =
        twoDigits(block[IDENT_FIRMWARE_DAY + 3]) + ":" + twoDigits(block[IDENT_FIRMWARE_DAY + 4]);

    // The caller may pass texts filled from an earlier block, so a field absent now must not keep
    // its old value.
    texts.stamp.clear();
    texts.serialNumber.clear();
    texts.lastUpdate.clear();
    if (fieldPresent(block[IDENT_STAMP])) {
        texts.stamp = FormatProductionStamp(bytes.subspan<IDENT_STAMP, 4>()) + texts.unit;
    }
    if (fieldPresent(block[IDENT_SERIAL])) {
        texts.serialNumber = FormatSerialNumber(bytes.subspan<IDENT_SERIAL, 8>());
    }
    if (fieldPresent(block[IDENT_LAST_UPDATE])) {
        // Widened to unsigned first, because a byte of 128 or more shifted by 24 would not fit an
        // int.
        const auto at = [&](int i) {
            return static_cast<std::uint32_t>(block[IDENT_LAST_UPDATE + i]);
        };
        const std::uint32_t raw = at(0) | at(1) << 8 | at(2) << 16 | at(3) << 24;
        texts.lastUpdate = FormatLastUpdate(static_cast<std::int32_t>(raw));
    }
}

std::string FormatSerialNumber(std::span<const std::uint8_t, 8> b)
{
    if (b[7] == 0xFF) {
        return "none SN";
    }
    char text[64];
    // Bytes 7 down to 0 of 24, 3, 15, 9, 30, 7, 5 and 0x1A give "240315-093007-0051a".
    std::snprintf(text, sizeof text, "%02i%02i%02i-%02i%02i%02i-%03i%02x", b[7], b[6], b[5], b[4],
                  b[3], b[2], b[1], b[0]);
    return text;
}

std::string FormatProductionStamp(std::span<const std::uint8_t, 4> b)
{
    if (b[3] == 255) {
        return {};
    }
    char text[32];
    // With bytes 3, 2, 1 of 24, 3, 15, a byte 0 of 0xC1 gives "240315A+" and 0x41 gives
    // "240315A_". With 0x80 the letter is 0, so the sign is left out as well.
    std::snprintf(text, sizeof text, "%02i%02i%02i", b[3], b[2], b[1]);
    std::string stamp = text;
    // A character of 0 ends the text there, as it always has.
    const char letter = static_cast<char>(b[0] & 0x7F);
    if (letter != '\0') {
        stamp += letter;
        stamp += (b[0] & 0x80) ? '+' : '_';
    }
    return stamp;
}

std::string FormatLastUpdate(std::int32_t time)
{
    if (time == -1) {
        return {};
    }
    const std::time_t seconds = time;
    std::tm local{};
    // Fills the caller's own tm, so no static buffer is shared between threads.
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    char text[80];
    std::snprintf(text, sizeof text, "(last update: %02i.%02i.%02i-%02i:%02i:%02i)", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}
