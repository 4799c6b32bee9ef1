/*
 * Fills the parameter image with start values, page by page. SetDefaultParams turns the page into
 * flags kept in the state, and the later steps read those flags to decide which fields they may
 * write. Values come from two places: a field's own defaultRaw, or the tables below where elements
 * differ or the bike code or output mode decides. The bike code is read from the image and not
 * written here, so it must be in place before the call. Writes go through SetFieldRaw in raw
 * units.
 */
#include "params/param_defaults.h"

#include "params/bike_presets.h"
#include "params/param_codes.h"
#include "params/param_fields.h"

#include <array>
#include <span>

namespace {

using namespace field;

// Load fields have scale 1, so these are the shown numbers too. The points rise, as the axes
// require.
constexpr std::array<int, MAP_ROWS> LOAD_AXIS{30, 50, 60, 70, 75, 80, 85, 90, 95, 100};
// In steps of 100 rpm: 15 is 1500 rpm and 140 is 14000 rpm.
constexpr std::array<int, MAP_COLUMNS> ADVANCE_RPM_AXIS{15, 20, 25, 30,  35,  40,  50, 60,
                                                        70, 80, 90, 100, 110, 120, 140};
// One row of an advance map, 8 to 35 degrees; every row gets it.
constexpr std::array<int, MAP_COLUMNS> ADVANCE_ROW{108, 108, 108, 112, 120, 123, 128, 133,
                                                   135, 135, 135, 135, 135, 135, 135};
constexpr std::array<int, PWM_RPM_POINTS> PWM_RPM_AXIS{20, 40, 60, 80, 100, 120};
constexpr std::array<int, PWM_LOAD_POINTS> PWM_LOAD_AXIS{20, 40, 60, 80};

// A servo curve: rpm points and servo positions in millivolts.
struct ServoCurve {
    // Plain rpm and millivolts here; setServoDefaults divides both down to raw steps.
    std::array<int, MAP_COLUMNS> rpm;
    std::array<int, MAP_COLUMNS> millivolts;
};
constexpr int SERVO_CURVE_BIKE = 19;
constexpr ServoCurve SERVO_CURVE_BIKE19{
    {300, 400, 4100, 4600, 6500, 6700, 7000, 7200, 7500, 7900, 8300, 8600, 8800, 9000, 10500},
    {600, 900, 900, 1220, 1220, 1240, 1290, 1320, 1360, 1480, 1610, 1720, 1800, 1860, 1860}};
constexpr ServoCurve SERVO_CURVE{
    {1000, 2000, 3000, 4000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000,
     16000},
    {2000, 2100, 2200, 2300, 2400, 2450, 2500, 2550, 2600, 2650, 2700, 2750, 2800, 2850, 2900}};
// These steps must equal the scale of ServoRpmAxis and ServoCells, or the stored curve reads back
// stretched.
constexpr int SERVO_RPM_STEP = 100;
constexpr int SERVO_MV_STEP = 20;

// Gear shift light thresholds and grid, and those of the other switching modes.
constexpr int SHIFT_LIGHT_RPM_ON = 90;
// Both thresholds are in 100 rpm, 9000 and 9500, and stay below RPM_THRESHOLD_TOP so that the
// three stored values rise.
constexpr int SHIFT_LIGHT_RPM_OFF = 95;
// Each number is one row of four cell bits: 12 sets bits 2 and 3, 14 sets bits 1 to 3.
constexpr std::array<int, POWER_OUT_GRID_ROWS> SHIFT_LIGHT_GRID{12, 14, 14};
constexpr int SWITCH_RPM_ON = 40;
constexpr int SWITCH_RPM_OFF = 125;
// Bit 1 alone in each of the three rows.
constexpr std::array<int, POWER_OUT_GRID_ROWS> SWITCH_GRID{2, 2, 2};
constexpr int RPM_THRESHOLD_TOP = 140;

void setAll(ParamImage& image, const ParamField& f, int raw)
{
    for (int i = 0; i < f.count; ++i) {
        SetFieldRaw(image, f, i, raw);
    }
}

// Only for fields that have a defaultRaw. NO_DEFAULT would not be refused: cut to a byte or a
// word, INT_MIN is stored as 0.
void setDefault(ParamImage& image, const ParamField& f)
{
    setAll(image, f, f.defaultRaw);
}

// Writes values to consecutive elements from first on; first plus the number of values must not
// exceed the field's count, which SetFieldRaw asserts.
void setValues(ParamImage& image, const ParamField& f, std::span<const int> values, int first = 0)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        SetFieldRaw(image, f, first + static_cast<int>(i), values[i]);
    }
}

