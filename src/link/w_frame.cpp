/*
 * Turns a command, address and data into a W frame and reads the fields back out of an assembled
 * one. The builder writes sync, flags, header and data first and computes the check last, because
 * both check kinds cover every byte before them. The two CRC functions and the word sum keep no
 * state, so a caller can carry a running value through a frame. Reading does not compare the
 * check.
 */
#include "link/w_frame.h"

#include "link/byte_order.h"

#include <algorithm>

// Each data bit enters at the bottom of the register, and a set bit leaving the top folds the
// polynomial in. From the start value 1, a byte 0xFF shifts in eight ones without any carry and
// gives 0x01FF.
std::uint16_t WCrcAdd(std::uint16_t reg, std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        // The top bit is read before the shift, since the cast back to 16 bits drops it.
        const bool carry = (reg & 0x8000) != 0;
        reg = static_cast<std::uint16_t>((reg << 1) | ((byte >> bit) & 1));
        if (carry) {
            reg ^= W_CRC_POLYNOMIAL;
        }
    }
    return reg;
}

std::uint16_t WCrc(std::span<const std::uint8_t> bytes, std::uint16_t reg)
{
    for (std::uint8_t byte : bytes) {
        reg = WCrcAdd(reg, byte);
    }
    return reg;
}

// The index serves as the frame offset, so the span has to begin at the first sync byte; starting
// at an odd offset would swap the weights.
std::uint16_t WWordSum(std::span<const std::uint8_t> frameStart)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < frameStart.size(); ++i) {
        sum = WWordSumAdd(sum, frameStart[i], static_cast<int>(i));
    }
    return sum;
}

namespace {

// Reply wins when both kind options are set. Options 3, word sum and reply, give 0xFC.
std::uint8_t flagsFor(std::uint32_t options)
{
    const std::uint8_t check = (options & W_OPTION_WORD_SUM) ? W_CHECK_WORD_SUM : W_CHECK_CRC;
    std::uint8_t kind = W_KIND_REQUEST;
    if (options & W_OPTION_REPLY) {
        kind = W_KIND_REPLY;
    } else if (options & W_OPTION_OTHER) {
        kind = W_KIND_OTHER;
    }
    return static_cast<std::uint8_t>(check << 4 | kind);
}

} // namespace

int BuildWFrame(std::span<std::uint8_t> frame, std::uint32_t commandAndOptions,
                std::uint16_t address, int length, std::span<const std::uint8_t> data)
{
    // A negative length becomes 0 and 600 becomes 512; the length field carries the cut value.
    const int n = std::clamp(length, 0, W_MAX_BUILT_DATA);
    const int size = W_OVERHEAD + n;
    if (frame.size() < static_cast<std::size_t>(size)) {
        return 0;
    }
    const std::uint32_t options = commandAndOptions >> 16;

    std::copy(W_SYNC.begin(), W_SYNC.end(), frame.begin());
    frame[W_FLAGS_POS] = flagsFor(options);
    WriteU16Le(frame, W_COMMAND_POS, static_cast<std::uint16_t>(commandAndOptions & 0xFFFF));
    WriteU16Le(frame, W_ADDRESS_POS, address);
    WriteU16Le(frame, W_LENGTH_POS, static_cast<std::uint16_t>(n));
    const std::size_t copied = std::min(data.size(), static_cast<std::size_t>(n));
    std::copy_n(data.begin(), copied, frame.begin() + W_HEADER_SIZE);
    std::fill(frame.begin() + W_HEADER_SIZE + copied, frame.begin() + W_HEADER_SIZE + n, 0);

    const auto checked = frame.first(W_HEADER_SIZE + n);
    const std::size_t checkPos = W_HEADER_SIZE + n;
    if (options & W_OPTION_WORD_SUM) {
        // The check bytes continue the alternating weights, so an odd length
        // stores the complemented high byte first.
        const auto inverted = static_cast<std::uint16_t>(~WWordSum(checked));
        // A sum plus its complement is 0xFFFF, which is what makes a good frame. With n = 1 the
        // check starts at offset 15, which weighs as a high byte.
        const auto low = static_cast<std::uint8_t>(inverted & 0xFF);
        const auto high = static_cast<std::uint8_t>(inverted >> 8);
        frame[checkPos] = (n % 2 == 0) ? low : high;
        frame[checkPos + 1] = (n % 2 == 0) ? high : low;
    } else {
        WriteU16Le(frame, checkPos, WCrc(checked));
    }
    return size;
}

std::optional<WFrameFields> ReadWFrame(std::span<const std::uint8_t> frame)
{
    if (frame.size() < static_cast<std::size_t>(W_OVERHEAD)) {
        return std::nullopt;
    }
    WFrameFields fields;
    fields.flags = frame[W_FLAGS_POS];
    fields.command = ReadU16Le(frame, W_COMMAND_POS);
    fields.address = ReadU16Le(frame, W_ADDRESS_POS);
    fields.length = ReadU16Le(frame, W_LENGTH_POS);
    if (frame.size() < static_cast<std::size_t>(W_HEADER_SIZE) + fields.length) {
        return std::nullopt;
    }
    // The data is a view into the caller's buffer and lasts only as long as that does.
    fields.data = frame.subspan(W_HEADER_SIZE, fields.length);
    return fields;
}
