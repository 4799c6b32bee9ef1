/*
 * Corrects out-of-range values in a parameter image in place instead of rejecting them, and sorts
 * trigger types and input functions into groups and flags. ValidateParams drives the limiting:
 * tables pass through limitField or limitRising to limitTable, which reaches bytes and words
 * through callbacks, while single fields are tested and rewritten directly. Order matters: the
 * lobe count is settled before the channels that are fitted to it, and an output's mode before the
 * duty limits that depend on it. No correction is reported to the caller. UpdateInputFunctionFlags
 * is a separate step that derives flags from the image without changing it.
 */
#include "params/param_validation.h"

#include "common/language_text.h"
#include "params/channel_byte.h"
#include "params/param_codes.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

#include <algorithm>

namespace {

using namespace field;

// Axis bounds: rpm axes in hundreds of rpm, load axes in % or kPa.
constexpr int RPM_AXIS_MIN = 3;
constexpr int RPM_AXIS_MAX = 250;
constexpr int LOAD_AXIS_MAX = 999;
constexpr int LOAD_PERCENT_MAX = 100;
// Advance cells: -30 to +60 degrees.
constexpr int ADVANCE_CELL_MIN = 70;
// Cells hold degrees plus 100, so 70 is -30 and 160 is +60.
constexpr int ADVANCE_CELL_MAX = 160;
constexpr int SERVO_PERCENT_MAX = 100;
constexpr int SERVO_STEPS_MAX = 250;
constexpr int COLUMNS_MIN = 1;
constexpr int COLUMNS_MAX = 15;
constexpr int DWELL_MODE_MAX = DWELL_AUTO;
constexpr int PWM_DUTY_MAX = 100;
constexpr int SPECIAL_PULSE_DUTY_MAX = 200;
constexpr int LIMITER_MIN = 10;
constexpr int LIMITER_MAX = 250;
constexpr int BASE_ADVANCE_MAX = 40;
constexpr int COM_PORT_OFFLINE = -1;
// Exclusive bound: port numbers up to 255 pass.
constexpr int COM_PORT_LIMIT = 256;

// Works in place from the first entry upwards, because rising mode compares each entry with the
// neighbour it has just stored. With min 3, max 250, count 3 and step 1, the values 5, 5, 255
// become 5, 6, 250.
template <typename Get, typename Set>
void limitTable(int mode, int min, int max, int count, int step, Get get, Set set)
{
    for (int i = 0; i < count; ++i) {
        int value = get(i);
        if (mode == LIMIT_RISING) {
            // Each entry leaves room for its neighbours: i steps above min for those before it,
            // and one step below max for each entry after it. In three entries from 3 to 250 the
            // first may reach 248 and the second 249. The range must be wide enough to hold count
            // values at this step.
            value = std::max(value, min + step * i);
            value = std::min(value, max - step * (count - 1 - i));
            if (i > 0 && value <= get(i - 1)) {
                // This cannot exceed max, since the previous entry was held at least one step
                // below this entry's own ceiling.
                value = get(i - 1) + step;
            }
        } else {
            value = std::min(std::max(value, min), max);
        }
        set(i, value);
    }
}

void limitField(ParamImage& image, const ParamField& f, int min, int max, int mode = LIMIT_CONSTANT)
{
    // The width also decides what f.address counts: words for a word field, bytes otherwise.
    // Mixing them up would limit a different part of the image.
    if (f.width == FieldWidth::Word) {
        LimitWordTable(image, mode, f.address, 0, min, max, f.count, 1);
    } else {
        LimitByteTable(image, mode, f.address, 0, min, max, f.count);
    }
}

void limitRising(ParamImage& image, const ParamField& f, int min, int max)
{
    limitField(image, f, min, max, LIMIT_RISING);
}

// Trigger types that have a second pick-up, whose channels may select it.
bool hasSecondPickup(int triggerType)
{
    return CodeIn(triggerType, {0, 4, 9, 17, 18, 19});
}

// Must run before validateChannel, which reads the count stored here. Only the upper end is
// limited.
void validateLobeCount(ParamImage& image)
{
    const int type = FieldRaw(image, TriggerType);
    if (type == TRIGGER_ONE_LOBE) {
        SetFieldRaw(image, LobeCount, 0, 1);
    }
    const int max = HasSevenBitLobes(type) ? LOBES_MAX_60_2 : LOBES_MAX;
    if (FieldRaw(image, LobeCount) > max) {
        SetFieldRaw(image, LobeCount, 0, max);
    }
}

// Fits a channel's lobe number to the lobe count and drops the pick-up 2
// choice where the trigger type has no second pick-up.
void validateChannel(ParamImage& image, const ParamField& f, int channel)
{
    const int type = FieldRaw(image, TriggerType);
    const int lobes = FieldRaw(image, LobeCount);
    auto byte = static_cast<std::uint8_t>(FieldRaw(image, f, channel));
    if (ChannelLobe(byte, type) > lobes) {
        byte = ChannelWithLobe(byte, lobes, type);
    }
    // Tested after the cap on purpose: with a lobe count of 0 the cap yields lobe 0, and this step
    // turns it into 1.
    if (ChannelLobe(byte, type) == 0) {
        byte = ChannelWithLobe(byte, 1, type);
    }
    if (!HasSevenBitLobes(type) && !hasSecondPickup(type)) {
        byte &= static_cast<std::uint8_t>(~CHANNEL_PICKUP_2);
    }
    SetFieldRaw(image, f, channel, byte);
}

void validatePowerOut(ParamImage& image, int output)
{
    const int mode = FieldRaw(image, PowerOutMode[output]);
    // Above the shift light only the two special modes named here are accepted; other high codes
    // fall back to POWER_OUT_SPECIAL.
    if (mode > POWER_OUT_SHIFT_LIGHT && mode != POWER_OUT_SPECIAL_PULSE &&
        mode != POWER_OUT_SPECIAL_PWM) {
        SetFieldRaw(image, PowerOutMode[output], 0, POWER_OUT_SPECIAL);
    }

    limitRising(image, PowerOutRpmThresholds[output], RPM_AXIS_MIN, RPM_AXIS_MAX);
    const int loadMax =
        FieldRaw(image, LoadSensor) == LOAD_SENSOR_IAP ? LOAD_AXIS_MAX : LOAD_PERCENT_MAX;
    // The low and high load thresholds are one rising pair.
    LimitWordTable(image, LIMIT_RISING, PowerOutLoadLow[output].address, 0, 0, loadMax, 2, 1);
    // The mode is read again because the check above may have replaced it. The level grid is
    // loaded before the PWM axes and cells are limited, so whatever it puts there is limited too.
    if (FieldRaw(image, PowerOutMode[output]) == POWER_OUT_SHIFT_LIGHT) {
        SetPowerOutDefaults(image, output, POWER_OUT_LEVEL_GRID);
    }
    limitRising(image, PowerOutPwmRpmAxis[output], RPM_AXIS_MIN, RPM_AXIS_MAX);
    limitRising(image, PowerOutPwmLoadAxis[output], 0, loadMax);

    // A special pulse needs a duty long enough to carry it.
    if (FieldRaw(image, PowerOutMode[output]) == POWER_OUT_SPECIAL_PULSE) {
        // Division rounded up: a pulse value of 20 gives a minimum duty of 2, and 25 gives 3.
        const int minDuty = (FieldRaw(image, PowerOutSpecialPulse[output]) + 9) / 10;
        limitField(image, PowerOutPwmCells[output], minDuty, SPECIAL_PULSE_DUTY_MAX);
    } else {
        limitField(image, PowerOutPwmCells[output], 0, PWM_DUTY_MAX);
    }
}

} // namespace

