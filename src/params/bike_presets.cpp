/*
 * Turns the bike code stored in the parameter image into a trigger set-up. The code selects a row
 * of a constant table, and the row's trigger type, counts, channel edges and optional extra field
 * are written into the same image. Page flags decide whether a row may be written and whether its
 * extra field goes along. The table describes each channel edge as a lobe with flags; packing into
 * a byte happens only when the row is written, because it depends on the trigger type.
 */
#include "params/bike_presets.h"

#include "params/channel_byte.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "params/param_validation.h"

#include <algorithm>
#include <array>

namespace {

using namespace field;

// One channel edge of a preset: the lobe, its second edge (H) and pick-up 2
// (P). Lobe 0 leaves the channel byte as it is.
struct Lobe {
    // Zero marks an edge that is not written, so a real lobe number starts at 1.
    int number = 0;
    bool secondEdge = false;
    bool pickup2 = false;
};
// First edge on pick-up 1; H, P and HP set the flags for the second edge, pick-up 2, or both.
constexpr Lobe L(int n)
{
    return {n, false, false};
}
constexpr Lobe H(int n)
{
    return {n, true, false};
}
constexpr Lobe P(int n)
{
    return {n, false, true};
}
constexpr Lobe HP(int n)
{
    return {n, true, true};
}
constexpr Lobe KEEP{};

// Start and end of channels 1 to 4.
using Channels = std::array<Lobe, 2 * CHANNELS_MAX>;

// A further option some bikes set, with the page flag it needs besides the
// Bike flag (NO_FLAG: none).
struct Option {
    // Null means that the preset has no option. The value cannot tell, since LOBE_CHECKED writes a
    // 0.
    const ParamField* field = nullptr;
    int value = 0;
    int extraFlag = NO_FLAG;
};

// Lies outside the modes used in the table (0 to 3), so a real mode 0 is still written.
constexpr int KEEP_GEBER = -1;

// One table row. The members up to channels are filled by position, so their order must match the
// rows below.
struct BikePreset {
    int code;
    int triggerType;
    int lobes;
    int channelCount;
    int geberMode;
    Channels channels;
    Option option = {};
    // Written whatever the page flags say.
    bool anyPage = false;
};

// 1 lobe per revolution, 1-2 pick-ups, shared by the classic presets.
constexpr Channels CLASSIC{L(1), H(1), P(1), HP(1), P(1), HP(1), L(1), H(1)};
constexpr Option INTERCHANGED{&PickupsInterchange, 1};
constexpr Option MINUS_POLARITY{&Pickup1Polarity, POLARITY_MINUS};
constexpr Option LOBE_CHECKED{&NoLobeCheck, 0};

// clang-format off
constexpr BikePreset BIKE_PRESETS[] = {
    {0,  1,  3, 2, KEEP_GEBER, {L(1), H(1), L(2), H(2), KEEP, KEEP, KEEP, KEEP}},
    {1,  4,  7, 2, KEEP_GEBER, {L(2), H(3), L(6), H(7), KEEP, KEEP, KEEP, KEEP}},
    {2,  3,  9, 2, KEEP_GEBER, {L(1), H(3), L(7), H(9), KEEP, KEEP, KEEP, KEEP}},
    {3,  3,  9, 2, KEEP_GEBER, {L(6), L(7), L(8), L(9), KEEP, KEEP, KEEP, KEEP}},
    {4,  4,  7, 2, KEEP_GEBER, {L(4), L(5), L(6), L(7), KEEP, KEEP, KEEP, KEEP}},
    {5,  4,  7, 2, KEEP_GEBER, {H(1), H(2), HP(5), HP(6), KEEP, KEEP, KEEP, KEEP}},
    {6,  4,  7, 2, KEEP_GEBER, {L(3), H(4), L(4), H(5), KEEP, KEEP, KEEP, KEEP}},
    {7,  0,  1, 2, KEEP_GEBER, CLASSIC},
    {8,  3,  4, 2, KEEP_GEBER, {L(1), L(2), L(3), L(4), KEEP, KEEP, KEEP, KEEP}},
    {9,  2,  6, 2, KEEP_GEBER, {L(1), L(2), L(4), L(5), KEEP, KEEP, KEEP, KEEP}},
    {10, 2,  6, 2, KEEP_GEBER, {L(2), L(3), L(5), L(6), KEEP, KEEP, KEEP, KEEP}},
    {11, 2,  4, 2, KEEP_GEBER, {L(4), L(1), L(2), L(3), KEEP, KEEP, KEEP, KEEP}},
    {12, 2,  4, 2, KEEP_GEBER, {L(4), L(1), L(1), L(2), KEEP, KEEP, KEEP, KEEP}},
    {13, 3,  4, 2, KEEP_GEBER, {L(2), L(3), L(3), L(4), KEEP, KEEP, KEEP, KEEP}},
    {14, 2,  4, 2, KEEP_GEBER, {L(3), L(4), L(2), L(3), KEEP, KEEP, KEEP, KEEP}},
    {15, 2,  4, 2, KEEP_GEBER, {L(3), L(4), L(4), L(1), KEEP, KEEP, KEEP, KEEP}},
    {16, 3,  2, 2, KEEP_GEBER, {L(1), H(1), L(2), H(2), KEEP, KEEP, KEEP, KEEP}},
    {17, 4,  2, 2, KEEP_GEBER, {L(2), HP(1), HP(1), HP(2), KEEP, KEEP, KEEP, KEEP}},
    {18, 2,  8, 2, KEEP_GEBER, {L(3), L(4), L(7), L(8), KEEP, KEEP, KEEP, KEEP}},
    {19, 2,  4, 2, KEEP_GEBER, {L(3), L(4), L(1), L(2), KEEP, KEEP, KEEP, KEEP},
     {&ServoEnable, 1, PAGE_SERVO}},
    {20, 1,  5, 2, KEEP_GEBER, {H(1), H(2), H(3), H(4), KEEP, KEEP, KEEP, KEEP}},
    // One preset with 11, told apart by the code: one channel and the delayed start.
    {21, 2,  4, 1, KEEP_GEBER, {L(4), L(1), L(2), L(3), KEEP, KEEP, KEEP, KEEP},
     {&SpecialStart, 1}},
    {23, 1,  4, 3, KEEP_GEBER, {L(1), H(1), L(2), H(2), L(3), H(3), KEEP, KEEP}},
    {24, 4, 11, 4, KEEP_GEBER, {H(4), H(5), H(7), H(8), H(10), H(11), H(1), H(2)}},
    {25, 1,  7, 4, KEEP_GEBER, {H(1), H(2), H(2), H(3), H(4), H(5), H(5), H(6)}},
    {26, 5,  7, 3, KEEP_GEBER, {L(2), L(3), L(4), L(5), L(6), L(1), KEEP, KEEP}},
    {27, 2,  4, 4, KEEP_GEBER, {L(4), L(1), L(2), L(3), L(2), L(3), L(4), L(1)}},
    {28, 0,  1, 2, 2,          CLASSIC},
    {29, 0,  1, 1, 3,          CLASSIC},
    {30, 0,  1, 2, 0,          CLASSIC},
    {31, 7,  2, 2, 0,          {L(1), H(1), L(2), H(2), KEEP, KEEP, KEEP, KEEP}, MINUS_POLARITY},
    {32, 8, 46, 2, 0,          {H(18), H(23), H(36), H(41), KEEP, KEEP, KEEP, KEEP}},
    {33, 9,  2, 3, KEEP_GEBER, {L(1), H(1), P(1), HP(1), P(2), HP(2), KEEP, KEEP}},
    {34, 10, 4, 3, KEEP_GEBER, {L(2), H(2), L(3), H(3), L(4), H(4), KEEP, KEEP}},
    {35, 9,  4, 3, KEEP_GEBER, {L(1), L(2), P(1), P(2), P(3), P(4), KEEP, KEEP}},
    {36, 12, 44, 4, 0,         {H(26), H(29), H(38), H(41), H(16), H(19), H(4), H(7)},
     INTERCHANGED, true},
    {37, 12, 46, 4, 0,         {H(27), H(30), H(39), H(42), H(16), H(19), H(4), H(7)},
     INTERCHANGED, true},
    {38, 13, 18, 1, KEEP_GEBER, {H(15), H(27), KEEP, KEEP, KEEP, KEEP, KEEP, KEEP}},
    {39, 14, 116, 4, 0,        {H(70), H(77), H(42), H(49), H(100), H(107), H(12), H(19)}},
    {40, 16, 1, 1, 2,          {L(1), H(1), KEEP, KEEP, KEEP, KEEP, KEEP, KEEP}, MINUS_POLARITY},
    {41, 17, 4, 2, 1,          {H(2), H(3), HP(2), HP(3), KEEP, KEEP, KEEP, KEEP}, LOBE_CHECKED},
    {42, 18, 6, 1, 1,          {H(2), H(3), HP(2), HP(3), KEEP, KEEP, KEEP, KEEP}, LOBE_CHECKED},
};
// clang-format on

const BikePreset* findPreset(int code)
{
    const auto* preset = std::find_if(std::begin(BIKE_PRESETS), std::end(BIKE_PRESETS),
                                      [code](const BikePreset& p) { return p.code == code; });
    // Codes without a row, such as 22 and 255, give null.
    return preset != std::end(BIKE_PRESETS) ? preset : nullptr;
}

// Writes one row over the image. The caller has already decided that the row may be written; only
// the option's own flag is tested here.
void writePreset(ParamState& state, const BikePreset& preset)
{
    ParamImage& image = state.image;
    SetFieldRaw(image, TriggerType, 0, preset.triggerType);
    SetFieldRaw(image, LobeCount, 0, preset.lobes);
    SetFieldRaw(image, ChannelCount, 0, preset.channelCount);
    if (preset.geberMode != KEEP_GEBER) {
        SetFieldRaw(image, GeberMode, 0, preset.geberMode);
    }
    // Runs over all channels, not just the row's channel count: code 29 has a count of one but
    // still writes the edges of all four.
    for (int channel = 0; channel < CHANNELS_MAX; ++channel) {
        // Even entries are starts and odd ones are ends: channel index 1 takes entries 2 and 3.
        const Lobe& start = preset.channels[2 * channel];
        const Lobe& end = preset.channels[2 * channel + 1];
        if (start.number != 0) {
            SetFieldRaw(
                image, ChannelStart, channel,
                ChannelByte(start.number, start.secondEdge, start.pickup2, preset.triggerType));
        }
        if (end.number != 0) {
            // For code 39, trigger type 14, H(77) gives 0x0D from the low six bits, 0x80 for the
            // seventh lobe bit and 0x40 for the second edge, so the byte is 0xCD.
            SetFieldRaw(image, ChannelEnd, channel,
                        ChannelByte(end.number, end.secondEdge, end.pickup2, preset.triggerType));
        }
    }
    const Option& option = preset.option;
    // NO_FLAG is tested first so that it is never used as an index into pageFlags. Code 19 writes
    // ServoEnable only when PAGE_SERVO is set.
    if (option.field != nullptr &&
        (option.extraFlag == NO_FLAG || state.pageFlags[option.extraFlag])) {
        SetFieldRaw(image, *option.field, 0, option.value);
    }
}

} // namespace

void ApplyBikePreset(ParamState& state)
{
    const bool bikePage = state.pageFlags[PAGE_BIKE];
    const BikePreset* preset = findPreset(FieldRaw(state.image, BikeCode));
    // Codes 36 and 37 are written even with the Bike flag off; every other row needs it.
    if (preset != nullptr && (bikePage || preset->anyPage)) {
        writePreset(state, *preset);
    }
    // Also runs when no row matched, as with code 255, where the channel count is whatever the
    // image held. It must follow writePreset, which sets the count.
    if (bikePage) {
        ClampChannelCount(state.image);
    }
}
