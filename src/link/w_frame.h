#pragma once

#include "link/protocol_codes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// W frame: sync FF FF FF FF A5 5A BB, flags, u16 command, u16 address,
// u16 length n, n data bytes, u16 check.
constexpr std::array<std::uint8_t, 7> W_SYNC = {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB};
constexpr int W_FLAGS_POS = 7;
constexpr int W_COMMAND_POS = 8;
constexpr int W_ADDRESS_POS = 10;
constexpr int W_LENGTH_POS = 12;
constexpr int W_HEADER_SIZE = 14;
constexpr int W_MAX_BUILT_DATA = 512;                // the most a frame we build carries
constexpr int W_MAX_DATA = 1024;                     // the most a received frame may carry
constexpr int W_MAX_FRAME = W_OVERHEAD + W_MAX_DATA; // 1040

// High nibble of the flags: the check kind; low nibble: the frame kind.
constexpr std::uint8_t W_CHECK_CRC = 0xB;
constexpr std::uint8_t W_CHECK_WORD_SUM = 0xF;
constexpr std::uint8_t W_KIND_REQUEST = 0xB;
constexpr std::uint8_t W_KIND_REPLY = 0xC;
constexpr std::uint8_t W_KIND_OTHER = 0xD;

// Options of BuildWFrame, passed above the command (command | options << 16).
constexpr std::uint32_t W_OPTION_WORD_SUM = 1;
constexpr std::uint32_t W_OPTION_REPLY = 2;
constexpr std::uint32_t W_OPTION_OTHER = 4;

// Commands. A reply carries the request's command with frame kind C.
constexpr std::uint16_t W_CMD_IDENTIFY = 0xFEEE;
constexpr std::uint16_t W_CMD_READ_IDENT = 0x701F;
constexpr std::uint16_t W_CMD_READ = 0x7010;
constexpr std::uint16_t W_CMD_WRITE = 0x7020;
constexpr std::uint16_t W_CMD_MONITOR = 0x7050;
constexpr std::uint16_t W_CMD_RESET = 0xF000;
// Short forms the unit may answer with: the real command travels in the
// address field and the address in the data (see CFrameParser).
constexpr std::uint16_t W_CMD_SHORT_REPLY = 0xFFFF;
constexpr std::uint16_t W_CMD_SHORT_OTHER = 0xFFFE;

// CRC check: a 16-bit register fed with the bits of each byte, least
// significant first; no augmentation, no reflection, no final inversion.
constexpr std::uint16_t W_CRC_START = 1;
constexpr std::uint16_t W_CRC_POLYNOMIAL = 0x1083;
constexpr std::uint16_t W_CRC_AFTER_SYNC = 0xB797;

// Word-sum check: bytes at even frame offsets count as low bytes, at odd
// offsets as high bytes; a good frame sums to 0xFFFF, check included.
constexpr std::uint16_t W_WORD_SUM_OF_SYNC = 0x5B5E; // plus flags x 256
constexpr std::uint16_t W_WORD_SUM_GOOD = 0xFFFF;

std::uint16_t WCrcAdd(std::uint16_t reg, std::uint8_t byte);
std::uint16_t WCrc(std::span<const std::uint8_t> bytes, std::uint16_t reg = W_CRC_START);

// `position` is the frame offset of the byte and decides its weight.
inline std::uint16_t WWordSumAdd(std::uint16_t sum, std::uint8_t byte, int position)
{
    const int weighted = (position % 2 == 0) ? byte : byte << 8;
    return static_cast<std::uint16_t>(sum + weighted);
}
std::uint16_t WWordSum(std::span<const std::uint8_t> frameStart);

// Builds a frame into `frame`: flags from the options (word sum, else CRC;
// reply kind C, else other kind D, else request kind B), the length cut to
// W_MAX_BUILT_DATA, that many bytes of `data` (zeros where `data` is
// shorter) and the check. Returns the frame size, or 0 when `frame` is too
// small to hold it.
int BuildWFrame(std::span<std::uint8_t> frame, std::uint32_t commandAndOptions,
                std::uint16_t address, int length, std::span<const std::uint8_t> data);

// The fields of an assembled frame.
struct WFrameFields {
    std::uint8_t flags = 0;
    std::uint16_t command = 0;
    std::uint16_t address = 0;
    std::uint16_t length = 0;
    std::span<const std::uint8_t> data;

    std::uint8_t kind() const { return flags & 0x0F; }
    std::uint8_t checkKind() const { return flags >> 4; }
};

// nullopt when `frame` is shorter than its header and the data its length
// field names.
std::optional<WFrameFields> ReadWFrame(std::span<const std::uint8_t> frame);
