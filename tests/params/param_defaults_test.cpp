/*
 * Checks the default values written into a ParamImage, page by page and bike by bike. A test
 * typically builds a random image, sets the bike code in it, runs SetDefaultParams or one of the
 * narrower functions, and compares raw field values with tables. The random start makes both a
 * skipped write and an unwanted write visible. Two tests walk PARAM_FIELDS with the flags from
 * SetPageFlags and bound the writes from both sides: nothing beyond the governed fields, and no
 * governed fixed default left out.
 */
#include "params/param_defaults.h"

#include "params/param_codes.h"
#include "params/param_fields.h"
#include "random_image.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <vector>

using namespace field;

namespace {

// A count of -1 means up to the end of the field; otherwise exactly count elements are read, so
// first 135 with count 15 gives elements 135 to 149, the last row of a 150-cell map.
std::vector<int> values(const ParamImage& image, const ParamField& f, int first = 0, int count = -1)
{
    std::vector<int> out;
    for (int i = first; i < (count < 0 ? f.count : first + count); ++i) {
        out.push_back(FieldRaw(image, f, i));
    }
    return out;
}

// The bike code goes in after the random fill, which would otherwise overwrite it; the defaults
// depend on the code found in the image. The fixed seed makes a failure repeatable.
ParamState stateWithBike(int bike, std::uint32_t seed = 1)
{
    std::mt19937 random(seed);
    ParamState state;
    state.image = RandomImage(random);
    SetFieldRaw(state.image, BikeCode, 0, bike);
    return state;
}

// endByte() is exclusive, so neighbouring fields do not mark each other's bytes.
void allow(std::bitset<RS_LEN_EXE>& bytes, const ParamField& f)
{
    for (int b = f.firstByte(); b < f.endByte(); ++b) {
        bytes.set(b);
    }
}

} // namespace

