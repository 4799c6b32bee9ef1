#pragma once

#include "link/protocol_codes.h"

#include <cstdint>
#include <span>

// IGN frame: command byte, N data bytes (N by protocol), check byte chosen so
// that the XOR of the whole frame is 0xFF. Requests have bit 7 clear; the
// reply to request c is c + 0x80. Request codes are base + block.
constexpr std::uint8_t IGN_CMD_RESET = 0x00;
constexpr std::uint8_t IGN_CMD_WRITE = 0x01;
constexpr std::uint8_t IGN_CMD_MONITOR = 0x30; // block 0 doubles as the identify probe
constexpr std::uint8_t IGN_CMD_READ_IDENT = 0x40;
constexpr std::uint8_t IGN_CMD_READ = 0x41;
constexpr std::uint8_t IGN_REPLY = 0x80;
constexpr std::uint8_t IGN_XOR_GOOD = 0xFF;

// Builds an IGN frame of `protocol`: data copied from `data` (zeros where it
// is shorter or empty), command byte base + block, and in the 50-, 100- and
// 150-byte frames the device type t: its low byte into the last data byte
// when t is not 0, its high byte into the byte before when t >= 256. Then the
// check byte. Returns the frame size, or 0 for a protocol that is not IGN or
// a `frame` too small.
int BuildIgnFrame(int protocol, std::span<std::uint8_t> frame, int base, int block,
                  std::span<const std::uint8_t> data, int deviceType);

inline int BuildIgnFrame50(std::span<std::uint8_t> frame, int base, int block,
                           std::span<const std::uint8_t> data, int deviceType)
{
    return BuildIgnFrame(PROTOCOL_IGN50, frame, base, block, data, deviceType);
}
inline int BuildIgnFrame100(std::span<std::uint8_t> frame, int base, int block,
                            std::span<const std::uint8_t> data, int deviceType)
{
    return BuildIgnFrame(PROTOCOL_IGN100, frame, base, block, data, deviceType);
}
inline int BuildIgnFrame150(std::span<std::uint8_t> frame, int base, int block,
                            std::span<const std::uint8_t> data, int deviceType)
{
    return BuildIgnFrame(PROTOCOL_IGN150, frame, base, block, data, deviceType);
}
inline int BuildIgnFrame300(std::span<std::uint8_t> frame, int base, int block,
                            std::span<const std::uint8_t> data, int deviceType)
{
    return BuildIgnFrame(PROTOCOL_IGN300, frame, base, block, data, deviceType);
}

// True when the XOR of all bytes, check included, is 0xFF.
bool IgnFrameGood(std::span<const std::uint8_t> frame);

// (bytes[pos + 1] << 8) | bytes[pos + 2]: the big-endian word one byte behind
// pos (the IGN300 device type sits behind the command byte). -1 when those
// bytes lie outside `bytes`.
int ReadBigEndianWord(std::span<const std::uint8_t> bytes, std::size_t pos);
