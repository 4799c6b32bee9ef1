/*
 * Builds IGN request frames and checks received ones by the same rule, an XOR over the whole
 * frame.
 */
#include "link/ign_frame.h"

#include <algorithm>

int BuildIgnFrame(int protocol, std::span<std::uint8_t> frame, int base, int block,
                  std::span<const std::uint8_t> data, int deviceType)
{
    const int n = IgnDataSize(protocol);
    const int size = IgnFrameSize(protocol);
    if (n == 0 || frame.size() < static_cast<std::size_t>(size)) {
        return 0;
    }
    // Block 2 of a read is 0x41 + 2 = 0x43.
    frame[0] = static_cast<std::uint8_t>(base + block);
    const auto body = frame.subspan(1, n);
    const std::size_t copied = std::min(data.size(), body.size());
    std::copy_n(data.begin(), copied, body.begin());
    std::fill(body.begin() + copied, body.end(), 0);

    // The device type overwrites data bytes, so it must precede the check. Type 300 is 0x012C:
    // 0x2C goes last, 0x01 before it.
    if (protocol != PROTOCOL_IGN300) {
        if (deviceType != 0) {
            body[n - 1] = static_cast<std::uint8_t>(deviceType & 0xFF);
        }
        if (deviceType >= 256) {
            body[n - 2] = static_cast<std::uint8_t>((deviceType >> 8) & 0xFF);
        }
    }

    // Command 0x30 with zero data and no device type gives the check 0xCF.
    std::uint8_t check = IGN_XOR_GOOD;
    for (int i = 0; i <= n; ++i) {
        check ^= frame[i];
    }
    frame[n + 1] = check;
    return size;
}

bool IgnFrameGood(std::span<const std::uint8_t> frame)
{
    // An empty frame sums to 0 and so fails.
    std::uint8_t sum = 0;
    for (std::uint8_t byte : frame) {
        sum ^= byte;
    }
    return sum == IGN_XOR_GOOD;
}

int ReadBigEndianWord(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    // A valid word is never negative, so -1 stays distinct.
    if (pos + 2 >= bytes.size()) {
        return -1;
    }
    return (bytes[pos + 1] << 8) | bytes[pos + 2];
}
