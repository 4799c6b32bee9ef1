/*
 * Compares built IGN frames byte for byte with frames worked out by hand, and checks the frame
 * sizes, the check byte and the reading of big-endian words. A frame is a code byte, a data area
 * whose size depends on the protocol, and one check byte. The known frames run through
 * BuildIgnFrame in a single loop, and the smaller tests cover the edge cases of the builders by
 * size.
 */
#include "link/ign_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame of zeros with the given bytes set.
Bytes frameWith(int size, std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    Bytes frame(static_cast<std::size_t>(size), 0);
    for (const auto& [at, value] : bytes) {
        frame[static_cast<std::size_t>(at)] = value;
    }
    return frame;
}

// The code byte is base plus block: 0x41 and 6 give 0x47. A non-zero deviceType overwrites the end
// of the data area, except in IGN300. Type 300 is 0x012C and takes two bytes, so the IGN100 check
// becomes 0xFF ^ 0x30 ^ 0x01 ^ 0x2C = 0xE2.
struct KnownIgnFrame {
    const char* name;
    int protocol;
    int base;
    int block;
    Bytes data;
    int deviceType;
    Bytes expected;
};

// Check byte = 0xFF ^ command ^ every data byte, worked out by hand.
const KnownIgnFrame KNOWN_FRAMES[] = {
    {"IGN150 identify probe, type 96",
     PROTOCOL_IGN150,
     0x30,
     0,
     {},
     96,
     frameWith(152, {{0, 0x30}, {150, 0x60}, {151, 0xAF}})},
    {"IGN50 identify probe, type 96",
     PROTOCOL_IGN50,
     0x30,
     0,
     {},
     96,
     frameWith(52, {{0, 0x30}, {50, 0x60}, {51, 0xAF}})},
    {"IGN100 probe, type 300 fills both bytes",
     PROTOCOL_IGN100,
     0x30,
     0,
     {},
     300,
     frameWith(102, {{0, 0x30}, {99, 0x01}, {100, 0x2C}, {101, 0xE2}})},
    {"IGN300 probe carries no type",
     PROTOCOL_IGN300,
     0x30,
     0,
     {},
     96,
     frameWith(302, {{0, 0x30}, {301, 0xCF}})},
    {"IGN150 read of block 6",
     PROTOCOL_IGN150,
     0x41,
     6,
     {},
     0,
     frameWith(152, {{0, 0x47}, {151, 0xB8}})},
    {"IGN150 identity read",
     PROTOCOL_IGN150,
     0x40,
     0,
     {},
     0,
     frameWith(152, {{0, 0x40}, {151, 0xBF}})},
    {"IGN150 write of block 2",
     PROTOCOL_IGN150,
     0x01,
     2,
     {0x11, 0x22, 0x33},
     0,
     frameWith(152, {{0, 0x03}, {1, 0x11}, {2, 0x22}, {3, 0x33}, {151, 0xFC}})},
    {"IGN150 monitor with a test bit", PROTOCOL_IGN150, 0x30, 0, frameWith(150, {{20, 0x01}}), 96,
     frameWith(152, {{0, 0x30}, {21, 0x01}, {150, 0x60}, {151, 0xAE}})},
    {"IGN50 reset", PROTOCOL_IGN50, 0x00, 0, {}, 0, frameWith(52, {{51, 0xFF}})},
};

TEST(IgnFrameTest, BuildsRequestsByteForByte)
{
    for (const KnownIgnFrame& known : KNOWN_FRAMES) {
        SCOPED_TRACE(known.name);
        // Filled with 0xEE so that a byte the builder fails to write shows up. At 302 bytes it
        // fits the largest frame, so the size must follow from the protocol, not from the buffer.
        Bytes frame(302, 0xEE);
        const int size = BuildIgnFrame(known.protocol, frame, known.base, known.block, known.data,
                                       known.deviceType);
        ASSERT_EQ(size, static_cast<int>(known.expected.size()));
        frame.resize(static_cast<std::size_t>(size));
        EXPECT_EQ(frame, known.expected);
        EXPECT_TRUE(IgnFrameGood(frame));
    }
}

TEST(IgnFrameTest, TypeBelow256KeepsTheDataByteBeforeIt)
{
    Bytes data(50, 0x44);
    Bytes frame(52);
    BuildIgnFrame50(frame, 0x30, 0, data, 96);
    EXPECT_EQ(frame[49], 0x44);
    EXPECT_EQ(frame[50], 96);
    // Type 0 writes nothing, so the last data byte stays in place.
    BuildIgnFrame50(frame, 0x30, 0, data, 0);
    EXPECT_EQ(frame[50], 0x44);
}

TEST(IgnFrameTest, NamedBuildersUseTheirFrameSize)
{
    Bytes frame(302);
    EXPECT_EQ(BuildIgnFrame50(frame, 0x41, 0, {}, 0), 52);
    EXPECT_EQ(BuildIgnFrame100(frame, 0x41, 0, {}, 0), 102);
    EXPECT_EQ(BuildIgnFrame150(frame, 0x41, 0, {}, 0), 152);
    EXPECT_EQ(BuildIgnFrame300(frame, 0x41, 0, {}, 0), 302);
    // A protocol without IGN frames yields length 0, as does a buffer one byte short of the 152
    // needed below.
    EXPECT_EQ(BuildIgnFrame(PROTOCOL_WCOM, frame, 0x41, 0, {}, 0), 0);
    Bytes tooSmall(151);
    EXPECT_EQ(BuildIgnFrame150(tooSmall, 0x41, 0, {}, 0), 0);
}

TEST(IgnFrameTest, AnyChangedByteSpoilsTheCheck)
{
    Bytes frame(52);
    BuildIgnFrame50(frame, 0xC1, 0, {}, 0);
    ASSERT_TRUE(IgnFrameGood(frame));
    // The check is an XOR, so a change in one byte always shows; the same change in two bytes
    // would cancel out.
    frame[20] ^= 0x04;
    EXPECT_FALSE(IgnFrameGood(frame));
}

TEST(IgnFrameTest, BigEndianWordSitsOneByteBehindItsPosition)
{
    const Bytes bytes = {0xB0, 0x01, 0x2C, 0x99};
    EXPECT_EQ(ReadBigEndianWord(bytes, 0), 0x012C);
    EXPECT_EQ(ReadBigEndianWord(bytes, 1), 0x2C99);
    // Position 2 would need the bytes at 3 and 4, but the last index is 3. The result -1 lies
    // outside the range of a 16-bit word.
    EXPECT_EQ(ReadBigEndianWord(bytes, 2), -1);
}

} // namespace
