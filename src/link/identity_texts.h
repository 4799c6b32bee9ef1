#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The unit's 150-byte identity block.
constexpr int IDENT_BLOCK_SIZE = 150;
using IdentBlock = std::array<std::uint8_t, IDENT_BLOCK_SIZE>;

// Positions in the identity block.
constexpr int IDENT_DESIGNATION = 0;  // three characters and a two-digit number
constexpr int IDENT_FIRMWARE_DAY = 4; // then month code, year - 2000, hour, minute
constexpr int IDENT_VERSION_MAJOR = 10;
constexpr int IDENT_VERSION_MINOR = 11;
constexpr int IDENT_NAME = 16; // up to 15 characters, used when the first is not 0
constexpr int IDENT_NAME_SIZE = 15;
constexpr int IDENT_STAMP = 31;       // 4 bytes
constexpr int IDENT_LAST_UPDATE = 35; // i32 seconds since 1970, -1 none
constexpr int IDENT_SERIAL = 39;      // 8 bytes

// What the status bar shows of the unit. The unit's own characters are kept
// as the 8-bit bytes it sends.
struct IdentityTexts {
    std::string unit = "Unit = --";
    std::string date = "Date = --";
    std::string time = "--:--";
    std::string stamp; // production stamp followed by the unit text
    std::string serialNumber;
    std::string lastUpdate;
};

// Fills the texts from a block read from the unit. An optional field whose
// first byte is 0 or 255 gives an empty text.
void DecodeIdentBlock(const IdentBlock& block, IdentityTexts& texts);

// "none SN" when byte 7 is 0xFF, else bytes 7..1 in decimal and byte 0 in hex:
// "%02i%02i%02i-%02i%02i%02i-%03i%02x".
std::string FormatSerialNumber(std::span<const std::uint8_t, 8> bytes);

// "" when byte 3 is 255, else bytes 3, 2, 1 as "%02i" each, the character
// byte 0 & 0x7F, and "+" when bit 7 of byte 0 is set, "_" otherwise.
std::string FormatProductionStamp(std::span<const std::uint8_t, 4> bytes);

// "(last update: dd.mm.yyyy-hh:mm:ss)" in local time; "" for -1 or a time
// that has no local time.
std::string FormatLastUpdate(std::int32_t time);
