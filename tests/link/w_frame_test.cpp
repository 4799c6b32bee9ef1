/*
 * Checks the W frame code byte by byte: the CRC and word sum on their own, whole frames against
 * fixed bytes, then the edges of building and reading. A frame has 14 bytes before its data and
 * two check bytes after it, so n data bytes make 16 + n. Command, address and length go low byte
 * first.
 */
#include "link/w_frame.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The low 16 bits of commandAndOptions are the command, the high 16 the options. The buffer starts
// at full size because BuildWFrame writes into it and returns the length used, to which it is then
// cut; a refusal returns 0 and so gives an empty frame.
Bytes build(std::uint32_t commandAndOptions, std::uint16_t address, const Bytes& data)
{
    Bytes frame(W_MAX_FRAME);
    frame.resize(static_cast<std::size_t>(
        BuildWFrame(frame, commandAndOptions, address, static_cast<int>(data.size()), data)));
    return frame;
}

TEST(WFrameTest, CrcRegisterMatchesKnownValues)
{
    EXPECT_EQ(WCrc(W_SYNC), W_CRC_AFTER_SYNC);
    EXPECT_EQ(W_CRC_AFTER_SYNC, 0xB797);
    const std::string_view abc = "abc";
    const Bytes letters(abc.begin(), abc.end());
    EXPECT_EQ(WCrc(letters), 0x7BE7);
}

// The sync bytes are odd in number, so the flags byte after them is the high half of a
// little-endian word and adds 0xFB * 256. The cast wraps the expected value to 16 bits.
TEST(WFrameTest, WordSumOfSyncAndFlags)
{
    Bytes head(W_SYNC.begin(), W_SYNC.end());
    head.push_back(0xFB);
    EXPECT_EQ(WWordSum(head), static_cast<std::uint16_t>(W_WORD_SUM_OF_SYNC + 0xFB * 256));
}

struct KnownFrame {
    const char* name;
    std::uint32_t commandAndOptions;
    std::uint16_t address;
    Bytes data;
    Bytes expected;
};

// Checks worked out by hand from the check rules: CRC low byte first; word
// sum low complement first for even lengths, high complement first for odd.
const KnownFrame KNOWN_FRAMES[] = {
    {"identify, CRC",
     0xFEEE,
     0,
     {},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0xEE, 0xFE, 0x00, 0x00, 0x00, 0x00, 0xD8,
      0x69}},
    {"identify, word sum",
     0xFEEE | W_OPTION_WORD_SUM << 16,
     0,
     {},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0xEE, 0xFE, 0x00, 0x00, 0x00, 0x00, 0xB3,
      0xAA}},
    {"read 32 at 300, CRC",
     0x7010,
     300,
     {0x20, 0x00},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0x10, 0x70, 0x2C, 0x01, 0x02, 0x00, 0x20,
      0x00, 0x59, 0x1A}},
    {"read 32 at 300, word sum",
     0x7010 | W_OPTION_WORD_SUM << 16,
     300,
     {0x20, 0x00},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0x10, 0x70, 0x2C, 0x01, 0x02, 0x00, 0x20,
      0x00, 0x43, 0x38}},
    {"write 3 bytes (odd), CRC",
     0x7020,
     0x20,
     {1, 2, 3},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0x20, 0x70, 0x20, 0x00, 0x03, 0x00, 0x01,
      0x02, 0x03, 0x1A, 0x05}},
    {"write 3 bytes (odd), word sum",
     0x7020 | W_OPTION_WORD_SUM << 16,
     0x20,
     {1, 2, 3},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0x20, 0x70, 0x20, 0x00, 0x03, 0x00, 0x01,
      0x02, 0x03, 0x37, 0x5A}},
    {"monitor 4 bytes, CRC", 0x7050, 0, {0, 0, 0, 0x60}, {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB,
                                                          0xBB, 0x50, 0x70, 0x00, 0x00, 0x04, 0x00,
                                                          0x00, 0x00, 0x00, 0x60, 0xF7, 0x9A}},
    {"monitor 4 bytes, word sum",
     0x7050 | W_OPTION_WORD_SUM << 16,
     0,
     {0, 0, 0, 0x60},
     {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0x50, 0x70,
      0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x60, 0x4D, 0xD9}},
};

