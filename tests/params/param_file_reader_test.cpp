/*
 * Checks how the text of a parameter file turns into a ParamImage. Most tests build a short text
 * from the header key, a version and a few records, pass it through Parse to ParseParamText, and
 * look at image addresses, status, version and messages. The version decides the path: 96 is read
 * as it stands, older numbers start from the defaults and may have maps to widen, other families
 * need service mode, and unknown numbers are refused. Round trips with WriteParamFile, files that
 * cannot be read and a long run of mutated texts complete the checks.
 */
#include "params/param_file_reader.h"

#include "common/message_ids.h"
#include "param_file_fixture.h"
#include "params/param_file_writer.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <sys/stat.h>
#include <utility>

namespace {

using Messages = std::vector<int>;

// Messages reach the result when they are asked for; with SILENT the list stays empty, while
// status and image come out the same.
const ParamFileReadOptions SILENT{};
const ParamFileReadOptions WITH_MESSAGES{.messages = true};

// The image bytes that the file carries, as address ranges [first, last].
std::bitset<RS_LEN_EXE> WrittenBytes()
{
    // Word n occupies bytes 2n and 2n + 1, so w61..w65 are bytes 122 to 131. Byte 195 is not
    // listed: reading a file changes it without copying it from the source, and the round-trip
    // test handles it separately.
    const std::pair<int, int> ranges[] = {
        {0, 79},    // w0..w39: sensors, map load axes, on/off load thresholds
        {88, 103},  // w44..w51: PWM load axes
        {122, 131}, // w61..w65: proprietary values
        {140, 140}, {142, 165}, {167, 167}, {172, 173}, {175, 186},  {189, 190}, {196, 196},
        {203, 211}, {214, 215}, {218, 223}, {230, 231}, {234, 235},  {238, 239}, {242, 243},
        {246, 251}, {258, 269}, {282, 329}, {378, 383}, {555, 1049},
    };
    std::bitset<RS_LEN_EXE> written;
    for (const auto& [first, last] : ranges) {
        for (int a = first; a <= last; ++a) {
            written.set(a);
        }
    }
    return written;
}

ParamImage RandomImage(std::mt19937& random)
{
    // The standard does not allow 8-bit types for this distribution, hence the int and the cast
    // below.
    std::uniform_int_distribution<int> byte(0, 255);
    ParamImage image;
    for (auto& b : image.bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return image;
}

// A random image that a file can carry unchanged: the reader clamps advance
// cells, keeps four grid bits, turns mode 3 into 255, input function 4 into
// 3 and bike 22 into 255.
ParamImage RandomFileImage(std::mt19937& random)
{
    ParamImage image = RandomImage(random);
    // Each of the two advance maps has 150 cells. The limits 70 and 160 are -30 and +60 with the
    // 100 that storage adds.
    for (int base : {600, 900}) {
        for (int i = 0; i < 150; ++i) {
            image.Adrb(base + i) = std::clamp<std::uint8_t>(image.Adrb(base + i), 70, 160);
        }
    }
    for (int a = 246; a <= 251; ++a) {
        image.Adrb(a) &= 0x0F;
    }
    // 214 and 215 hold output modes, 189 and 190 input functions, and 140 the bike code. The same
    // three values are replaced at all five addresses, though each matters for one kind of field;
    // 1 passes through the reader unchanged in all of them.
    for (int a : {214, 215, 189, 190, 140}) {
        if (image.Adrb(a) == 3 || image.Adrb(a) == 4 || image.Adrb(a) == 22) {
            image.Adrb(a) = 1;
        }
    }
    return image;
}

ParamFileReadResult Parse(ParamState& state, const std::string& text,
                          const ParamFileReadOptions& options = SILENT)
{
    return ParseParamText(state, text, options);
}

TEST(ParamFileReader, WrittenFileReadsBackEveryWrittenFieldAndLeavesTheRest)
{
    const std::bitset<RS_LEN_EXE> written = WrittenBytes();
    std::mt19937 random(4);
    for (int round = 0; round < 20; ++round) {
        const ParamImage source = RandomFileImage(random);
        ParamState state;
        // The target starts with different random bytes, so a byte the reader must leave alone can
        // be told from one it copied.
        state.image = RandomImage(random);
        ParamImage expected = state.image;
        for (int a = 0; a < RS_LEN_EXE; ++a) {
            if (written.test(a)) {
                expected.bytes[a] = source.bytes[a];
            }
        }
        expected.Adrb(195) = 0; // the INPUT record clears the inversion bits

        const auto result = Parse(state, WriteParamFile(source, GoldenContext()));

        EXPECT_TRUE(result.accepted());
        EXPECT_EQ(result.version, 96);
        EXPECT_TRUE(result.bikeRecordSeen);
        EXPECT_TRUE(result.messages.empty());
        for (int a = 0; a < RS_LEN_EXE; ++a) {
            ASSERT_EQ(state.image.bytes[a], expected.bytes[a])
                << "round " << round << " byte " << a;
        }
    }
}

TEST(ParamFileReader, LfAndCrLfFilesReadTheSame)
{
    // The stored file has CR LF line ends; dropping each CR gives the LF variant.
    const std::string crlf = GoldenDefaultsFile();
    std::string lf;
    for (char c : crlf) {
        if (c != '\r') {
            lf.push_back(c);
        }
    }
    ParamState fromCrLf;
    ParamState fromLf;
    EXPECT_TRUE(Parse(fromCrLf, crlf).accepted());
    EXPECT_TRUE(Parse(fromLf, lf).accepted());
    EXPECT_EQ(fromCrLf.image, fromLf.image);
    // Two equal results could both be wrong, so one of them is also compared with the image behind
    // the file, limited to the bytes a file carries.
    const ParamImage defaults = DefaultsOfBike20().image;
    const auto written = WrittenBytes();
    for (int a = 0; a < RS_LEN_EXE; ++a) {
        if (written.test(a)) {
            ASSERT_EQ(fromCrLf.image.bytes[a], defaults.bytes[a]) << "byte " << a;
        }
    }
}

TEST(ParamFileReader, HeaderKeyMustStandAsAWord)
{
    struct Case {
        std::string text;
        ParamFileStatus status;
    };
    // A space or LF directly behind the key ends it; a CR, a digit or the end of the text does
    // not. Words before the key are passed over. A proper key without a number behind it gives
    // UnknownVersion rather than NoKey.
    const Case cases[] = {
        {"KORVELAN_KEY\n96 LIMITER 120 ", ParamFileStatus::Accepted},
        {"junk words KORVELAN_KEY 96 LIMITER 120 ", ParamFileStatus::Accepted},
        {"KORVELAN_KEY\r\n96 LIMITER 120 ", ParamFileStatus::NoKey},
        {"KORVELAN_KEY96 LIMITER 120 ", ParamFileStatus::NoKey},
        {"LIMITER 120 KORVELAN_KEY", ParamFileStatus::NoKey}, // no delimiter behind it
        {"", ParamFileStatus::NoKey},
        {"KORVELAN_KEY ", ParamFileStatus::UnknownVersion}, // no version number
    };
    for (const Case& c : cases) {
        ParamState state;
        const auto result = Parse(state, c.text);
        EXPECT_EQ(result.status, c.status) << c.text;
        // The limiter of a fresh image is 0, so 0 here shows that the record was not stored.
        EXPECT_EQ(state.image.Adrb(172), c.status == ParamFileStatus::Accepted ? 120 : 0) << c.text;
        EXPECT_EQ(result.version, c.status == ParamFileStatus::Accepted ? 96 : 0) << c.text;
    }
}

TEST(ParamFileReader, RecordValues)
{
    struct Case {
        std::string record;
        int address;
        int stored;
    };
    // Numbers follow the C prefixes: 010 is octal and gives 8, 08 stops before the 8 and gives 0.
    // Letters around digits are dropped. A limiter of 300 does not fit a byte and gives 0, not the
    // wrapped 44. Scaled values are cut, not rounded: 2599 / 100 gives 25. Fields with an offset
    // add 100, so -60 is stored as 40; an advance of -101 gives -1, which must become 70 and not
    // 255, since that would be clamped to 160.
    const Case cases[] = {
        {"LIMITER 010", 172, 8},
        {"LIMITER 08", 172, 0},
        {"LIMITER x12y", 172, 12},
        {"LIMITER - 7", 172, 99}, // "-" is no number; 7 is a stray number
        {"LIMITER 300", 172, 0},
        {"LIMITER", 172, 99},
        {"LIMITER\r\n120", 172, 120},
        {"BIKE 22", 140, 255},
        {"BIKE 300", 140, 0},
        {"RPM 255 -60", 152, 255},
        {"RPM 255 -60", 153, 40},
        {"CORR_ADVANCE -30", 208, 70},
        {"START_LIM_DELAY 2599", 175, 25},
        {"SERRVO_MISC_HO 250", 383, 50},
        {"TPS_MAPA 7", 204, 1},
        {"TPS_MAPA 7", 186, 1},
        {"ADVANCE_MISC 1 12 -5 5", 205, 1},
        {"ADVANCE_MISC 1 12 -5 5", 209, 105},
        {"POWER_OUT1 3", 214, 255},
        {"PILOT_LIGHT 9500 1", 221, 95},
        {"ADVANCE -101", 600, 70}, // clamped into the advance range, not wrapped to +60
        {"ADVANCE 200", 600, 160},
        {"ADVANCE 0", 600, 100},
        {"INPUT 0 0 4 1 0", 189, 3},
        {"INPUT 0 0 4 1 0", 195, 1},
        {"INPUT1 4 1", 195, 1},
        {"INPUT2 4 1", 195, 0x82},
    };
    for (const Case& c : cases) {
        ParamState state;
        // 99 tells a limiter that was kept from one stored as 0. Bit 0x80 in byte 195 shows what
        // each record clears: INPUT and INPUT1 leave 1, so the old bit is gone, while INPUT2 gives
        // 0x82 and keeps it.
        state.image.Adrb(172) = 99;
        state.image.Adrb(195) = 0x80;
        Parse(state, "KORVELAN_KEY 96\r\n" + c.record + "\r\n");
        EXPECT_EQ(state.image.Adrb(c.address), c.stored) << c.record;
    }
}

// Keys that older files and other writers use beside the current ones.
TEST(ParamFileReader, KeyAliasesAndRetiredKeys)
{
    struct Case {
        std::string record;
        int address; // byte address, or word index when word is set
        int stored;
        bool word = false;
    };
    // For long records the address checked is that of the last number: ten IAP points fill words 6
    // to 15, and fifteen rpm points fill bytes 570 to 584 for map 1 or 585 to 599 for map 2. The
    // rows with RETARD behind an output 3 or 4 key show that the numbers of such a key are skipped
    // and reading resumes at the next key.
    const Case cases[] = {
        {"PICKUP_POLARITY 1 1", 143, 1},
        {"INV_PICKUP 1 1", 142, 1},
        {"SPEC_START 1", 148, 1},
        {"SPECDWELL_START 1", 149, 1},
        {"EXCITATION 2", 179, 2},
        {"INPUT_NEUTRAL_SS 1", 196, 1},
        {"SENSOR_TPS_IAP 2", 186, 2},
        {"SENSOR_TPS 650 3800", 1, 3800, true},
        {"SENSOR_IAP 50 2000 100 3500", 4, 100, true},
        {"ADV_MAPA 1", 204, 1},
        {"IAP 10 20 30 40 50 60 70 80 90 99", 15, 99, true},
        {"ADVANCE_RPM1 1000 2000 3000 4000 5000 6000 7000 8000 9000 10000 11000 12000 13000 "
         "14000 15000",
         584, 150},
        {"ADVANCE1 5", 600, 105},
        {"ADVANCE_RPM2 1000 2000 3000 4000 5000 6000 7000 8000 9000 10000 11000 12000 13000 "
         "14000 15500\nADVANCE2", // map 2 read: no copy of map 1 over it
         599, 155},
        {"SERRVO_MISC 1 1 2 100", 379, 1},
        {"SERRVO_MISC 1 1 2 100", 380, 2},
        {"SERRVO_MISC 1 1 2 100", 382, 20},
        {"SERVO_MAPA 2", 380, 2},
        {"SERVO_MV 2000", 750, 100}, // the current layout: 150 cells in 20 mV steps
        {"POWER_OUT3_SP_PWM 50", 240, 50},
        {"POWER_OUT4_SPWM_FR 7", 237, 7},
        {"POWER_OUT3_SPULSE 100", 244, 20},
        {"POWER_OUT3 1 2 3\nRETARD 7", 178, 7}, // outputs 3 and 4 read nothing
        {"POWER_OUT4_PWM 1 2 3\nRETARD 7", 214, 0},
    };
    for (const Case& c : cases) {
        ParamState state;
        Parse(state, "KORVELAN_KEY 96\r\n" + c.record + "\r\n");
        const int value = c.word ? state.image.Adrw(c.address) : state.image.Adrb(c.address);
        EXPECT_EQ(value, c.stored) << c.record;
    }
}

TEST(ParamFileReader, ALastKeyWithoutADelimiterIsNotSeen)
{
    ParamState state;
    // A key counts once a delimiter follows it, even when no values come after. Both calls can
    // share one state because bikeRecordSeen belongs to the result of a single call.
    EXPECT_FALSE(Parse(state, "KORVELAN_KEY 96 RETARD 7 BIKE").bikeRecordSeen);
    EXPECT_TRUE(Parse(state, "KORVELAN_KEY 96 RETARD 7 BIKE\n").bikeRecordSeen);
}

TEST(ParamFileReader, WordFieldsWrapToSixteenBits)
{
    ParamState state;
    // 70000 - 65536 = 4464, and -1 becomes 65535. Word fields therefore wrap, whereas the limiter
    // byte stores 0 for a number that is too large.
    Parse(state, "KORVELAN_KEY 96 TPS 70000 -1 PROPRIETARY -32768 32767 -1 0 1 ");
    EXPECT_EQ(state.image.Adrw(0), 4464);
    EXPECT_EQ(state.image.Adrw(1), 65535);
    EXPECT_EQ(state.image.AdrwSigned(61), -32768);
    EXPECT_EQ(state.image.AdrwSigned(63), -1);
}

TEST(ParamFileReader, BikeRecordChannelLines)
{
    // Behind the bike code come trigger type, lobe count and channel count, then a start line and
    // an end line for each of the four channels. Starts are stored from byte 158 and ends from
    // byte 162, so the first two lines go to 158 and 162 and the third to 159. After the blank
    // line, 2 goes to byte 150 and the first 30 to byte 151.
    ParamState state;
    const auto result =
        Parse(state, "KORVELAN_KEY 96\nBIKE 39\n 14 116 4\n 70 1 0\n 77 1 1\n"
                     " 1 0 1\n 2 0 0\n 3 0 0\n 4 0 0\n 5 0 0\n 6 0 0\n\n 2 30 30 30 30\n"
                     "LIMITER 120\n");
    EXPECT_TRUE(result.bikeRecordSeen);
    EXPECT_EQ(state.image.Adrb(154), 14);
    // 70 is 0x46, and adding 0x80 gives 0xC6. The 77 below is 0x4D and contains bit 0x40 by
    // itself.
    EXPECT_EQ(state.image.Adrb(158), 0xC6); // lobe 70, second edge
    EXPECT_EQ(state.image.Adrb(162), 0xCD); // lobe 77: no pick-up 2 with trigger type 14
    EXPECT_EQ(state.image.Adrb(159), 0x01);
    EXPECT_EQ(state.image.Adrb(150), 2);
    EXPECT_EQ(state.image.Adrb(151), 30);
    EXPECT_EQ(state.image.Adrb(172), 120); // the three further copies were skipped
}

TEST(ParamFileReader, Version96WithOnlyALimiterChangesTheLimiterAndCopiesMap1)
{
    ParamState state = DefaultsOfBike20();
    // Byte 905 is a cell of map 2 and byte 590 a point of its rpm axis. The file has no record for
    // map 2, so these two, word 20 and byte 207 are overwritten from map 1. In the defaults both
    // maps agree, which is why the expected image is the defaults with a new limiter.
    state.image.Adrb(905) = 150;
    state.image.Adrb(590) = 200;
    state.image.setAdrw(20, 500);
    state.image.Adrb(207) = 3;
    ParamImage expected = DefaultsOfBike20().image;
    expected.Adrb(172) = 120;

    // The words behind the version are ignored. The 120 at the very end is read without a
    // delimiter, although a key in that place would not be.
    const auto result = Parse(state, "KORVELAN_KEY 96 VEXA4/VEXA4\r\nLIMITER 120", WITH_MESSAGES);

    EXPECT_TRUE(result.accepted());
    EXPECT_FALSE(result.bikeRecordSeen);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(state.image, expected);
}

// A set that differs from the defaults in fields that the conversion resets.
ParamState ChangedBike20()
{
    ParamState state = DefaultsOfBike20();
    state.image.Adrb(178) = 30;   // retard
    state.image.Adrb(167) = 50;   // delayed-start percentage
    state.image.Adrb(214) = 0;    // output 1 off
    state.image.Adrb(144) = 1;    // pick-ups interchanged
    state.image.Adrb(383) = 40;   // servo off position
    state.image.Adrb(158) = 0x05; // channel 1 start
    state.image.Adrb(300) = 77;   // a PWM cell
    state.image.Adrb(141) = 9;    // reserved
    return state;
}

TEST(ParamFileReader, OlderVersionStartsFromTheDefaultsAndPreset)
{
    for (const auto& options : {SILENT, WITH_MESSAGES}) {
        // The text names no bike, so code 20 already in the image selects the preset. The changes
        // are undone, for example channel 1 start goes from 0x05 back to 0x41, but reserved byte
        // 141 belongs to no field and keeps its 9.
        ParamState state = ChangedBike20();
        const auto result = Parse(state, "KORVELAN_KEY 75\nLIMITER 120\n", options);
        EXPECT_TRUE(result.accepted());
        EXPECT_EQ(result.version, 75);
        EXPECT_EQ(result.messages, options.messages ? Messages{MSG_OLDER_IGN_VERSION} : Messages{});
        const ParamImage& image = state.image;
        EXPECT_EQ(image.Adrb(172), 120);
        EXPECT_EQ(image.Adrb(178), 6);
        EXPECT_EQ(image.Adrb(167), 0);
        EXPECT_EQ(image.Adrb(214), 1);
        EXPECT_EQ(image.Adrb(144), 0);
        EXPECT_EQ(image.Adrb(383), 0);
        EXPECT_EQ(image.Adrb(158), 0x41);
        EXPECT_EQ(image.Adrb(300), 0);
        EXPECT_EQ(image.Adrb(141), 9);
    }
}

TEST(ParamFileReader, UnknownVersionChangesNothing)
{
    struct Case {
        int version;
        bool serviceMode;
    };
    // 97 and 99 are refused even in service mode. 98, 104, 106 and 108 belong to other families
    // and are refused here because service mode is off.
    const Case cases[] = {{97, false}, {97, true},   {0, false},   {99, true},  {95, false},
                          {98, false}, {104, false}, {106, false}, {108, false}};
    for (const Case& c : cases) {
        for (const auto& messages : {false, true}) {
            ParamState state = ChangedBike20();
            const ParamFileReadOptions options{.messages = messages, .serviceMode = c.serviceMode};
            const auto result = Parse(
                state, "KORVELAN_KEY " + std::to_string(c.version) + "\nLIMITER 120\n", options);
            EXPECT_EQ(result.status, ParamFileStatus::UnknownVersion) << c.version;
            // A refused file reports version 0, whatever number its header held.
            EXPECT_EQ(result.version, 0);
            EXPECT_EQ(result.messages, messages ? Messages{MSG_UNMATCHED_IGN_VERSION} : Messages{})
                << c.version;
            EXPECT_EQ(state.image, ChangedBike20().image) << c.version;
        }
    }
}

TEST(ParamFileReader, OtherFamilyVersion106InServiceMode)
{
    ParamState state = ChangedBike20();
    // With one channel the BIKE record has a single start line and a single end line; the 7 and 11
    // behind them go to bytes 150 and 151. This family orders and scales its values differently:
    // LIMITER gives 90 for byte 173, 500 / 100 = 5 for byte 175 and 120 for byte 172, CLUTCH gives
    // 300 / 10 = 30 and CLUTCH_TIME gives 200 / 5 = 40.
    const auto result = Parse(state,
                              "KORVELAN_KEY 106\n"
                              "BIKE 20 1 5 1\n 3 1 0\n 4 1 0\n 7 11 0\n"
                              "LIMITER 1 90 500 2 120\n"
                              "START_LIM 50\n"
                              "CLUTCH 1 2 300 4 5\n"
                              "CLUTCH_TIME 200 1 1 1 1 1\n",
                              {.messages = true, .serviceMode = true});
    EXPECT_TRUE(result.accepted());
    EXPECT_EQ(result.version, 106);
    EXPECT_EQ(result.messages, Messages{MSG_CROSS_TRANSFORMATION});
    const ParamImage& image = state.image;
    EXPECT_EQ(image.Adrb(156), 1);
    // The 1 behind the lobe number sets bit 0x40 here, so 3 becomes 0x43. In the version 96 record
    // above, with trigger type 14, the number in that place sets 0x80.
    EXPECT_EQ(image.Adrb(158), 0x43);
    EXPECT_EQ(image.Adrb(162), 0x44);
    EXPECT_EQ(image.Adrb(159), 0x43); // channel 2 keeps the preset's set-up
    EXPECT_EQ(image.Adrb(150), 7);
    EXPECT_EQ(image.Adrb(151), 11);
    EXPECT_EQ(image.Adrb(173), 90); // START_LIM is no key of this version
    EXPECT_EQ(image.Adrb(175), 5);
    EXPECT_EQ(image.Adrb(172), 120);
    EXPECT_EQ(image.Adrb(176), 30);
    EXPECT_EQ(image.Adrb(177), 40);
}

TEST(ParamFileReader, OtherFamiliesReadTheirChannelCount)
{
    // Each pair is a version and the number of channels its records fill. The text has lines for
    // four channels in every case, so a two-channel version has to pass over the rest and still
    // find DUR_DISCHARG behind them.
    const std::pair<int, int> versions[] = {{98, 4}, {104, 4}, {105, 2}, {107, 2}, {108, 4}};
    for (const auto& [version, channels] : versions) {
        ParamState state = ChangedBike20();
        std::string text = "KORVELAN_KEY " + std::to_string(version) + "\nBIKE 20 1 5 4\n";
        for (int i = 0; i < 4; ++i) {
            text += " 9 0 0\n 9 0 0\n";
        }
        text += " 3 11 11 11 11\nDUR_DISCHARG 25\n";
        Parse(state, text, {.serviceMode = true});
        EXPECT_EQ(state.image.Adrb(159), 9) << version;
        // Channel 4 keeps what it had before the file.
        EXPECT_EQ(state.image.Adrb(161), channels == 4 ? 9 : 1) << version;
        EXPECT_EQ(state.image.Adrb(184), 25) << version;
    }
}

TEST(ParamFileReader, OlderTenColumnMapsAreWidened)
{
    std::string text =
        "KORVELAN_KEY 54\nRPM_ADV 1500 2000 2500 3000 3500 4000 5000 6000 7000 8000\n"
        "ADVANCE";
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < 10; ++c) {
            // Row r runs from r to r + 9, so the last column of row 9 is 18 and is stored as 118.
            text += " " + std::to_string(row + c);
        }
        text += "\n";
    }
    text += "SERVO_RPM 1000 2000 3000 4000 5000 6000 7000 8000 9000 25300\n"
            "SERVO_MV 100 200 300 400 500 600 700 800 900 1000\n";
    ParamState state = ChangedBike20();
    // Byte 380 starts at 2 so that its reset to 0 is visible at the end. This version gives the
    // servo as one row of ten values instead of a full map.
    state.image.Adrb(380) = 2;
    Parse(state, text);
    const ParamImage& image = state.image;

