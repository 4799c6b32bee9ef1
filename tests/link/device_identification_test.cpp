/*
 * Checks how replies to an identify request become a UnitIdentification, which holds the device
 * type, hardware code, frame size and display name. IGN replies are frames of fixed size with the
 * type at a place that depends on the protocol; W replies are a name ended by a NUL and up to
 * three numbers. The cases cover good replies of both kinds, short or foreign ones, the table of
 * known types, and names too long for the display.
 */
#include "link/device_identification.h"

#include "link/device_types.h"
#include "link/protocol_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a frame of the protocol's full size that is zero except for the reply code 0xB0 and the
// given position and value pairs.
Bytes ignIdentReply(int protocol, std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    Bytes frame(static_cast<std::size_t>(IgnFrameSize(protocol)), 0);
    frame[0] = 0xB0;
    for (const auto& [at, value] : bytes) {
        frame[static_cast<std::size_t>(at)] = value;
    }
    return frame;
}

struct IgnIdentCase {
    int protocol;
    Bytes frame;
    int type;
    int frameSize;
    const char* name;
};

TEST(DeviceIdentificationTest, DecodesIgnIdentifyReplies)
{
    // In the smaller frames the type is one byte, the last before the check byte; the 7 at
    // position 99 of the IGN100 frame must not count. IGN300 has it in bytes 2 and 3, high byte
    // first: 0x012C is 300.
    const IgnIdentCase cases[] = {
        {PROTOCOL_IGN150, ignIdentReply(PROTOCOL_IGN150, {{150, 96}}), 96, 152, "VEXA4 v96"},
        {PROTOCOL_IGN150, ignIdentReply(PROTOCOL_IGN150, {{150, 123}}), 123, 152, "Korvelan 123"},
        {PROTOCOL_IGN50, ignIdentReply(PROTOCOL_IGN50, {{50, 97}}), 97, 52, "VEXA4 Scooter v97"},
        {PROTOCOL_IGN100, ignIdentReply(PROTOCOL_IGN100, {{99, 7}, {100, 80}}), 80, 102,
         "VEXA3 v80"},
        {PROTOCOL_IGN300, ignIdentReply(PROTOCOL_IGN300, {{2, 0x01}, {3, 0x2C}}), 300, 302,
         "Ignition Tester T1 v300"},
    };
    for (const IgnIdentCase& c : cases) {
        SCOPED_TRACE(c.name);
        UnitIdentification unit;
        ASSERT_TRUE(DecodeIgnIdent(c.protocol, c.frame, unit));
        EXPECT_EQ(unit.deviceType, c.type);
        EXPECT_EQ(unit.maxFrameSize, c.frameSize);
        EXPECT_EQ(unit.displayName, c.name);
        EXPECT_EQ(unit.hardwareCode, -1);
        // Two bytes of each IGN frame are not data, so a frame of 152 carries 150.
        EXPECT_EQ(unit.dataBytesPerFrame(), c.frameSize - 2);
    }
}

TEST(DeviceIdentificationTest, IgnoresFramesThatAreNotIdentifyReplies)
{
    UnitIdentification unit;
    unit.displayName = "before";
    Bytes notB0 = ignIdentReply(PROTOCOL_IGN150, {{150, 96}});
    notB0[0] = 0xB1;
    EXPECT_FALSE(DecodeIgnIdent(PROTOCOL_IGN150, notB0, unit));
    const Bytes cut = ignIdentReply(PROTOCOL_IGN50, {});
    // An IGN50 frame has 52 bytes where IGN150 needs 152, so it is refused. A refused frame leaves
    // the unit as it was.
    EXPECT_FALSE(DecodeIgnIdent(PROTOCOL_IGN150, cut, unit));
    EXPECT_FALSE(DecodeIgnIdent(PROTOCOL_IGN150, {}, unit));
    EXPECT_EQ(unit.displayName, "before");
    EXPECT_EQ(unit.deviceType, -1);
}