TEST(WFrameTest, BuildsRequestsByteForByte)
{
    for (const KnownFrame& known : KNOWN_FRAMES) {
        SCOPED_TRACE(known.name);
        EXPECT_EQ(build(known.commandAndOptions, known.address, known.data), known.expected);
    }
}

// For the three-byte write in KNOWN_FRAMES the words before the check sum to 0xC8A5, whose
// complement is 0x375A. 0x37 goes first because it fills the high half of the word begun by the
// last data byte; 0x5A then brings the total to 0xFFFF.
TEST(WFrameTest, WordSumFramesSumToAllOnesForEvenAndOddLengths)
{
    for (int length = 0; length <= 5; ++length) {
        SCOPED_TRACE(length);
        const Bytes data(static_cast<std::size_t>(length), 0xA7);
        const Bytes frame = build(0x7020 | W_OPTION_WORD_SUM << 16, 0x1234, data);
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(16 + length));
        EXPECT_EQ(WWordSum(frame), W_WORD_SUM_GOOD);
    }
}

// A plain request has 0xBB here. The word sum option adds 0x40 to the flags, so a reply's 0xBC
// becomes 0xFC.
TEST(WFrameTest, OptionsChooseTheFrameKind)
{
    EXPECT_EQ(build(0x7010 | W_OPTION_REPLY << 16, 0, {})[W_FLAGS_POS], 0xBC);
    EXPECT_EQ(build(0x7010 | W_OPTION_OTHER << 16, 0, {})[W_FLAGS_POS], 0xBD);
    EXPECT_EQ(build(0x7010 | (W_OPTION_WORD_SUM | W_OPTION_REPLY) << 16, 0, {})[W_FLAGS_POS], 0xFC);
}

TEST(WFrameTest, LengthIsCutTo512AndMissingDataIsZero)
{
    Bytes frame(W_MAX_FRAME, 0xEE);
    const Bytes data(600, 0x11);
    EXPECT_EQ(BuildWFrame(frame, W_CMD_WRITE, 0, 600, data), 16 + 512);
    EXPECT_EQ(ReadWFrame(frame)->length, 512);

    // The buffer still holds 0x11 from the 512-byte build, so the zeros at 15 and 16 must come
    // from this call.
    const Bytes shortData = {7};
    ASSERT_EQ(BuildWFrame(frame, W_CMD_WRITE, 0, 3, shortData), 19);
    EXPECT_EQ(frame[14], 7);
    EXPECT_EQ(frame[15], 0);
    EXPECT_EQ(frame[16], 0);
}

TEST(WFrameTest, BuildRefusesAFrameBufferTooSmall)
{
    // One byte short of the 16 + 2 needed.
    Bytes frame(17);
    const Bytes data = {1, 2};
    EXPECT_EQ(BuildWFrame(frame, W_CMD_WRITE, 0, 2, data), 0);
}

TEST(WFrameTest, ReadsFieldsOnlyWhenTheDataIsThere)
{
    const Bytes frame = build(0x7020 | W_OPTION_REPLY << 16, 0x0102, {9, 8, 7});
    const auto fields = ReadWFrame(frame);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->kind(), W_KIND_REPLY);
    EXPECT_EQ(fields->checkKind(), W_CHECK_CRC);
    EXPECT_EQ(fields->command, 0x7020);
    EXPECT_EQ(fields->address, 0x0102);
    EXPECT_EQ(Bytes(fields->data.begin(), fields->data.end()), (Bytes{9, 8, 7}));

    // The data ends at byte 17, so 16 bytes cut off its last byte, and 10 bytes stop before the
    // length field.
    EXPECT_FALSE(ReadWFrame(std::span(frame).first(16)));
    EXPECT_FALSE(ReadWFrame(std::span(frame).first(10)));
}

} // namespace