// Inputs 1 and 2 by the bike's wiring.
void setInputDefaults(ParamImage& image, int bike)
{
    // Reset first, so that settings of a previously chosen bike do not survive in the branches
    // below that write less. Input 2 keeps the plain default for each bike.
    setDefault(image, InputFunction);
    setDefault(image, InputNeutralSs);
    setDefault(image, InputInversion);
    if (bike == 2) {
        SetFieldRaw(image, InputNeutralSs, 0, 1);
        SetFieldRaw(image, InputFunction, 0, INPUT_BLOCKING);
    } else if (CodeIn(bike, {0, 15, 18, 19, 20, 21, 24, 25, 27})) {
        SetFieldRaw(image, InputFunction, 0, INPUT_BLOCKING);
    } else if (bike == 17) {
        SetFieldRaw(image, InputFunction, 0, INPUT_KILL_SWITCH);
    }
}

// Rpm output pulses by the bike's engine; the retired code and codes without
// a preset keep theirs.
void setRpmPulsesDefault(ParamImage& image, int bike)
{
    // RpmPulses has no defaultRaw, so returning here leaves the byte as it was. BIKE_SPECIAL, 255,
    // also leaves this way.
    if (bike == BIKE_RETIRED || bike >= 41) {
        return;
    }
    int pulses = 2;
    if (bike == 4) {
        pulses = 4;
    } else if ((bike >= 7 && bike <= 14) || (bike >= 34 && bike <= 38) ||
               CodeIn(bike, {21, 23, 26, 28, 29, 30})) {
        pulses = 1;
    }
    SetFieldRaw(image, RpmPulses, 0, pulses);
}

// Fills both maps alike, including the rows and columns that the in-use settings may leave idle.
void setAdvanceMapDefaults(ParamImage& image)
{
    for (const ParamField* f : {&AdvMapLoad, &Adv2MapLoad, &AdvColumns, &Adv2Columns}) {
        setDefault(image, *f);
    }
    setValues(image, AdvLoadAxis, LOAD_AXIS);
    setValues(image, Adv2LoadAxis, LOAD_AXIS);
    setValues(image, AdvRpmAxis, ADVANCE_RPM_AXIS);
    setValues(image, Adv2RpmAxis, ADVANCE_RPM_AXIS);
    for (int row = 0; row < MAP_ROWS; ++row) {
        // Cells are row-major, so row 2 starts at element 30.
        setValues(image, AdvCells, ADVANCE_ROW, row * MAP_COLUMNS);
        setValues(image, Adv2Cells, ADVANCE_ROW, row * MAP_COLUMNS);
    }
}

// Gives each load row the same curve, so the default position depends on rpm alone. ServoMapLoad
// is left as it is.
void setServoDefaults(ParamImage& image, int bike)
{
    for (const ParamField* f :
         {&ServoEnable, &ServoPercent, &ServoHysteresis, &ServoOff, &ServoColumns}) {
        setDefault(image, *f);
    }
    setValues(image, ServoLoadAxis, LOAD_AXIS);
    const ServoCurve& curve = bike == SERVO_CURVE_BIKE ? SERVO_CURVE_BIKE19 : SERVO_CURVE;
    for (int column = 0; column < MAP_COLUMNS; ++column) {
        // 10500 rpm is stored as 105, which fits the byte.
        SetFieldRaw(image, ServoRpmAxis, column, curve.rpm[column] / SERVO_RPM_STEP);
        for (int row = 0; row < MAP_ROWS; ++row) {
            // Integer division drops the remainder: 1220 mV becomes 61, and 1290 mV becomes 64,
            // which shows as 1280 mV.
            SetFieldRaw(image, ServoCells, row * MAP_COLUMNS + column,
                        curve.millivolts[column] / SERVO_MV_STEP);
        }
    }
}

// The on/off map thresholds that a switching mode starts from.
void setOnOffThresholds(ParamImage& image, int output, int rpmOn, int rpmOff)
{
    setValues(image, PowerOutRpmThresholds[output],
              std::array<int, POWER_OUT_RPM_THRESHOLDS>{rpmOn, rpmOff, RPM_THRESHOLD_TOP});
    setDefault(image, PowerOutLoadLow[output]);
    setDefault(image, PowerOutLoadHigh[output]);
    setDefault(image, PowerOutHysteresis[output]);
}

} // namespace

void SetDefaultParams(ParamState& state, int page)
{
    // Must come first, because the following steps read state.pageFlags.
    SetPageFlags(state.pageFlags, page);
    SetGeneralDefaults(state);
    ResetChannelDefaults(state);
    // After the resets, because presets also set GeberMode, and a later ResetChannelDefaults would
    // put its default back.
    ApplyBikePreset(state);
    // Adds its bit and keeps those that are already set.
    state.limitsChanged |= LIMITS_REDRAW;
}

