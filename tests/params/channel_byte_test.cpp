/*
 * Pins how a lobe number, an edge bit and a pickup bit share one channel byte under different
 * trigger types.
 */
#include "params/channel_byte.h"

#include <gtest/gtest.h>

TEST(ChannelByte, BitSevenIsPickupTwoOrTheLobesSeventhBit)
{
    // Here 0x81 reads as 64 + 1; for the wide lobe type bit 7 is no part of the number.
    EXPECT_EQ(ChannelLobe(0x81, TRIGGER_MISSING_LOBE_60_2_CAM), 65);
    EXPECT_EQ(ChannelLobe(0x81, TRIGGER_WIDE_LOBE), 1);
    EXPECT_EQ(ChannelLobe(0xC9, TRIGGER_MISSING_LOBE), 9);

    EXPECT_EQ(ChannelByte(70, true, false, TRIGGER_MISSING_LOBE_60_2_CAM), 0xC6);
    EXPECT_EQ(ChannelByte(77, true, false, TRIGGER_MISSING_LOBE_60_2_CAM), 0xCD);
    // The pickup argument is ignored for this type, but sets bit 7 in the next line.
    EXPECT_EQ(ChannelByte(5, true, true, TRIGGER_MISSING_LOBE_60_2_CAM), 0x45);
    EXPECT_EQ(ChannelByte(6, true, true, TRIGGER_TWO_PICKUPS_MISSING_LOBE), 0xC6);
}

TEST(ChannelByte, ReplacingTheLobeKeepsTheOtherBits)
{
    EXPECT_EQ(ChannelWithLobe(0xC9, 4, TRIGGER_MISSING_LOBE), 0xC9 - 9 + 4);
    // Type 14: bit 7 belongs to the number, only the edge bit is kept.
    EXPECT_EQ(ChannelWithLobe(0xC6, 1, TRIGGER_MISSING_LOBE_60_2_CAM), 0x41);
    // 120 is 64 + 56.
    EXPECT_EQ(ChannelWithLobe(0x00, 120, TRIGGER_MISSING_LOBE_60_2_CAM), 0x80 | 56);
}