    // The file ends at 8000 rpm, stored as 80. The five added points go on in steps of 1000 rpm,
    // up to 130.
    const int rpm[] = {15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130};
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(image.Adrb(570 + c), rpm[c]) << c;
        EXPECT_EQ(image.Adrb(585 + c), rpm[c]) << c; // map 2 is map 1
    }
    EXPECT_EQ(image.Adrb(206), 15);
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < 15; ++c) {
            // Added columns repeat the tenth value of their row, hence min(c, 9).
            ASSERT_EQ(image.Adrb(600 + 15 * row + c), 100 + row + std::min(c, 9)) << row << c;
        }
    }
    // The added servo points climb by one from the tenth and stop at the byte's top.
    const int servoRpm[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 253, 254, 255, 255, 255, 255};
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(image.Adrb(555 + c), servoRpm[c]) << c;
    }
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < 15; ++c) {
            // The single servo row is copied to all ten rows. 100 mV / 20 gives 5, and the tenth
            // value, 1000 mV, gives 50, which also fills the added columns.
            ASSERT_EQ(image.Adrb(750 + 15 * row + c), 5 * (std::min(c, 9) + 1)) << row << c;
        }
    }
    EXPECT_EQ(image.Adrb(380), 0);
}

TEST(ParamFileReader, Version88ServoMapHasTenRowsOfTenColumns)
{
    std::string text = "KORVELAN_KEY 88\nSERVO_MV";
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < 10; ++c) {
            // In steps of 20 mV this value is stored as row + c, so a swapped row and column count
            // would shift the cells.
            text += " " + std::to_string(20 * (row + c));
        }
        text += "\n";
    }
    ParamState state = ChangedBike20();
    state.image.Adrb(380) = 2;
    Parse(state, text);
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < 15; ++c) {
            ASSERT_EQ(state.image.Adrb(750 + 15 * row + c), row + std::min(c, 9)) << row << c;
        }
    }
    // Unlike the single row of version 54, a full map leaves byte 380 as it was.
    EXPECT_EQ(state.image.Adrb(380), 2);
}

