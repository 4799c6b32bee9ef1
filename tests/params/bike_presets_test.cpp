/*
 * Checks which parameter fields ApplyBikePreset writes for a bike code and which it leaves alone.
 * Each case starts from a random image carrying the bike code and a page selection, applies the
 * preset, and reads single fields back or compares whole images. Since the unset fields hold
 * random values, a test first stores a known value in a field whose keeping or changing it wants
 * to prove. The last test checks that the bike list offers the expected codes.
 */
#include "params/bike_presets.h"

#include "params/bike_names.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "random_image.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace field;

namespace {

// The bike code seeds the random image, so a failure repeats with the same bytes. The code has to
// be written after the image is filled, or the random data would replace it.
ParamState stateFor(int bike, int page)
{
    std::mt19937 random(static_cast<std::uint32_t>(bike));
    ParamState state;
    state.image = RandomImage(random);
    SetFieldRaw(state.image, BikeCode, 0, bike);
    SetPageFlags(state.pageFlags, page);
    return state;
}

// Lists start and end of each channel in turn: start 0, end 0, start 1, end 1 and so on. Channels
// beyond the ChannelCount field are included.
std::vector<int> channels(const ParamImage& image)
{
    std::vector<int> out;
    for (int i = 0; i < ChannelStart.count; ++i) {
        out.push_back(FieldRaw(image, ChannelStart, i));
        out.push_back(FieldRaw(image, ChannelEnd, i));
    }
    return out;
}

} // namespace

TEST(BikePresets, Code21IsCode11WithOneChannelAndDelayedStart)
{
    ParamState suzuki = stateFor(11, PAGE_BIKE);
    // 0xEE is a marker: code 11 must leave it, while code 21 sets the field to 1.
    SetFieldRaw(suzuki.image, SpecialStart, 0, 0xEE);
    ApplyBikePreset(suzuki);
    ParamState yamaha = stateFor(21, PAGE_BIKE);
    ApplyBikePreset(yamaha);

    EXPECT_EQ(FieldRaw(suzuki.image, ChannelCount), 2);
    EXPECT_EQ(FieldRaw(suzuki.image, SpecialStart), 0xEE);
    EXPECT_EQ(FieldRaw(yamaha.image, ChannelCount), 1);
    EXPECT_EQ(FieldRaw(yamaha.image, SpecialStart), 1);
    // Both codes share these values, and the second channel's lobes are filled in even for code
    // 21, which uses one channel.
    for (const ParamImage* image : {&suzuki.image, &yamaha.image}) {
        EXPECT_EQ(FieldRaw(*image, TriggerType), TRIGGER_WIDE_LOBE);
        EXPECT_EQ(FieldRaw(*image, LobeCount), 4);
        EXPECT_EQ(FieldRaw(*image, ChannelStart, 0), 4);
        EXPECT_EQ(FieldRaw(*image, ChannelEnd, 0), 1);
        EXPECT_EQ(FieldRaw(*image, ChannelStart, 1), 2);
        EXPECT_EQ(FieldRaw(*image, ChannelEnd, 1), 3);
    }
}

TEST(BikePresets, ServoOptionOfCode19NeedsTheServoFlagToo)
{
    ParamState bikeOnly = stateFor(19, PAGE_BIKE);
    // The random image may already hold a 1 here, so the field is cleared to show whether the
    // preset sets it.
    SetFieldRaw(bikeOnly.image, ServoEnable, 0, 0);
    ApplyBikePreset(bikeOnly);
    EXPECT_EQ(FieldRaw(bikeOnly.image, TriggerType), TRIGGER_WIDE_LOBE);
    EXPECT_EQ(FieldRaw(bikeOnly.image, ServoEnable), 0);

    // With every page selected the servo option is written as well; the bike page alone sets the
    // trigger and leaves the servo field at 0.
    ParamState all = stateFor(19, PAGE_ALL);
    SetFieldRaw(all.image, ServoEnable, 0, 0);
    ApplyBikePreset(all);
    EXPECT_EQ(FieldRaw(all.image, ServoEnable), 1);
}

TEST(BikePresets, Code39StoresLobesAbove63WithBitSeven)
{
    ParamState state = stateFor(39, PAGE_BIKE);
    ApplyBikePreset(state);
    EXPECT_EQ(FieldRaw(state.image, TriggerType), TRIGGER_MISSING_LOBE_60_2_CAM);
    EXPECT_EQ(FieldRaw(state.image, LobeCount), 116);
    EXPECT_EQ(FieldRaw(state.image, GeberMode), 0);
    // With this trigger type bit 7 counts 64, bit 6 is the edge and the low six bits are the rest
    // of the lobe. 0xC6 is 64 + 6 = 70 and 0xCD is 64 + 13 = 77; the other pairs are 42 to 49, 100
    // to 107 and 12 to 19.
    EXPECT_EQ(channels(state.image),
              (std::vector<int>{0xC6, 0xCD, 0x6A, 0x71, 0xE4, 0xEB, 0x4C, 0x53}));
}