void LimitByteTable(ParamImage& image, int mode, int base, int offset, int min, int max, int count)
{
    const int first = base + offset;
    limitTable(
        mode, min, max, count, 1, [&](int i) { return int{image.Adrb(first + i)}; },
        [&](int i, int value) { image.Adrb(first + i) = static_cast<std::uint8_t>(value); });
}

void LimitWordTable(ParamImage& image, int mode, int base, int offset, int min, int max, int count,
                    int step)
{
    const int first = base + offset;
    limitTable(
        mode, min, max, count, step, [&](int i) { return int{image.Adrw(first + i)}; },
        [&](int i, int value) { image.setAdrw(first + i, static_cast<std::uint16_t>(value)); });
}

void ClampChannelCount(ParamImage& image)
{
    const int count = FieldRaw(image, ChannelCount);
    SetFieldRaw(image, ChannelCount, 0, std::clamp(count, 1, CHANNELS_MAX));
}

void ValidateParams(ParamState& state)
{
    ParamImage& image = state.image;

    ClampChannelCount(image);
    if (FieldRaw(image, DwellMode) > DWELL_MODE_MAX) {
        SetFieldRaw(image, DwellMode, 0, DWELL_MODE_MAX);
    }
    for (const ParamField* axis : {&AdvLoadAxis, &Adv2LoadAxis, &ServoLoadAxis}) {
        limitRising(image, *axis, 0, LOAD_AXIS_MAX);
    }
    for (const ParamField* axis : {&AdvRpmAxis, &Adv2RpmAxis, &ServoRpmAxis}) {
        limitRising(image, *axis, RPM_AXIS_MIN, RPM_AXIS_MAX);
    }
    if (FieldRaw(image, IapPressure1) >= FieldRaw(image, IapPressure2)) {
        // A lower second pressure is raised to the first: 100 and 80 become 100 and 100.
        SetFieldRaw(image, IapPressure2, 0, FieldRaw(image, IapPressure1));
    }
    limitField(image, AdvCells, ADVANCE_CELL_MIN, ADVANCE_CELL_MAX);
    limitField(image, Adv2Cells, ADVANCE_CELL_MIN, ADVANCE_CELL_MAX);
    limitField(image, ServoCells, 0,
               FieldRaw(image, ServoPercent) != 0 ? SERVO_PERCENT_MAX : SERVO_STEPS_MAX);
    for (const ParamField* columns : {&AdvColumns, &Adv2Columns, &ServoColumns}) {
        limitField(image, *columns, COLUMNS_MIN, COLUMNS_MAX);
    }

    validateLobeCount(image);
    // Covers all channel slots, not just those within the current channel count, so slots that are
    // not in use hold valid lobes as well.
    for (int channel = 0; channel < CHANNELS_MAX; ++channel) {
        validateChannel(image, ChannelStart, channel);
        validateChannel(image, ChannelEnd, channel);
    }
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        validatePowerOut(image, output);
    }

    limitField(image, Limiter, LIMITER_MIN, LIMITER_MAX);
    limitField(image, StartLimiter, LIMITER_MIN, LIMITER_MAX);
    if (FieldRaw(image, BaseAdvance) > BASE_ADVANCE_MAX) {
        SetFieldRaw(image, BaseAdvance, 0, BASE_ADVANCE_MAX);
    }

    // The language is kept outside state, so validating an image, even a scratch copy, can switch
    // it for the whole program.
    if (LanguageIndex() != LANGUAGE_GERMAN && LanguageIndex() != LANGUAGE_CZECH) {
        SetLanguageIndex(LANGUAGE_ENGLISH);
    }
    // The values -1 to 255 are kept and others become -1. The automatic port below has no offline
    // value: it accepts 1 to 255 and otherwise falls back to 1.
    if (state.comPort >= COM_PORT_LIMIT || state.comPort < COM_PORT_OFFLINE) {
        state.comPort = COM_PORT_OFFLINE;
    }
    if (state.comPortAuto >= COM_PORT_LIMIT || state.comPortAuto <= 0) {
        state.comPortAuto = 1;
    }
}