TEST(PageDefaults, AllPagesWithBike20)
{
    ParamState state = stateWithBike(20);
    SetDefaultParams(state, PAGE_ALL);
    const ParamImage& image = state.image;

    EXPECT_EQ(FieldRaw(image, TriggerType), 1);
    EXPECT_EQ(FieldRaw(image, LobeCount), 5);
    EXPECT_EQ(FieldRaw(image, ChannelCount), 2);
    EXPECT_EQ(values(image, ChannelStart), (std::vector<int>{0x41, 0x43, 0, 0}));
    EXPECT_EQ(values(image, ChannelEnd), (std::vector<int>{0x42, 0x44, 0, 0}));
    EXPECT_EQ(FieldRaw(image, GeberMode), 1);
    EXPECT_EQ(FieldRaw(image, RpmPulses), 2);
    EXPECT_EQ(values(image, InputFunction), (std::vector<int>{INPUT_BLOCKING, INPUT_OFF}));
    EXPECT_EQ(FieldRaw(image, Limiter), 110);
    EXPECT_EQ(FieldRaw(image, Compensation), 11);
    EXPECT_EQ(values(image, CylinderAdvance), (std::vector<int>{100, 100, 100, 100}));
    EXPECT_EQ(image.Adrw(1), 3790);

    // Advance cells are stored 100 above the shown value, so 108 is 8 and 135 is 35. Every row is
    // the same in both maps: by default the advance depends on rpm but not on load.
    const std::vector<int> advanceRow{108, 108, 108, 112, 120, 123, 128, 133,
                                      135, 135, 135, 135, 135, 135, 135};
    for (int row = 0; row < MAP_ROWS; ++row) {
        EXPECT_EQ(values(image, AdvCells, row * MAP_COLUMNS, MAP_COLUMNS), advanceRow);
        EXPECT_EQ(values(image, Adv2Cells, row * MAP_COLUMNS, MAP_COLUMNS), advanceRow);
    }
    // Rpm points are stored in hundreds: 15 is 1500 rpm.
    EXPECT_EQ(values(image, AdvRpmAxis),
              (std::vector<int>{15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 110, 120, 140}));
    EXPECT_EQ(values(image, Adv2LoadAxis),
              (std::vector<int>{30, 50, 60, 70, 75, 80, 85, 90, 95, 100}));
    EXPECT_EQ(values(image, ServoRpmAxis), (std::vector<int>{10, 20, 30, 40, 60, 70, 80, 90, 100,
                                                             110, 120, 130, 140, 150, 160}));
    // Row 9 starts at element 135. A servo cell counts steps of 20 mV, so 145 stands for 2900 mV.
    EXPECT_EQ(values(image, ServoCells, 9 * MAP_COLUMNS, MAP_COLUMNS),
              (std::vector<int>{100, 105, 110, 115, 120, 122, 125, 127, 130, 132, 135, 137, 140,
                                142, 145}));

    EXPECT_EQ(FieldRaw(image, PowerOutMode[0]), POWER_OUT_FUEL_PUMP);
    EXPECT_EQ(FieldRaw(image, PowerOutMode[1]), POWER_OUT_SHIFT_LIGHT);
    EXPECT_EQ(values(image, PowerOutRpmThresholds[0]), (std::vector<int>{40, 125, 140}));
    EXPECT_EQ(values(image, PowerOutRpmThresholds[1]), (std::vector<int>{90, 95, 140}));
    EXPECT_EQ(values(image, PowerOutGrid[0]), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(values(image, PowerOutGrid[1]), (std::vector<int>{12, 14, 14}));
    EXPECT_EQ(image.Adrw(38), 75);
    EXPECT_EQ(image.Adrw(39), 90);
    EXPECT_EQ(values(image, PowerOutPwmRpmAxis[1]), (std::vector<int>{20, 40, 60, 80, 100, 120}));
    EXPECT_EQ(values(image, PowerOutPwmLoadAxis[0]), (std::vector<int>{20, 40, 60, 80}));
    EXPECT_EQ(values(image, PowerOutPwmCells[1]), std::vector<int>(PWM_CELLS, 0));

    EXPECT_EQ(values(image, Proprietary), std::vector<int>(5, 0));
    // limitsChanged is a bit mask; other bits may be set beside this one.
    EXPECT_TRUE(state.limitsChanged & LIMITS_REDRAW);
}

// Every byte a page's defaults write belongs to a field that page's flags
// govern; bikes 36 and 37 also write their trigger set-up for any page. The
// reserved bytes belong to no field, so even the defaults of all pages keep them.
TEST(PageDefaults, OnePageTouchesOnlyItsOwnFields)
{
    // The fields of the trigger set-up. They are allowed separately from their flags because bike
    // 36 writes them even on pages that do not set PAGE_BIKE.
    const ParamField* presetFields[] = {&TriggerType,  &LobeCount,  &ChannelCount,      &GeberMode,
                                        &ChannelStart, &ChannelEnd, &PickupsInterchange};
    // These bikes take different paths: 20 has a preset, 19 its own servo curve, 36 writes its
    // trigger set-up for any page, and BIKE_SPECIAL keeps the one it has.
    for (int bike : {20, 19, 36, BIKE_SPECIAL}) {
        for (int page = PAGE_ALL; page < PAGE_COUNT; ++page) {
            // The seed varies with page and bike. A random byte can by chance equal the value
            // written over it and so hide a write; with changing images that is unlikely to happen
            // every time.
            ParamState state = stateWithBike(bike, static_cast<std::uint32_t>(page + 7 * bike));
            const ParamImage before = state.image;
            SetDefaultParams(state, page);

            PageFlags flags;
            SetPageFlags(flags, page);
            std::bitset<RS_LEN_EXE> allowed;
            for (const ParamField* f : PARAM_FIELDS) {
                // A field with NO_FLAG may be written on any page; the others need their own flag.
                if (f->flag == NO_FLAG || flags[f->flag]) {
                    allow(allowed, *f);
                }
            }
            if (flags[PAGE_BIKE] || bike == 36) {
                for (const ParamField* f : presetFields) {
                    allow(allowed, *f);
                }
            }
            for (int b = 0; b < RS_LEN_EXE; ++b) {
                if (!allowed.test(b)) {
                    EXPECT_EQ(state.image.bytes[b], before.bytes[b])
                        << "bike " << bike << " page " << page << " byte " << b;
                }
            }
            EXPECT_TRUE(state.limitsChanged & LIMITS_REDRAW);
        }
    }
}

// The other side: a page's defaults reach every field with a fixed default
// that its flags govern. Bike 20's preset and wiring then set the channel
// bytes and input 1.
TEST(PageDefaults, EachPageWritesTheFixedDefaultsItGoverns)
{
    for (int page = PAGE_ALL; page < PAGE_COUNT; ++page) {
        ParamState state = stateWithBike(20, static_cast<std::uint32_t>(page + 100));
        SetDefaultParams(state, page);
        PageFlags flags;
        SetPageFlags(flags, page);
        for (const ParamField* f : PARAM_FIELDS) {
            // Without a fixed default there is no value to compare, and a field whose flag is off
            // is covered by the test above.
            if (f->defaultRaw == NO_DEFAULT || (f->flag != NO_FLAG && !flags[f->flag])) {
                continue;
            }
            std::vector<int> expected(static_cast<std::size_t>(f->count), f->defaultRaw);
            // PARAM_FIELDS holds pointers to the field objects themselves, so comparing addresses
            // is enough to recognise a field.
            if (f == &ChannelStart) {
                expected = {0x41, 0x43, 0, 0};
            } else if (f == &ChannelEnd) {
                expected = {0x42, 0x44, 0, 0};
            } else if (f == &InputFunction) {
                expected = {INPUT_BLOCKING, INPUT_OFF};
            }
            EXPECT_EQ(values(state.image, *f), expected) << f->name << ", page " << page;
        }
    }
}

TEST(PageDefaults, SensorPageAloneChangesOnlyTheProprietaryValues)
{
    ParamState state = stateWithBike(20);
    // The expected image is the starting one with the proprietary values zeroed. Comparing whole
    // images covers the reserved bytes too.
    ParamImage expected = state.image;
    for (int i = 0; i < Proprietary.count; ++i) {
        SetFieldRaw(expected, Proprietary, i, 0);
    }
    SetDefaultParams(state, PAGE_SENSORS);
    EXPECT_EQ(state.image, expected);
}

TEST(PageDefaults, SpecialBikeKeepsItsTriggerSetUp)
{
    ParamState state = stateWithBike(BIKE_SPECIAL);
    // 3 differs from the 2 channels that bike 20's preset gives, so the count is not mistaken for
    // that preset's value.
    SetFieldRaw(state.image, ChannelCount, 0, 3);
    const ParamImage before = state.image;
    SetDefaultParams(state, PAGE_ALL);
    for (const ParamField* f : {&TriggerType, &LobeCount, &ChannelCount, &GeberMode, &ChannelStart,
                                &ChannelEnd, &RpmPulses}) {
        EXPECT_EQ(values(state.image, *f), values(before, *f)) << f->name;
    }
    // Keeping the trigger set-up and pulse count does not stop the other defaults: the limiter and
    // the servo axis are still written.
    EXPECT_EQ(FieldRaw(state.image, Limiter), 110);
    EXPECT_EQ(FieldRaw(state.image, ServoRpmAxis), 10);
}

TEST(PageDefaults, Bike19GetsItsOwnServoCurve)
{
    ParamState state = stateWithBike(19);
    SetDefaultParams(state, PAGE_SERVO);
    EXPECT_EQ(values(state.image, ServoRpmAxis),
              (std::vector<int>{3, 4, 41, 46, 65, 67, 70, 72, 75, 79, 83, 86, 88, 90, 105}));
    // Row 0 of the curve: 30 stands for 600 mV and belongs to the first axis point, 3, which is
    // 300 rpm.
    EXPECT_EQ(values(state.image, ServoCells, 0, MAP_COLUMNS),
              (std::vector<int>{30, 45, 45, 61, 61, 62, 64, 66, 68, 74, 80, 86, 90, 93, 93}));
    EXPECT_EQ(FieldRaw(state.image, ServoColumns), 15);
}

TEST(PageDefaults, RpmPulsesAndInputsFollowTheBike)
{
    struct Case {
        int bike;
        int pulses; // -1: kept
        int input1;
        int neutralSs;
    };
    const Case cases[] = {
        {4, 4, 0, 0},
        {7, 1, 0, 0},
        {14, 1, 0, 0},
        {21, 1, INPUT_BLOCKING, 0},
        {38, 1, 0, 0},
        {39, 2, 0, 0},
        {2, 2, INPUT_BLOCKING, 1},
        {17, 2, INPUT_KILL_SWITCH, 0},
        {22, -1, 0, 0},
        {41, -1, 0, 0},
        {BIKE_SPECIAL, -1, 0, 0},
        {27, 2, INPUT_BLOCKING, 0},
    };
    for (const Case& c : cases) {
        ParamState state = stateWithBike(c.bike);
        // 7 is not among the pulse counts the table expects to be written, so finding it
        // afterwards shows that the field was kept.
        SetFieldRaw(state.image, RpmPulses, 0, 7);
        // SetGeneralDefaults is called directly here, not through SetDefaultParams, so the test
        // has to put the page flags into the state itself.
        SetPageFlags(state.pageFlags, PAGE_ALL);
        SetGeneralDefaults(state);
        EXPECT_EQ(FieldRaw(state.image, RpmPulses), c.pulses < 0 ? 7 : c.pulses) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, InputFunction, 0), c.input1) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, InputFunction, 1), 0) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, InputNeutralSs), c.neutralSs) << c.bike;
    }
}

