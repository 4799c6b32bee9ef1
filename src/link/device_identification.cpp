/*
 * Turns the identify replies of the two protocol families into a UnitIdentification. The IGN
 * decoder takes the device type from a fixed place in the frame and looks up its name in the
 * device-type table, while the W decoder reads a name and optional fields from the reply data.
 * Both fill in frame size and overhead, from which dataBytesPerFrame follows. Names of identified
 * units are built by format(), which keeps them to the display length.
 */
#include "link/device_identification.h"

#include "link/byte_order.h"
#include "link/device_types.h"
#include "link/ign_frame.h"
#include "link/w_frame.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint8_t IGN_IDENT_REPLY = IGN_CMD_MONITOR | IGN_REPLY;

std::string cutToDisplayName(std::string text)
{
    if (text.size() > DISPLAY_NAME_MAX) {
        text.resize(DISPLAY_NAME_MAX);
    }
    return text;
}

template <typename... Args> std::string format(const char* pattern, Args... args)
{
    char text[128];
    // Two cuts apply: snprintf stops at 127 characters, cutToDisplayName then at 31.
    std::snprintf(text, sizeof text, pattern, args...);
    return cutToDisplayName(text);
}

// "Korvelan %i", or the table's name with the type; with a code listed more
// than once the last row wins.
std::string nameOfDeviceType(int type)
{
    std::string name = format("Korvelan %i", type);
    for (const DeviceTypeRow& row : DeviceTypeTable()) {
        if (row.code == type) {
            // The temporary string lives until the whole statement ends, so its c_str() stays
            // valid during format.
            name = format("%s v%i", std::string(row.name).c_str(), type);
        }
    }
    return name;
}

} // namespace

bool DecodeIgnIdent(int protocol, std::span<const std::uint8_t> frame, UnitIdentification& unit)
{
    if (frame.empty() || frame[0] != IGN_IDENT_REPLY) {
        return false;
    }
    const int dataSize = IgnDataSize(protocol);
    if (dataSize == 0) {
        unit.maxFrameSize = IgnFrameSize(PROTOCOL_IGN50);
        unit.deviceType = -1;
        unit.displayName = "Korvelan (unknown)";
        return false;
    }
    if (frame.size() < static_cast<std::size_t>(IgnFrameSize(protocol))) {
        return false;
    }
    unit.maxFrameSize = IgnFrameSize(protocol);
    // The reply code sits at index 0, so frame[dataSize] is the last data byte.
    unit.deviceType = (protocol == PROTOCOL_IGN300) ? ReadBigEndianWord(frame, 1) : frame[dataSize];
    unit.displayName = nameOfDeviceType(unit.deviceType);
    unit.hardwareCode = -1;
    unit.overhead = IGN_OVERHEAD;
    return true;
}

UnitIdentification DecodeWIdentReply(std::span<const std::uint8_t> data)
{
    UnitIdentification unit;
    unit.overhead = W_OVERHEAD;
    unit.maxFrameSize = W_DEFAULT_MAX_FRAME;

    const auto nul = std::find(data.begin(), data.end(), 0);
    const std::string name(data.begin(), data.begin() + std::min<std::ptrdiff_t>(nul - data.begin(),
                                                                                 DISPLAY_NAME_MAX));
    // Without a NUL the whole data counts as name and the fields keep their defaults.
    if (nul != data.end()) {
        std::size_t pos = static_cast<std::size_t>(nul - data.begin()) + 1;
        int* const fields[] = {&unit.maxFrameSize, &unit.hardwareCode, &unit.deviceType};
        for (int* field : fields) {
            // With a two-letter name the fields start at 3, 5 and 7; 8 bytes of data then give the
            // first two, and the device type stays -1.
            if (pos + 2 > data.size()) {
                break;
            }
            *field = ReadU16Le(data, pos);
            pos += 2;
        }
    }
    if (unit.maxFrameSize <= W_OVERHEAD) {
        unit.maxFrameSize = W_DEFAULT_MAX_FRAME;
    }
    // Applied after the default, so that either source of the size is capped.
    unit.maxFrameSize = std::min(unit.maxFrameSize, W_OVERHEAD + W_MAX_BUILT_DATA);

    // An unknown hardware code of -1 prints as ffffffff, and a long name can push type and code
    // past the cut.
    unit.displayName = format("%s v%i (hw:%x)", name.c_str(), unit.deviceType,
                              static_cast<unsigned>(unit.hardwareCode));
    return unit;
}
