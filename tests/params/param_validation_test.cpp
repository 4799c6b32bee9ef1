/*
 * Checks ValidateParams, which brings a parameter image, the two port settings and the language
 * into their ranges, along with the table clamps, trigger groups and input flags. A typical case
 * starts from the defaults of bike 20, plants raw values outside the range, validates and reads
 * the raw values back. Two broader tests run it on random images and on the presets, to show that
 * a second pass changes nothing and that good defaults are left alone.
 */
#include "params/param_validation.h"

#include "common/language_text.h"
#include "params/param_codes.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "random_image.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace field;

namespace {

std::vector<int> values(const ParamImage& image, const ParamField& f)
{
    std::vector<int> out;
    for (int i = 0; i < f.count; ++i) {
        out.push_back(FieldRaw(image, f, i));
    }
    return out;
}

// v needs at least f.count entries, since it is indexed without a check.
void setValues(ParamImage& image, const ParamField& f, const std::vector<int>& v)
{
    for (int i = 0; i < f.count; ++i) {
        SetFieldRaw(image, f, i, v[static_cast<std::size_t>(i)]);
    }
}

// Returns indexes and not a yes or no, so that a failing comparison names the bytes that changed.
std::vector<int> differingBytes(const ParamImage& a, const ParamImage& b)
{
    std::vector<int> out;
    for (int i = 0; i < RS_LEN_EXE; ++i) {
        if (a.bytes[i] != b.bytes[i]) {
            out.push_back(i);
        }
    }
    return out;
}

std::vector<int> rising(int first, int count)
{
    std::vector<int> out(static_cast<std::size_t>(count));
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Clamps with a language set in the test and restores the program's.
class Validation : public ::testing::Test {
protected:
    // The language index lives outside ParamState, so a new state does not reset it and the next
    // test would inherit it.
    void TearDown() override { SetLanguageIndex(LANGUAGE_ENGLISH); }

    // A sound image, so that a case sees only the clamp it sets up.
    ParamState defaults()
    {
        ParamState state;
        // The bike code has to be in the image before the defaults are set, because they are
        // chosen by it.
        SetFieldRaw(state.image, BikeCode, 0, 20);
        SetDefaultParams(state, PAGE_ALL);
        return state;
    }
};

} // namespace

TEST_F(Validation, RisingTablesArePushedIntoRange)
{
    struct Case {
        const ParamField* axis;
        std::vector<int> given;
        std::vector<int> expected;
    };
    // Each entry must exceed the one before it and leave room for those after it. Fifteen times
    // 250 therefore becomes 236 to 250, and fifteen times 0 becomes 3 to 17. In the last case 40
    // rises to 51, 120 falls to 99 to leave 100 free, and 500 falls to 100.
    const Case cases[] = {
        {&AdvRpmAxis, std::vector<int>(15, 250), rising(236, 15)},
        {&ServoRpmAxis, std::vector<int>(15, 0), rising(3, 15)},
        {&Adv2RpmAxis,
         {3, 3, 3, 100, 90, 80, 200, 200, 201, 202, 203, 204, 205, 206, 255},
         {3, 4, 5, 100, 101, 102, 200, 201, 202, 203, 204, 205, 206, 207, 250}},
        {&AdvLoadAxis, std::vector<int>(10, 0), rising(0, 10)},
        {&ServoLoadAxis, std::vector<int>(10, 1000), rising(990, 10)},
        {&PowerOutPwmRpmAxis[1], {0, 0, 0, 0, 0, 0}, {3, 4, 5, 6, 7, 8}},
        {&PowerOutPwmLoadAxis[0], {50, 40, 120, 500}, {50, 51, 99, 100}},
    };
    for (const Case& c : cases) {
        ParamState state = defaults();
        setValues(state.image, *c.axis, c.given);
        ValidateParams(state);
        EXPECT_EQ(values(state.image, *c.axis), c.expected) << c.axis->name;
    }
}

TEST_F(Validation, WordTablesRiseByTheirStep)
{
    ParamImage image;
    // The first word is 16 + 2 = 18. Four words with a step of 50 from a minimum of 100 become
    // 100, 150, 200 and 250.
    LimitWordTable(image, LIMIT_RISING, 16, 2, 100, 400, 4, 50);
    EXPECT_EQ(image.Adrw(18), 100);
    EXPECT_EQ(image.Adrw(21), 250);
    // 60000 would be negative as a signed word and end at the minimum; coming out as 400 shows
    // that the comparison is unsigned.
    image.setAdrw(18, 60000);
    LimitWordTable(image, LIMIT_CONSTANT, 16, 2, 100, 400, 1, 1);
    EXPECT_EQ(image.Adrw(18), 400);
    // Crossed bounds: the maximum wins.
    image.Adrb(300) = 5;
    LimitByteTable(image, LIMIT_CONSTANT, 290, 10, 20, 10, 1);
    EXPECT_EQ(image.Adrb(300), 10);
}

TEST_F(Validation, SingleFieldsAndCells)
{
    ParamState state = defaults();
    ParamImage& image = state.image;
    // The single fields are set outside their ranges and come back at the nearer bound, such as 0
    // channels as 1 and, in the second pass, 9 as 4.
    SetFieldRaw(image, ChannelCount, 0, 0);
    SetFieldRaw(image, DwellMode, 0, 7);
    image.setAdrw(2, 105);
    // Word 4 may not lie below word 2, so 55 is raised to 105. The equal pair of 80 in the second
    // pass stays as it is.
    image.setAdrw(4, 55);
    SetFieldRaw(image, AdvCells, 0, 20);
    SetFieldRaw(image, Adv2Cells, 149, 200);
    SetFieldRaw(image, ServoCells, 3, 251);
    SetFieldRaw(image, AdvColumns, 0, 0);
    SetFieldRaw(image, ServoColumns, 0, 16);
    SetFieldRaw(image, Limiter, 0, 5);
    SetFieldRaw(image, StartLimiter, 0, 255);
    SetFieldRaw(image, BaseAdvance, 0, 41);
    ValidateParams(state);

    EXPECT_EQ(FieldRaw(image, ChannelCount), 1);
    EXPECT_EQ(FieldRaw(image, DwellMode), 3);
    EXPECT_EQ(image.Adrw(4), 105);
    EXPECT_EQ(FieldRaw(image, AdvCells, 0), 70);
    EXPECT_EQ(FieldRaw(image, Adv2Cells, 149), 160);
    EXPECT_EQ(FieldRaw(image, ServoCells, 3), 250);
    EXPECT_EQ(FieldRaw(image, AdvColumns), 1);
    EXPECT_EQ(FieldRaw(image, ServoColumns), 15);
    EXPECT_EQ(FieldRaw(image, Limiter), 10);
    EXPECT_EQ(FieldRaw(image, StartLimiter), 250);
    EXPECT_EQ(FieldRaw(image, BaseAdvance), 40);

    SetFieldRaw(image, ChannelCount, 0, 9);
    image.setAdrw(2, 80);
    image.setAdrw(4, 80);
    // Servo cell 3 still holds the 250 left by the first pass. Switching to percent lowers the
    // upper limit to 100, so the same cell is cut again.
    SetFieldRaw(image, ServoPercent, 0, 1);
    ValidateParams(state);
    EXPECT_EQ(FieldRaw(image, ChannelCount), 4);
    EXPECT_EQ(image.Adrw(2), 80);
    EXPECT_EQ(image.Adrw(4), 80);
    EXPECT_EQ(FieldRaw(image, ServoCells, 3), 100);
}

TEST_F(Validation, ChannelLobesFitTheLobeCount)
{
    struct Case {
        int type;
        int lobes;
        int channel;
        int expectedLobes;
        int expectedChannel;
    };
    // The lobe count is clamped by trigger type first, and the channel's lobe must then lie
    // between 1 and that count. The low six bits hold the lobe and bit 6 is kept: 0xC9 with 4
    // lobes turns lobe 9 into 4 and loses bit 7, giving 0x44. For the 60_2_CAM type bit 7 adds 64
    // to the lobe, so 0xC6 is lobe 70, cut to 60 and stored as 0x7C.
    const Case cases[] = {
        {TRIGGER_MISSING_LOBE, 4, 0xC9, 4, 0x44},
        {TRIGGER_MISSING_LOBE_60_2_CAM, 150, 0x00, 120, 0x01},
        {TRIGGER_MISSING_LOBE_60_2_CAM, 60, 0xC6, 60, 0x7C},
        {TRIGGER_MISSING_LOBE_60_2_CAM, 120, 0x81, 120, 0x81},
        {TRIGGER_ONE_LOBE, 9, 0xC2, 1, 0xC1},
        {TRIGGER_WIDE_LOBE, 70, 0x3F, 58, 0x3A},
        {TRIGGER_WIDE_LOBE, 10, 0x40, 10, 0x41},
    };
    for (const Case& c : cases) {
        ParamState state = defaults();
        SetFieldRaw(state.image, TriggerType, 0, c.type);
        SetFieldRaw(state.image, LobeCount, 0, c.lobes);
        SetFieldRaw(state.image, ChannelEnd, 2, c.channel);
        ValidateParams(state);
        EXPECT_EQ(FieldRaw(state.image, LobeCount), c.expectedLobes) << c.type;
        EXPECT_EQ(FieldRaw(state.image, ChannelEnd, 2), c.expectedChannel) << c.type;
    }
}

TEST_F(Validation, PickupTwoBitOnlyWhereTheTriggerHasASecondPickup)
{
    for (int type = 0; type < TRIGGER_TYPE_COUNT; ++type) {
        ParamState state = defaults();
        SetFieldRaw(state.image, TriggerType, 0, type);
        // For the type given 120 lobes, 0x81 means lobe 65. With 58 lobes it would be cut to 58
        // and bit 7 would vanish for a reason this test is not about.
        SetFieldRaw(state.image, LobeCount, 0, type == TRIGGER_MISSING_LOBE_60_2_CAM ? 120 : 58);
        SetFieldRaw(state.image, ChannelStart, 1, 0x81);
        ValidateParams(state);
        // Type 14 keeps the bit as part of its lobe number, the other types listed here as their
        // second pick-up. For the rest 0x81 is reduced to 0x01.
        const bool kept = type == 0 || type == 4 || type == 9 || type == 14 || type >= 17;
        EXPECT_EQ(FieldRaw(state.image, ChannelStart, 1), kept ? 0x81 : 0x01) << type;
    }
}

TEST_F(Validation, PowerOutputs)
{
    struct Case {
        int mode;
        int expectedMode;
        int cell;
        int expectedCell;
    };
    // The modes 3 and 100 fall back to POWER_OUT_SPECIAL. The cell's range depends on the mode: 6
    // to 200 for pulses, and at most 100 in the other modes tried here.
    const Case cases[] = {
        {3, POWER_OUT_SPECIAL, 150, 100},
        {100, POWER_OUT_SPECIAL, 0, 0},
        {POWER_OUT_SPECIAL_PWM, POWER_OUT_SPECIAL_PWM, 101, 100},
        {POWER_OUT_SPECIAL_PULSE, POWER_OUT_SPECIAL_PULSE, 0, 6},
        {POWER_OUT_SPECIAL_PULSE, POWER_OUT_SPECIAL_PULSE, 250, 200},
        {POWER_OUT_FUEL_PUMP, POWER_OUT_FUEL_PUMP, 101, 100},
    };
    for (const Case& c : cases) {
        ParamState state = defaults();
        SetFieldRaw(state.image, PowerOutMode[0], 0, c.mode);
        SetFieldRaw(state.image, PowerOutSpecialPulse[0], 0, 55);
        // With 6 rpm and 4 load steps, index 23 is the last cell, so a clamp that stopped early
        // would show.
        SetFieldRaw(state.image, PowerOutPwmCells[0], 23, c.cell);
        ValidateParams(state);
        EXPECT_EQ(FieldRaw(state.image, PowerOutMode[0]), c.expectedMode) << c.mode;
        EXPECT_EQ(FieldRaw(state.image, PowerOutPwmCells[0], 23), c.expectedCell) << c.mode;
    }

    // The gear shift light's grid is rewritten; its load thresholds follow the sensor.
    for (auto [sensor, expected] : {std::pair{LOAD_SENSOR_TPS, std::vector<int>{99, 100}},
                                    std::pair{LOAD_SENSOR_IAP, std::vector<int>{500, 600}}}) {
        ParamState state = defaults();
        SetFieldRaw(state.image, LoadSensor, 0, sensor);
        setValues(state.image, PowerOutGrid[1], {0, 0, 15});
        // 500 and 600 are possible loads for the IAP sensor and stay. With TPS the upper limit is
        // 100 and the low threshold must stay below the high one, which gives 99 and 100.
        SetFieldRaw(state.image, PowerOutLoadLow[1], 0, 500);
        SetFieldRaw(state.image, PowerOutLoadHigh[1], 0, 600);
        ValidateParams(state);
        EXPECT_EQ(values(state.image, PowerOutGrid[1]), (std::vector<int>{12, 14, 14}));
        // Words 38 and 39 are the low and high thresholds set above, read here by their place in
        // the image.
        EXPECT_EQ(state.image.Adrw(38), expected[0]) << sensor;
        EXPECT_EQ(state.image.Adrw(39), expected[1]) << sensor;
    }
}

TEST_F(Validation, LanguageAndPortChoices)
{
    struct Case {
        int language, comPort, comPortAuto;
        int expectedLanguage, expectedComPort, expectedComPortAuto;
    };
    // Bad choices are replaced by a fixed default and not by the nearest bound: port 300 becomes
    // -1, not 255. comPort accepts -1 to 255, while comPortAuto starts at 1 and falls back to 1.
    // An unknown language becomes English.
    const Case cases[] = {
        {3, -2, 0, LANGUAGE_ENGLISH, -1, 1},
        {LANGUAGE_CZECH, 300, 256, LANGUAGE_CZECH, -1, 1},
        {LANGUAGE_GERMAN, 255, 255, LANGUAGE_GERMAN, 255, 255},
        {-1, 0, -4, LANGUAGE_ENGLISH, 0, 1},
        {LANGUAGE_ENGLISH, -1, 1, LANGUAGE_ENGLISH, -1, 1},
    };
    for (const Case& c : cases) {
        ParamState state = defaults();
        SetLanguageIndex(c.language);
        state.comPort = c.comPort;
        state.comPortAuto = c.comPortAuto;
        ValidateParams(state);
        EXPECT_EQ(LanguageIndex(), c.expectedLanguage) << c.language;
        EXPECT_EQ(state.comPort, c.expectedComPort) << c.comPort;
        EXPECT_EQ(state.comPortAuto, c.expectedComPortAuto) << c.comPortAuto;
    }
}

TEST_F(Validation, ApplyingTwiceGivesTheSameImageAsOnce)
{
    // The fixed seed repeats the same sequence on every run, so the round number in a failure
    // message leads back to the same image.
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> port(-300, 300);
    for (int round = 0; round < 300; ++round) {
        ParamState state;
        state.image = RandomImage(random);
        state.comPort = port(random);
        state.comPortAuto = port(random);
        // The remainder keeps its sign, so this gives -3 to 3 and covers indexes on both sides of
        // the valid ones.
        SetLanguageIndex(port(random) % 4);
        ValidateParams(state);
        const ParamState once = state;
        const int language = LanguageIndex();
        // A second pass that changed something would mean that one clamp had altered a value an
        // earlier clamp relied on, for example a lobe count lowered after the channels had been
        // fitted to it.
        ValidateParams(state);
        ASSERT_EQ(state.image, once.image) << "round " << round;
        ASSERT_EQ(state.comPort, once.comPort);
        ASSERT_EQ(state.comPortAuto, once.comPortAuto);
        ASSERT_EQ(LanguageIndex(), language);
    }
}

// Every preset's defaults already lie within the clamps, but for the lobe 0
// of unused channels, which becomes 1, and bike 38, whose channel 1 ends on
// lobe 27 of a wheel it gives 18 lobes.
TEST_F(Validation, DefaultsOfEveryPresetNeedNoClamping)
{
    for (int bike = 0; bike <= 42; ++bike) {
        if (bike == BIKE_RETIRED || bike == 38) {
            continue;
        }
        ParamState state;
        SetFieldRaw(state.image, BikeCode, 0, bike);
        SetDefaultParams(state, PAGE_ALL);
        // The expected image is the untouched defaults with the one permitted change made by hand,
        // so any other byte that validation alters shows up by its index.
        ParamImage expected = state.image;
        for (const ParamField* f : {&ChannelStart, &ChannelEnd}) {
            for (int i = 0; i < f->count; ++i) {
                if (FieldRaw(expected, *f, i) == 0) {
                    SetFieldRaw(expected, *f, i, 1);
                }
            }
        }
        ValidateParams(state);
        EXPECT_EQ(differingBytes(state.image, expected), std::vector<int>{}) << "bike " << bike;
    }
}

TEST(TriggerGroups, ByType)
{
    // The groups overlap and leave gaps: type 0 is in the first and second, type 14 only in the
    // third, and type 1 in none.
    for (int type = 0; type < TRIGGER_TYPE_COUNT; ++type) {
        EXPECT_EQ(IsTriggerGroup1(type), type == 0) << type;
        EXPECT_EQ(IsTriggerGroup2(type),
                  type == 0 || type == 4 || type == 9 || type == 17 || type == 18)
            << type;
        EXPECT_EQ(IsTriggerGroup3(type), type == 6 || type == 11 || type == 12 || type == 14)
            << type;
    }
}

TEST(InputFunctionFlags, FollowTheInputsUnlessNeutralAndSideStand)
{
    struct Case {
        int bike, neutralSs, input1, input2;
        std::vector<int> set;
    };
    // With neutralSs at 1 the result is flags 1 and 3, and the kill switches add nothing. With 0
    // the flags come from the two input functions, and the last pair shows that some functions set
    // none.
    const Case cases[] = {
        {20, 1, INPUT_KILL_SWITCH, INPUT_KILL_SWITCH, {1, 3}},
        {20, 0, INPUT_KILL_SWITCH, INPUT_SECOND_MAP, {2, 7}},
        {BIKE_SPECIAL, 0, INPUT_QUICKSHIFT, INPUT_TACHO_LAMBDA, {0, 4, 11}},
        {20, 0, INPUT_RETARD, INPUT_START_LIMITER, {5, 6}},
        {20, 0, INPUT_BLOCKING, INPUT_GEAR, {3}},
        {20, 0, INPUT_QUICKSHIFT_INVERTED, INPUT_N2O, {}},
    };
    for (const Case& c : cases) {
        ParamState state;
        // All flags start as true, so a flag missing from the result was really cleared and not
        // merely left alone.
        state.inputFunctionFlags.fill(true);
        SetFieldRaw(state.image, BikeCode, 0, c.bike);
        SetFieldRaw(state.image, InputNeutralSs, 0, c.neutralSs);
        SetFieldRaw(state.image, InputFunction, 0, c.input1);
        SetFieldRaw(state.image, InputFunction, 1, c.input2);
        UpdateInputFunctionFlags(state);
        std::vector<int> set;
        for (int i = 0; i < INPUT_FLAG_COUNT; ++i) {
            if (state.inputFunctionFlags[i]) {
                set.push_back(i);
            }
        }
        EXPECT_EQ(set, c.set) << c.input1 << "/" << c.input2;
    }
}
