#pragma once

#include <array>
#include <bitset>
#include <cassert>
#include <cstdint>

// Length of the unit's parameter block.
inline constexpr int RS_LEN_EXE = 1050;
// The first 140 bytes are read as 70 little-endian words; single bytes follow.
inline constexpr int ADRW_WORD_COUNT = 70;
inline constexpr int ADRB_FIRST_BYTE = 2 * ADRW_WORD_COUNT;
// The map tables (servo and advance axes and cells) start here.
inline constexpr int MAP_TABLES_FIRST_BYTE = 555;

// The unit's settings as one block of bytes, read through a word view
// (Adrw, word k = bytes 2k and 2k+1, little-endian) and a byte view (Adrb,
// by absolute byte address). Both views share the same storage.
class ParamImage {
public:
    std::uint16_t Adrw(int word) const
    {
        assert(isWord(word));
        return static_cast<std::uint16_t>(bytes[2 * word] | (bytes[2 * word + 1] << 8));
    }
    void setAdrw(int word, std::uint16_t value)
    {
        assert(isWord(word));
        bytes[2 * word] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    std::int16_t AdrwSigned(int word) const { return static_cast<std::int16_t>(Adrw(word)); }
    void setAdrwSigned(int word, std::int16_t value)
    {
        setAdrw(word, static_cast<std::uint16_t>(value));
    }

    std::uint8_t& Adrb(int address)
    {
        assert(isByte(address));
        return bytes[address];
    }
    std::uint8_t Adrb(int address) const
    {
        assert(isByte(address));
        return bytes[address];
    }
    std::int8_t AdrbSigned(int address) const { return static_cast<std::int8_t>(Adrb(address)); }
    void setAdrbSigned(int address, std::int8_t value)
    {
        Adrb(address) = static_cast<std::uint8_t>(value);
    }

    bool operator==(const ParamImage&) const = default;

    static constexpr bool isWord(int word) { return word >= 0 && word < ADRW_WORD_COUNT; }
    static constexpr bool isByte(int address) { return address >= 0 && address < RS_LEN_EXE; }

    // Whole-image copies, transfers and the snapshot file work on the raw bytes.
    std::array<std::uint8_t, RS_LEN_EXE> bytes{};
};

// The image as last saved to or opened from a parameter file.
using SavedImage = ParamImage;

// The image as last read from the unit; valid once a read has succeeded.
struct UnitImage {
    ParamImage image;
    bool valid = false;
};

// One mark per image byte that differs from the last undo snapshot; a
// program-after-change writes only the marked bytes.
using ChangedMarks = std::bitset<RS_LEN_EXE>;