bool IsTriggerGroup1(int triggerType)
{
    return triggerType == TRIGGER_ONE_LOBE;
}

bool IsTriggerGroup2(int triggerType)
{
    // Differs from hasSecondPickup, which also includes type 19, so the two lists cannot stand in
    // for each other.
    return CodeIn(triggerType, {0, 4, 9, 17, 18});
}

bool IsTriggerGroup3(int triggerType)
{
    return CodeIn(triggerType, {6, 11, 12, 14});
}

void UpdateInputFunctionFlags(ParamState& state)
{
    InputFunctionFlags& flags = state.inputFunctionFlags;
    // Cleared first, so that a function no longer assigned to an input loses its flag.
    flags.fill(false);
    flags[INPUT_FLAG_SPECIAL_BIKE] = FieldRaw(state.image, BikeCode) == BIKE_SPECIAL;
    flags[INPUT_FLAG_NEUTRAL_SIDE_STAND] = FieldRaw(state.image, InputNeutralSs) != 0;
    // The neutral and side stand input implies blocking and ends the evaluation: functions
    // assigned to single inputs are then ignored, while the special bike flag set above stays.
    if (flags[INPUT_FLAG_NEUTRAL_SIDE_STAND]) {
        flags[INPUT_FLAG_BLOCKING] = true;
        return;
    }
    // Inputs sharing a function just set the same flag again, and codes without a case set none.
    for (int input = 0; input < InputFunction.count; ++input) {
        switch (FieldRaw(state.image, InputFunction, input)) {
        case INPUT_KILL_SWITCH:
            flags[INPUT_FLAG_KILL_SWITCH] = true;
            break;
        case INPUT_BLOCKING:
            flags[INPUT_FLAG_BLOCKING] = true;
            break;
        case INPUT_QUICKSHIFT:
            flags[INPUT_FLAG_QUICKSHIFT] = true;
            break;
        case INPUT_RETARD:
            flags[INPUT_FLAG_RETARD] = true;
            break;
        case INPUT_START_LIMITER:
            flags[INPUT_FLAG_START_LIMITER] = true;
            break;
        case INPUT_SECOND_MAP:
            flags[INPUT_FLAG_SECOND_MAP] = true;
            break;
        case INPUT_TACHO_LAMBDA:
            flags[INPUT_FLAG_TACHO_LAMBDA] = true;
            break;
        default:
            break;
        }
    }
}