TEST(ParamFileReader, ReadParamFileHonoursTheSizeLimit)
{
    ParamFileTempFolder folder;
    std::string text = "KORVELAN_KEY 96 LIMITER 120 ";
    // Spaces fill the text to exactly the limit, which is still accepted. One byte more gives
    // TooLarge, with the image unchanged and no message even though messages are asked for.
    text.resize(PARAM_FILE_MAX_SIZE, ' ');
    WriteWholeFile(folder.path() / "limit.ign", text);
    WriteWholeFile(folder.path() / "over.ign", text + " ");

    ParamState state;
    EXPECT_TRUE(ReadParamFile(state, folder.path() / "limit.ign", SILENT).accepted());
    EXPECT_EQ(state.image.Adrb(172), 120);

    ParamState untouched;
    const auto over = ReadParamFile(untouched, folder.path() / "over.ign", WITH_MESSAGES);
    EXPECT_EQ(over.status, ParamFileStatus::TooLarge);
    EXPECT_TRUE(over.messages.empty());
    EXPECT_EQ(untouched.image, ParamImage{});
}

TEST(ParamFileReader, UnreadableFileChangesNothing)
{
    ParamFileTempFolder folder;
    const auto pipe = folder.path() / "pipe.ign";
    // A missing path, a folder and a pipe must all end as Unreadable, without a message and with
    // the image unchanged.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe without a writer would keep a plain open waiting for ever.
    for (const auto& path : {folder.path() / "missing.ign", folder.path(), pipe}) {
        ParamState state;
        const auto result = ReadParamFile(state, path, WITH_MESSAGES);
        EXPECT_EQ(result.status, ParamFileStatus::Unreadable) << path;
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(state.image, ParamImage{});
    }
}

