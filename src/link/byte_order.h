#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian 16-bit fields, the order of every multi-byte field on the line.
// The caller makes sure that pos + 1 lies inside the bytes.
inline std::uint16_t ReadU16Le(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    return static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
}

inline void WriteU16Le(std::span<std::uint8_t> bytes, std::size_t pos, std::uint16_t value)
{
    bytes[pos] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[pos + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Little-endian 32-bit fields of the recording files.
inline std::uint32_t ReadU32Le(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    return static_cast<std::uint32_t>(ReadU16Le(bytes, pos)) |
           static_cast<std::uint32_t>(ReadU16Le(bytes, pos + 2)) << 16;
}

inline void WriteU32Le(std::span<std::uint8_t> bytes, std::size_t pos, std::uint32_t value)
{
    WriteU16Le(bytes, pos, static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16Le(bytes, pos + 2, static_cast<std::uint16_t>(value >> 16));
}