void SetGeneralDefaults(ParamState& state)
{
    ParamImage& image = state.image;
    const PageFlags& flags = state.pageFlags;
    // Used to pick inputs, rpm pulses and the servo curve.
    const int bike = FieldRaw(image, BikeCode);

    if (flags[PAGE_MISC]) {
        for (const ParamField* f :
             {&Limiter, &StartLimiter, &StartLimiterDelay, &ClutchPause, &ClutchTime, &Retard,
              &DwellMode, &DwellTime, &DwellCorrection, &DwellDynamic, &DwellMaxTime, &MinDischarge,
              &DwellMaxRpmLobe, &RevsWithoutIgnition, &CylinderAdvance}) {
            setDefault(image, *f);
        }
        SetCompensationDefault(image);
        setInputDefaults(image, bike);
    }
    if (flags[PAGE_BIKE]) {
        for (const ParamField* f :
             {&BaseAdvance, &Pickup1Polarity, &Pickup2Polarity, &PickupsInterchange, &NoLobeCheck,
              &SparkBeforeLobe, &SpecialStart, &SpecialDwellStart, &SpecialStartPerc,
              &RpmCorrection}) {
            setDefault(image, *f);
        }
        setRpmPulsesDefault(image, bike);
    }
    if (flags[PAGE_SENSORS]) {
        for (const ParamField* f : {&Tps0, &Tps100, &IapPressure1, &IapVoltage1, &IapPressure2,
                                    &IapVoltage2, &LoadSensor}) {
            setDefault(image, *f);
        }
    }
    if (flags[PAGE_ADVANCE]) {
        setAdvanceMapDefaults(image);
    }
    if (flags[PAGE_POWER_OUT]) {
        SetAllPowerOutDefaults(image);
    }
    if (flags[PAGE_SERVO]) {
        setServoDefaults(image, bike);
    }
    if (flags[PAGE_TEST]) {
        setDefault(image, TestRpm);
        setDefault(image, TestServo);
    }
    // Outside the flag tests, as its NO_FLAG says: even a call for one page resets these words.
    setDefault(image, Proprietary);
}

void ResetChannelDefaults(ParamState& state)
{
    // This code has no preset to fill the channels again, so a reset would lose what was set by
    // hand.
    if (FieldRaw(state.image, BikeCode) == BIKE_SPECIAL) {
        return;
    }
    if (state.pageFlags[PAGE_BIKE]) {
        setDefault(state.image, ChannelStart);
        setDefault(state.image, ChannelEnd);
    }
    if (state.pageFlags[PAGE_MISC]) {
        setDefault(state.image, GeberMode);
    }
}

void SetCompensationDefault(ParamImage& image)
{
    setDefault(image, Compensation);
}

void SetAllPowerOutDefaults(ParamImage& image)
{
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        // The mode must be stored before the call below, which reads it back from the image to
        // choose the map. By default output 1 becomes a fuel pump and output 2 a shift light.
        setDefault(image, PowerOutMode[output]);
        SetPowerOutDefaults(image, output, POWER_OUT_LEVEL_FULL);
    }
    // Stops at the two served outputs; the special fields of outputs 3 and 4 have no default
    // value.
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        setDefault(image, PowerOutSpecialPulse[output]);
        setDefault(image, PowerOutSpwmFrequency[output]);
        setDefault(image, PowerOutSpwmDuty[output]);
        setValues(image, PowerOutPwmRpmAxis[output], PWM_RPM_AXIS);
        setValues(image, PowerOutPwmLoadAxis[output], PWM_LOAD_AXIS);
        setDefault(image, PowerOutPwmCells[output]);
    }
}

void SetPowerOutDefaults(ParamImage& image, int output, int level)
{
    if (output < 0 || output >= POWER_OUT_COUNT) {
        return;
    }
    const ParamField& grid = PowerOutGrid[output];
    switch (FieldRaw(image, PowerOutMode[output])) {
    case POWER_OUT_SHIFT_LIGHT:
        // At the grid level the rpm and load thresholds stay, and only the three rows are
        // rewritten.
        if (level != POWER_OUT_LEVEL_GRID) {
            setOnOffThresholds(image, output, SHIFT_LIGHT_RPM_ON, SHIFT_LIGHT_RPM_OFF);
        }
        setValues(image, grid, SHIFT_LIGHT_GRID);
        break;
    case POWER_OUT_OFF:
    case POWER_OUT_FUEL_PUMP:
    case POWER_OUT_SPECIAL:
        // Picking one of these modes leaves the output's present map alone.
        if (level == POWER_OUT_LEVEL_PICKED) {
            break;
        }
        setOnOffThresholds(image, output, SWITCH_RPM_ON, SWITCH_RPM_OFF);
        setValues(image, grid, SWITCH_GRID);
        break;
    default: // Special Pulse and Special PWM keep their maps
        break;
    }
}
