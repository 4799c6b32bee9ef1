#pragma once

#include <cstdint>
#include <span>
#include <string>

// What an identify reply tells about the unit on the line.
struct UnitIdentification {
    int hardwareCode = -1; // -1 unknown
    int deviceType = -1;   // -1 unknown
    std::string displayName;
    int maxFrameSize = 0; // bytes of one frame, overhead included
    int overhead = 0;     // frame bytes that are not data

    int dataBytesPerFrame() const { return maxFrameSize - overhead; }
};

// Display names keep to the 31 characters the status texts and recordings hold.
constexpr std::size_t DISPLAY_NAME_MAX = 31;
// Frame size of a W unit that does not name one.
constexpr int W_DEFAULT_MAX_FRAME = 48;

// Decodes the reply to the IGN identify probe (reply code 0xB0) of an IGN
// protocol: device type (IGN50/100/150: the last data byte; IGN300: data
// bytes 1-2, high byte first), the protocol's frame size and the display name
// from the device-type table ("Korvelan %i" for an unknown type). Returns
// false, changing nothing, when `frame` is not a complete 0xB0 reply; returns
// false with type -1 and "Korvelan (unknown)" for a protocol that is not IGN.
bool DecodeIgnIdent(int protocol, std::span<const std::uint8_t> frame, UnitIdentification& unit);

// Decodes the data of the W identify reply: a NUL-terminated name, then up to
// three u16 fields that fit in the data: maximum frame size, hardware code,
// device type. A frame size that leaves no room for data keeps the default,
// one above what we ever build is cut to it.
UnitIdentification DecodeWIdentReply(std::span<const std::uint8_t> data);