TEST(ParamFileReader, ReadParamFileReadsTheGoldenFile)
{
    ParamFileTempFolder folder;
    WriteWholeFile(folder.path() / "data.ign", GoldenDefaultsFile());
    // Reading starts from a cleared image, so a carried value that differs from zero and was not
    // read would show up when the file is written again. GoldenContext supplies the header texts
    // that the image does not hold.
    ParamState state;
    const auto result = ReadParamFile(state, folder.path() / "data.ign", WITH_MESSAGES);
    EXPECT_TRUE(result.accepted());
    EXPECT_EQ(WriteParamFile(state.image, GoldenContext()), GoldenDefaultsFile());
}

// Mutated copies of a real file: cut, overwritten, stuffed with long words,
// long digit runs and binary junk, with every version class in the header.
TEST(ParamFileReader, MutatedFilesAreReadSafely)
{
    const std::string golden = GoldenDefaultsFile();
    // The list covers older, other-family and unknown versions, a "-" that is no number, and a
    // number too large for 32 bits.
    const std::string versions[] = {"54",  "75",  "80",  "88", "98", "104", "105",
                                    "106", "107", "108", "97", "0",  "-",   "99999999999999"};
    // The zero byte is built with a count because a std::string made from a plain literal ends at
    // the first zero and would be empty.
    const std::string insertions[] = {std::string(400, '9'),
                                      std::string(300, 'K'),
                                      "-",
                                      "--",
                                      "\r",
                                      "\n",
                                      std::string(1, '\0'),
                                      "BIKE",
                                      "ADVANCE",
                                      "SERVO_MV",
                                      "POWER_OUT1",
                                      "INPUT1",
                                      "\xff\xfe",
                                      "0x",
                                      "-0"};
    // The fixed seed repeats the same texts on each run, so the round number in a failure leads
    // back to the text.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text = golden;
        if (round % 3 == 0) {
            const std::size_t at = text.find("96");
            text.replace(at, 2, versions[random() % std::size(versions)]);
        }
        const int mutations = 1 + static_cast<int>(random() % 8);
        // The last kind of mutation can cut the text down to nothing. The loop must then stop,
        // since the modulo by text.size() would divide by zero.
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.insert(at, insertions[random() % std::size(insertions)]);
                break;
            case 2:
                // Up to 63 bytes go; erase stops by itself at the end of the text.
                text.erase(at, random() % 64);
                break;
            default:
                text.resize(at);
                break;
            }
        }
        ParamState state = DefaultsOfBike20();
        // Messages follow round % 2 and service mode round % 4, so four rounds in a row go through
        // all four combinations.
        const ParamFileReadOptions options{.messages = round % 2 == 0,
                                           .serviceMode = round % 4 < 2};
        const auto result = ParseParamText(state, text, options);
        ASSERT_LE(result.messages.size(), 1u);
        // Whatever the text holds, advance cells must stay between 70 and 160. The starting
        // defaults lie inside that range, so a cell outside it comes from the reading.
        for (int base : {600, 900}) {
            for (int i = 0; i < 150; ++i) {
                const int cell = state.image.Adrb(base + i);
                ASSERT_TRUE(cell >= 70 && cell <= 160) << "round " << round << " cell " << base + i;
            }
        }
    }
}

} // namespace