// What is written depends on mode and level together. For the fuel pump, PICKED changes neither
// list and GRID writes both; for the shift light, PICKED writes both and GRID just the grid. The
// special mode at level FULL gets the fuel pump's values, while the pulse and PWM modes keep
// theirs.
TEST(PageDefaults, PowerOutLevelsByMode)
{
    struct Case {
        int mode;
        int level;
        std::vector<int> rpm; // empty: unchanged
        std::vector<int> grid;
    };
    const std::vector<int> unchanged;
    const Case cases[] = {
        {POWER_OUT_FUEL_PUMP, POWER_OUT_LEVEL_PICKED, unchanged, unchanged},
        {POWER_OUT_FUEL_PUMP, POWER_OUT_LEVEL_GRID, {40, 125, 140}, {2, 2, 2}},
        {POWER_OUT_SPECIAL, POWER_OUT_LEVEL_FULL, {40, 125, 140}, {2, 2, 2}},
        {POWER_OUT_SHIFT_LIGHT, POWER_OUT_LEVEL_PICKED, {90, 95, 140}, {12, 14, 14}},
        {POWER_OUT_SHIFT_LIGHT, POWER_OUT_LEVEL_GRID, unchanged, {12, 14, 14}},
        {POWER_OUT_SPECIAL_PULSE, POWER_OUT_LEVEL_FULL, unchanged, unchanged},
        {POWER_OUT_SPECIAL_PWM, POWER_OUT_LEVEL_GRID, unchanged, unchanged},
    };
    for (const Case& c : cases) {
        std::mt19937 random(3);
        ParamImage image = RandomImage(random);
        SetFieldRaw(image, PowerOutMode[1], 0, c.mode);
        const ParamImage before = image;
        SetPowerOutDefaults(image, 1, c.level);
        // An empty list stands for the values before the call. values() returns a temporary, so
        // the conditional yields a new vector, and the const reference keeps it alive to the end
        // of the loop body.
        const auto& rpm = c.rpm.empty() ? values(before, PowerOutRpmThresholds[1]) : c.rpm;
        const auto& grid = c.grid.empty() ? values(before, PowerOutGrid[1]) : c.grid;
        EXPECT_EQ(values(image, PowerOutRpmThresholds[1]), rpm) << c.mode << "/" << c.level;
        EXPECT_EQ(values(image, PowerOutGrid[1]), grid) << c.mode << "/" << c.level;
        // Rows that write the rpm thresholds must also write words 38 and 39 and the hysteresis of
        // the chosen output, and leave the grid of output 0 alone. The other rows have nothing
        // more to compare.
        if (c.rpm.empty()) {
            continue;
        }
        EXPECT_EQ(image.Adrw(38), 75);
        EXPECT_EQ(image.Adrw(39), 90);
        EXPECT_EQ(FieldRaw(image, PowerOutHysteresis[1]), 10);
        EXPECT_EQ(values(image, PowerOutGrid[0]), values(before, PowerOutGrid[0]));
    }

    // Indexes 2 and -1 lie outside the two outputs, and the calls must then write nothing. One
    // comparison after both calls covers both.
    std::mt19937 random(4);
    ParamImage image = RandomImage(random);
    const ParamImage before = image;
    SetPowerOutDefaults(image, 2, POWER_OUT_LEVEL_FULL);
    SetPowerOutDefaults(image, -1, POWER_OUT_LEVEL_FULL);
    EXPECT_EQ(image, before);
}