TEST(DeviceIdentificationTest, AnIdentifyReplyOfAnotherProtocolNamesAnUnknownUnit)
{
    UnitIdentification unit;
    unit.deviceType = 5;
    // The answer is false here as well, yet the unit is rewritten: the old type 5 goes, and the
    // frame size comes from the 52 bytes received.
    EXPECT_FALSE(DecodeIgnIdent(PROTOCOL_WCOM, ignIdentReply(PROTOCOL_IGN50, {}), unit));
    EXPECT_EQ(unit.deviceType, -1);
    EXPECT_EQ(unit.maxFrameSize, 52);
    EXPECT_EQ(unit.displayName, "Korvelan (unknown)");
}

TEST(DeviceIdentificationTest, TypeTableRisesAndKnowsOurUnit)
{
    const auto table = DeviceTypeTable();
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const auto& a, const auto& b) { return a.code < b.code; }));
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [](const auto& row) { return row.code == OWN_DEVICE_TYPE; }));
}

struct WIdentCase {
    const char* what;
    Bytes data;
    int maxFrameSize;
    int hardware;
    int type;
    const char* name;
};

TEST(DeviceIdentificationTest, DecodesWIdentifyReplies)
{
    // After the NUL come frame size, hardware code and type, two bytes each with the low byte
    // first: 0x04, 0x01 is 0x104. A missing size, or one of 16 that the overhead uses up, gives
    // 48, and 0xFFFF is held to 528. A missing code or type stays -1, which the name shows as
    // ffffffff for the hardware.
    const WIdentCase cases[] = {
        {"name and frame size",
         {'A', 'B', 'C', 0, 0x00, 0x02},
         512,
         -1,
         -1,
         "ABC v-1 (hw:ffffffff)"},
        {"all three fields",
         {'V', 'X', 0, 0x30, 0x00, 0x04, 0x01, 0x60, 0x00},
         48,
         0x104,
         96,
         "VX v96 (hw:104)"},
        {"half a field is not taken",
         {'V', 'X', 0, 0x40, 0x00, 0x04},
         64,
         -1,
         -1,
         "VX v-1 (hw:ffffffff)"},
        {"no NUL leaves no fields",
         {'N', 'O', 'N', 'U', 'L'},
         48,
         -1,
         -1,
         "NONUL v-1 (hw:ffffffff)"},
        {"frame size without room for data",
         {'A', 0, 0x10, 0x00},
         48,
         -1,
         -1,
         "A v-1 (hw:ffffffff)"},
        {"frame size above what we build",
         {'A', 0, 0xFF, 0xFF},
         528,
         -1,
         -1,
         "A v-1 (hw:ffffffff)"},
        {"nothing", {}, 48, -1, -1, " v-1 (hw:ffffffff)"},
    };
    for (const WIdentCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitIdentification unit = DecodeWIdentReply(c.data);
        EXPECT_EQ(unit.maxFrameSize, c.maxFrameSize);
        EXPECT_EQ(unit.hardwareCode, c.hardware);
        EXPECT_EQ(unit.deviceType, c.type);
        EXPECT_EQ(unit.overhead, 16);
        EXPECT_EQ(unit.displayName, c.name);
    }
}

TEST(DeviceIdentificationTest, LongNamesAreCutToTheDisplayField)
{
    Bytes data(40, 'n');
    data.push_back(0);
    const UnitIdentification unit = DecodeWIdentReply(data);
    EXPECT_EQ(unit.displayName.size(), DISPLAY_NAME_MAX);
    EXPECT_EQ(unit.displayName, std::string(31, 'n'));

    Bytes typed = {'A', 0, 0x30, 0x00, 0x04, 0x01, 0x60, 0x00};
    typed.insert(typed.begin(), 25, 'x');
    // The 26 letters and " v96 " fill the 31 characters exactly, so the hardware part is cut off.
    EXPECT_EQ(DecodeWIdentReply(typed).displayName, std::string(25, 'x') + "A v96 ");
}

} // namespace
