#pragma once

#include "params/param_codes.h"

#include <cstdint>

// A trigger channel byte (158..165): bits 0..5 hold the lobe number, bit 6
// selects the lobe's second edge and bit 7 pick-up 2. With trigger type 14
// the lobe number has seven bits, bit 7 being its bit 6, and there is no
// pick-up 2 bit.
inline constexpr std::uint8_t CHANNEL_LOBE_BITS = 0x3F;
inline constexpr std::uint8_t CHANNEL_SECOND_EDGE = 0x40;
inline constexpr std::uint8_t CHANNEL_PICKUP_2 = 0x80;

constexpr bool HasSevenBitLobes(int triggerType)
{
    return triggerType == TRIGGER_MISSING_LOBE_60_2_CAM;
}

constexpr int ChannelLobe(std::uint8_t channel, int triggerType)
{
    int lobe = channel & CHANNEL_LOBE_BITS;
    if (HasSevenBitLobes(triggerType) && (channel & 0x80) != 0) {
        lobe |= 0x40;
    }
    return lobe;
}

// The lobe number's own bits for the byte, without edge or pick-up bits.
constexpr std::uint8_t ChannelLobeBits(int lobe, int triggerType)
{
    std::uint8_t bits = static_cast<std::uint8_t>(lobe & CHANNEL_LOBE_BITS);
    if (HasSevenBitLobes(triggerType) && (lobe & 0x40) != 0) {
        bits |= 0x80;
    }
    return bits;
}

// The channel byte with its lobe number replaced and the other bits kept.
constexpr std::uint8_t ChannelWithLobe(std::uint8_t channel, int lobe, int triggerType)
{
    const std::uint8_t other = HasSevenBitLobes(triggerType)
                                   ? CHANNEL_SECOND_EDGE
                                   : CHANNEL_SECOND_EDGE | CHANNEL_PICKUP_2;
    return static_cast<std::uint8_t>((channel & other) | ChannelLobeBits(lobe, triggerType));
}

constexpr std::uint8_t ChannelByte(int lobe, bool secondEdge, bool pickup2, int triggerType)
{
    std::uint8_t channel = ChannelLobeBits(lobe, triggerType);
    if (secondEdge) {
        channel |= CHANNEL_SECOND_EDGE;
    }
    if (pickup2 && !HasSevenBitLobes(triggerType)) {
        channel |= CHANNEL_PICKUP_2;
    }
    return channel;
}