TEST(BikePresets, ClassicCodesBuildOnCode7)
{
    struct Case {
        int bike;
        int channelCount;
        int geberMode; // -1: kept
    };
    for (const Case& c : {Case{7, 2, -1}, Case{28, 2, 2}, Case{29, 1, 3}, Case{30, 2, 0}}) {
        ParamState state = stateFor(c.bike, PAGE_BIKE);
        // 9 is a value none of these presets writes, so finding it afterwards means the field was
        // kept, as for code 7.
        SetFieldRaw(state.image, GeberMode, 0, 9);
        ApplyBikePreset(state);
        EXPECT_EQ(FieldRaw(state.image, TriggerType), TRIGGER_ONE_LOBE) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, LobeCount), 1) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, ChannelCount), c.channelCount) << c.bike;
        EXPECT_EQ(FieldRaw(state.image, GeberMode), c.geberMode < 0 ? 9 : c.geberMode) << c.bike;
        // Every byte names lobe 1. Bit 6 is clear in the starts and set in the ends, and bit 7 is
        // set for the two middle channels. Code 29 gets all four pairs although it uses one
        // channel.
        EXPECT_EQ(channels(state.image),
                  (std::vector<int>{0x01, 0x41, 0x81, 0xC1, 0x81, 0xC1, 0x01, 0x41}))
            << c.bike;
    }
}

TEST(BikePresets, CodesWithoutPresetOnlyClampTheChannelCount)
{
    for (int bike : {BIKE_RETIRED, 43, 100, BIKE_SPECIAL}) {
        // The count is held between 1 and 4: 0 becomes 1, 7 becomes 4, and 3 stays.
        for (auto [count, clamped] : {std::pair{0, 1}, std::pair{7, 4}, std::pair{3, 3}}) {
            ParamState state = stateFor(bike, PAGE_BIKE);
            SetFieldRaw(state.image, ChannelCount, 0, count);
            ParamImage expected = state.image;
            SetFieldRaw(expected, ChannelCount, 0, clamped);
            ApplyBikePreset(state);
            // Comparing whole images proves that no field other than the channel count changed.
            EXPECT_EQ(state.image, expected) << bike << " with " << count << " channels";
        }
    }
}

TEST(BikePresets, CamWheelPresetsApplyForAnyPage)
{
    // Code 20 stands for the ordinary presets, which need the bike page: with only the advance
    // page selected its image stays as it was. Codes 36 and 37 write their fields all the same.
    ParamState r6 = stateFor(20, PAGE_ADVANCE);
    const ParamImage before = r6.image;
    ApplyBikePreset(r6);
    EXPECT_EQ(r6.image, before);

    for (int bike : {36, 37}) {
        ParamState cam = stateFor(bike, PAGE_ADVANCE);
        SetFieldRaw(cam.image, PickupsInterchange, 0, 0);
        ApplyBikePreset(cam);
        EXPECT_EQ(FieldRaw(cam.image, TriggerType), TRIGGER_MISSING_LOBE_CAM) << bike;
        EXPECT_EQ(FieldRaw(cam.image, LobeCount), bike == 36 ? 44 : 46) << bike;
        EXPECT_EQ(FieldRaw(cam.image, ChannelCount), 4) << bike;
        EXPECT_EQ(FieldRaw(cam.image, GeberMode), 0) << bike;
        EXPECT_EQ(FieldRaw(cam.image, ChannelEnd, 3), 0x47) << bike;
        EXPECT_EQ(FieldRaw(cam.image, PickupsInterchange), 1) << bike;
    }
}

TEST(BikeNames, ListsEveryOfferedCodeOnce)
{
    std::set<int> codes;
    for (const BikeListEntry& entry : BikeList()) {
        // insert reports false for a code already in the set, which catches an entry listed twice.
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
        EXPECT_FALSE(entry.text.empty()) << entry.code;
    }
    std::set<int> offered{BIKE_SPECIAL};
    for (int code = 0; code <= 40; ++code) {
        if (code != BIKE_RETIRED) {
            offered.insert(code);
        }
    }
    // Equal sets mean that no code from 0 to 40 is missing, apart from BIKE_RETIRED, and that no
    // other code slipped in.
    EXPECT_EQ(codes, offered);
    // The list has an order of its own, not by number, as it starts with 23.
    EXPECT_EQ(BikeList().front().code, 23);
    EXPECT_EQ(BikeListText(20), "Yamaha R6");
    // The text comes back with all its wordings joined by ## marks; picking one language is left
    // to the caller. A code that is not listed gives an empty text.
    EXPECT_EQ(BikeListText(BIKE_SPECIAL),
              "###Special setting##Sonderstellung##Speciální nastavení");
    EXPECT_EQ(BikeListText(41), "");
}
