/*
 * Describes the parameter image as constant data: where a value sits, how wide it is, how its raw
 * number becomes a shown one or a file one, and which page flag lets defaults write it. FieldRaw
 * and SetFieldRaw take such a description and an element index, so callers need no addresses. Both
 * work in raw units; shown() converts for display, while FileSlot carries a separate conversion
 * for the file. PARAM_FIELDS points at the same objects for code that walks the whole image, so a
 * new field belongs there too. Changing an address changes what the stored bytes mean.
 */
#pragma once

#include "params/page_flags.h"
#include "params/param_image.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

// Decides how address and index count: in single bytes, or in two-byte words.
enum class FieldWidth : std::uint8_t { Byte, Word };

// Where a field sits in a .ign record.
struct FileSlot {
    // Fields may share a key: Tps0 and Tps100 both name TPS, so a key alone does not identify a
    // field.
    std::string_view key; // empty: the field is not in the file
    // Independent of ParamField::scale. Limiter shows 11000 for raw 110 but has 110 in the file,
    // while ClutchPause has 500 in both places for raw 50.
    int scale = 1;        // file value = scale x (raw + offset)
    // Added before scaling, as in shown(): raw 70 with offset -100 is -30 in the file.
    int offset = 0;
};

// A field whose default is a table, depends on the bike or the output mode,
// or that no default writes.
inline constexpr int NO_DEFAULT = INT_MIN;
// A field whose default is written whatever the page flags say.
inline constexpr int NO_FLAG = -1;

// One field of the parameter image: count consecutive elements of one width.
struct ParamField {
    // The table below uses designated initializers, which C++ accepts only in declaration order,
    // so reordering these members breaks it.
    std::string_view name;
    FieldWidth width = FieldWidth::Byte;
    // The two kinds of address must not be compared directly; firstByte() puts them on one scale.
    int address = 0; // byte address, or word index for word fields
    // Valid element indexes run from 0 to count - 1; the accessors assert this.
    int count = 1;
    // Affects reading only. Storing -1 in a byte field leaves 255, and a signed read gives -1
    // again.
    bool isSigned = false;
    // May differ from flag: BaseAdvance is shown on the Advance page but gets its default with the
    // Bike flag.
    int page = PAGE_MISC; // the page that shows it
    // Test for NO_FLAG before using this as an index, since -1 lies outside PageFlags.
    int flag = PAGE_MISC; // the PageFlags entry that lets defaults and presets write it
    // Also the step of the control: with scale 100, values between two hundreds cannot be stored.
    int scale = 1;        // shown = scale x (raw + offset)
    // In raw steps, not shown units, because it is added before the multiplication.
    int offset = 0;
    // Not enforced by SetFieldRaw, so the image can hold values outside the range. For Limiter,
    // 1000 to 25000 rpm means raw 10 to 250.
    int shownMin = 0; // the range the controls offer, in shown units
    int shownMax = 255;
    FileSlot file;
    // In raw units, so a field with offset -100 needs 100 here to start at a shown 0.
    int defaultRaw = NO_DEFAULT; // the default of every element

    constexpr int elementSize() const { return width == FieldWidth::Word ? 2 : 1; }
    // Proprietary, at word 61, starts at byte 122.
    constexpr int firstByte() const { return address * elementSize(); }
    // One past the last byte: five words from byte 122 end at 132, so the field covers 122 to 131.
    constexpr int endByte() const { return firstByte() + count * elementSize(); }
    // Expects raw as FieldRaw returns it, with the sign already applied. Raw 108 with offset -100
    // and scale 1 shows 8; raw 110 with scale 100 shows 11000.
    constexpr int shown(int raw) const { return scale * (raw + offset); }
};

// Raw value of element index of a field, signed where the field is.
int FieldRaw(const ParamImage& image, const ParamField& field, int index = 0);
// Stores raw into element index, cut to the field's width.
void SetFieldRaw(ParamImage& image, const ParamField& field, int index, int raw);

// Map tables: 10 load rows by 15 rpm columns, row-major.
inline constexpr int MAP_ROWS = 10;
// The distance between rows: a cell's index is row * 15 + column, so row 9, column 14 is 149, the
// last one.
inline constexpr int MAP_COLUMNS = 15;
inline constexpr int MAP_CELLS = MAP_ROWS * MAP_COLUMNS;
// Power outputs served by the program; the layout keeps room for four.
inline constexpr int POWER_OUT_COUNT = 2;
// Explains the gaps after the per-output blocks. The grids of outputs 1 and 2 end at byte 251 and
// the next field starts at 258, which leaves three bytes each for two more.
inline constexpr int POWER_OUT_ROOM = 4;
// Three thresholds divide the rpm range into four, matching the four cell bits of a grid row.
inline constexpr int POWER_OUT_RPM_THRESHOLDS = 3;
// Two load thresholds, low and high, divide the load range into three, one for each row.
inline constexpr int POWER_OUT_GRID_ROWS = 3;
inline constexpr int PWM_RPM_POINTS = 6;
inline constexpr int PWM_LOAD_POINTS = 4;
// 24 cells per output. With six rpm points to a row, load row 2 and rpm column 3 is cell 15.
inline constexpr int PWM_CELLS = PWM_RPM_POINTS * PWM_LOAD_POINTS;
// Split over two fields: InputFunction holds the first two, InputFunctionHidden the other four.
inline constexpr int INPUT_COUNT = 6;

// One field per entry reads better than one member per line.
// clang-format off
namespace field {

using enum FieldWidth;

// Sensor calibration: shown on the Miscellaneous page, defaulted with the sensor flag.
inline constexpr ParamField Tps0{.name = "TPS voltage at 0 % throttle [mV]", .width = Word,
    .address = 0, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"TPS"}, .defaultRaw = 700};
// A word, because millivolts exceed a byte. The default lies 3090 mV above that of Tps0.
inline constexpr ParamField Tps100{.name = "TPS voltage at 100 % throttle [mV]", .width = Word,
    .address = 1, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"TPS"},
    .defaultRaw = 3790};
// Pressure and voltage alternate in the words, point 1 before point 2. The defaults go from 55 kPa
// at 2305 mV to 105 kPa at 3756 mV, about 29 mV per kPa.
inline constexpr ParamField IapPressure1{.name = "IAP point 1 pressure [kPa]", .width = Word,
    .address = 2, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"IAP_SENSOR"},
    .defaultRaw = 55};
// The voltage belonging to IapPressure1; the two should be changed as a pair.
inline constexpr ParamField IapVoltage1{.name = "IAP point 1 voltage [mV]", .width = Word,
    .address = 3, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"IAP_SENSOR"},
    .defaultRaw = 2305};
inline constexpr ParamField IapPressure2{.name = "IAP point 2 pressure [kPa]", .width = Word,
    .address = 4, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"IAP_SENSOR"},
    .defaultRaw = 105};
// Last of the four values that share the key IAP_SENSOR.
inline constexpr ParamField IapVoltage2{.name = "IAP point 2 voltage [mV]", .width = Word,
    .address = 5, .flag = PAGE_SENSORS, .shownMax = 65535, .file = {"IAP_SENSOR"},
    .defaultRaw = 3756};

// Load axes of the maps, rising, in throttle % or kPa by the load sensor.
inline constexpr ParamField AdvLoadAxis{.name = "advance map 1 load axis", .width = Word,
    .address = 6, .count = MAP_ROWS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMax = 999,
    .file = {"ADV_IAP"}};
// Words 16 to 25 follow directly on map 1's words 6 to 15, so neither axis can grow in place.
inline constexpr ParamField Adv2LoadAxis{.name = "advance map 2 load axis", .width = Word,
    .address = 16, .count = MAP_ROWS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMax = 999,
    .file = {"ADV2_IAP"}};
// No defaultRaw, because the ten points differ; setServoDefaults writes them from a table.
inline constexpr ParamField ServoLoadAxis{.name = "servo map load axis", .width = Word,
    .address = 26, .count = MAP_ROWS, .page = PAGE_SERVO, .flag = PAGE_SERVO, .shownMax = 999,
    .file = {"SERVO_IAP"}};

// On/off map load thresholds of each power output, low and high.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutLoadLow{{
    {.name = "output 1 on/off low load threshold", .width = Word, .address = 36,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT1"}, .defaultRaw = 75},
    {.name = "output 2 on/off low load threshold", .width = Word, .address = 38,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT2"}, .defaultRaw = 75},
}};
// Lies between the low thresholds in memory: words 36 and 37 are low and high of output 1, 38 and
// 39 those of output 2. That is why each entry has a count of one.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutLoadHigh{{
    {.name = "output 1 on/off high load threshold", .width = Word, .address = 37,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT1"}, .defaultRaw = 90},
    {.name = "output 2 on/off high load threshold", .width = Word, .address = 39,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT2"}, .defaultRaw = 90},
}};
// Four words per output, 44 to 47 and 48 to 51. The points differ, so the default comes from a
// table.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutPwmLoadAxis{{
    {.name = "output 1 PWM map load axis", .width = Word, .address = 44,
     .count = PWM_LOAD_POINTS, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT1_PWM"}},
    {.name = "output 2 PWM map load axis", .width = Word, .address = 48,
     .count = PWM_LOAD_POINTS, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 999,
     .file = {"POWER_OUT2_PWM"}},
}};

// The only signed word field: a stored 65535 reads as -1. It fills words 61 to 65.
inline constexpr ParamField Proprietary{.name = "proprietary values", .width = Word,
    .address = 61, .count = 5, .isSigned = true, .page = PAGE_TEST, .flag = NO_FLAG,
    .shownMin = -32000, .shownMax = 32000, .file = {"PROPRIETARY"}, .defaultRaw = 0};

// Bike page: bike code and trigger set-up.
inline constexpr ParamField BikeCode{.name = "bike code", .address = 140, .page = PAGE_BIKE,
    .flag = PAGE_BIKE, .file = {"BIKE"}};
// The default 2 is POLARITY_AUTO.
inline constexpr ParamField Pickup1Polarity{.name = "pick-up 1 polarity", .address = 142,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 2, .file = {"INPUT"}, .defaultRaw = 2};
// Shares the key INPUT with the other polarity, the input functions and InputNeutralSs.
inline constexpr ParamField Pickup2Polarity{.name = "pick-up 2 polarity", .address = 143,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 2, .file = {"INPUT"},
    .defaultRaw = 2};
inline constexpr ParamField PickupsInterchange{.name = "pick-ups interchanged", .address = 144,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1, .file = {"PICKUPS_INTERCHANGE"},
    .defaultRaw = 0};
inline constexpr ParamField NoLobeCheck{.name = "lobe length not checked", .address = 145,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1, .file = {"NO_LOBE_CHECK"},
    .defaultRaw = 0};
// Has no defaultRaw, and SetGeneralDefaults leaves it alone, unlike the switches around it.
inline constexpr ParamField InterlockInput{.name = "inputs block each other", .address = 146,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1, .file = {"INTERLOCK_INPUT"}};
inline constexpr ParamField SparkBeforeLobe{.name = "ignition also before the lobe",
    .address = 147, .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1,
    .file = {"SPARK_BEFORE_LOBE"}, .defaultRaw = 0};
// Its percentage, SpecialStartPerc, is a separate byte at 167; both return to 0 with the Bike
// flag.
inline constexpr ParamField SpecialStart{.name = "delayed ignition at start", .address = 148,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1, .file = {"SPECIAL_START"},
    .defaultRaw = 0};
inline constexpr ParamField SpecialDwellStart{.name = "special dwell at start", .address = 149,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 1, .file = {"SPECIAL_DWELL_START"},
    .defaultRaw = 0};
// The Miscellaneous flag resets this although the Bike page shows it, so defaults for the Bike
// page alone keep the user's number.
inline constexpr ParamField RevsWithoutIgnition{.name = "revolutions without ignition at start",
    .address = 150, .page = PAGE_BIKE, .flag = PAGE_MISC, .shownMax = 40,
    .file = {"BIKE"}, .defaultRaw = 1};
// Like RevsWithoutIgnition, reset with the Miscellaneous flag. SetCompensationDefault can also
// restore it alone, without looking at the flags.
inline constexpr ParamField Compensation{.name = "compensation", .address = 151,
    .page = PAGE_BIKE, .flag = PAGE_MISC, .file = {"BIKE"}, .defaultRaw = 11};
// Shown signed: 255 and 254 make the output follow pick-up 1 or 2.
inline constexpr ParamField RpmPulses{.name = "rpm output pulses per revolution",
    .address = 152, .isSigned = true, .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMin = -2,
    .shownMax = 12, .file = {"RPM"}};
// Raw 100 means no correction, and the range -60 to 60 is raw 40 to 160. A cleared byte would read
// as -100, not as zero.
inline constexpr ParamField RpmCorrection{.name = "rpm output correction", .address = 153,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .offset = -100, .shownMin = -60, .shownMax = 60,
    .file = {.key = "RPM", .offset = -100}, .defaultRaw = 100};
// 19 is TRIGGER_TYPE_COUNT - 1, so a new trigger type has to raise it. The general defaults do not
// write this field.
inline constexpr ParamField TriggerType{.name = "trigger type", .address = 154,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 19, .file = {"BIKE"}};
// 120 is LOBES_MAX_60_2, the larger of the two lobe limits in param_codes.h; the other, LOBES_MAX,
// is 58. Zero lobes are not offered.
inline constexpr ParamField LobeCount{.name = "lobes per revolution", .address = 155,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMin = 1, .shownMax = 120,
    .file = {"BIKE"}};
// Limited to 4 because ChannelStart and ChannelEnd hold four bytes each.
inline constexpr ParamField ChannelCount{.name = "ignition channels", .address = 156,
    .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMin = 1, .shownMax = 4, .file = {"BIKE"}};
// Reset with the Miscellaneous flag, set by the presets with the Bike flag.
inline constexpr ParamField GeberMode{.name = "ignitions per revolution", .address = 157,
    .page = PAGE_BIKE, .flag = PAGE_MISC, .shownMax = 4, .file = {"GEBER_MODE"},
    .defaultRaw = 1};
// Channel bytes, coded as in channel_byte.h; in the file start and end
// lines alternate per channel (lines 2, 4, 6, 8 and 3, 5, 7, 9).
inline constexpr ParamField ChannelStart{.name = "channel start lobe (maximum advance)",
    .address = 158, .count = 4, .page = PAGE_BIKE, .flag = PAGE_BIKE, .file = {"BIKE"},
    .defaultRaw = 0};
// Starts and ends are two separate blocks in the image: the second channel has its start at byte
// 159 and its end at 163. Code that goes through the file lines has to switch between the two
// fields.
inline constexpr ParamField ChannelEnd{.name = "channel end lobe (start advance)",
    .address = 162, .count = 4, .page = PAGE_BIKE, .flag = PAGE_BIKE, .file = {"BIKE"},
    .defaultRaw = 0};
// Byte 166, just before this one, belongs to no field.
inline constexpr ParamField SpecialStartPerc{.name = "delayed-start ignition percentage",
    .address = 167, .page = PAGE_BIKE, .flag = PAGE_BIKE, .shownMax = 250,
    .file = {"SPECIAL_START_PERC"}, .defaultRaw = 0};

// Miscellaneous page: limiters, clutch, retard, dwell.
inline constexpr ParamField Limiter{.name = "limiter [rpm]", .address = 172, .scale = 100,
    .shownMin = 1000, .shownMax = 25000, .file = {"LIMITER"}, .defaultRaw = 110};
// The default is 10000 rpm, 1000 below that of Limiter. As with Limiter, the file holds the raw
// 100.
inline constexpr ParamField StartLimiter{.name = "start limiter [rpm]", .address = 173,
    .scale = 100, .shownMin = 1000, .shownMax = 25000, .file = {"START_LIM"}, .defaultRaw = 100};
// Steps of 100 ms, raw 0 to 50. The file holds milliseconds here, while StartLimiter beside it is
// stored raw.
inline constexpr ParamField StartLimiterDelay{.name = "start limiter delay [ms]",
    .address = 175, .scale = 100, .shownMax = 5000, .file = {.key = "START_LIM_DELAY", .scale = 100},
    .defaultRaw = 0};
// Raw 50 is 500 ms, on screen and in the file.
inline constexpr ParamField ClutchPause{.name = "clutch master pause [ms]", .address = 176,
    .scale = 10, .shownMax = 2500, .file = {.key = "CLUTCH", .scale = 10}, .defaultRaw = 50};
// Counts in 5 ms, not 10 ms as the pause does, so the default 20 is 100 ms. Both share the key
// CLUTCH, each with its own scale.
inline constexpr ParamField ClutchTime{.name = "clutch master time [ms]", .address = 177,
    .scale = 5, .shownMax = 1250, .file = {.key = "CLUTCH", .scale = 5}, .defaultRaw = 20};
// No offset, so the angle cannot be negative.
inline constexpr ParamField Retard{.name = "retard [deg]", .address = 178, .shownMax = 60,
    .file = {"RETARD"}, .defaultRaw = 6};
// The default 3 is DWELL_AUTO.
inline constexpr ParamField DwellMode{.name = "dwell mode", .address = 179, .shownMax = 3,
    .file = {"DWELL"}, .defaultRaw = 3};
// Raw 30 shows as 3000 us but stands as 30 in the file, because the file scale stays 1.
inline constexpr ParamField DwellTime{.name = "dwell time [us]", .address = 180, .scale = 100,
    .shownMax = 20000, .file = {"DWELL"}, .defaultRaw = 30};
// Starts at 25, so a cleared byte lies outside the range; raw 100 leaves the dwell at 100 %.
inline constexpr ParamField DwellCorrection{.name = "dwell correction [%]", .address = 181,
    .shownMin = 25, .shownMax = 250, .file = {"DWELL"}, .defaultRaw = 100};
inline constexpr ParamField DwellDynamic{.name = "dynamic addition of dwell [%]",
    .address = 182, .shownMax = 30, .file = {"DWELL"}, .defaultRaw = 12};
// Same 100 us step as DwellTime; the default 100 is 10000 us, half of the largest value offered.
inline constexpr ParamField DwellMaxTime{.name = "maximum dwell time [us]", .address = 183,
    .scale = 100, .shownMax = 20000, .file = {"DWELL"}, .defaultRaw = 100};
// The range covers only raw 10 to 30, with the default of 2000 us in the middle.
inline constexpr ParamField MinDischarge{.name = "minimum duration of discharge [us]",
    .address = 184, .scale = 100, .shownMin = 1000, .shownMax = 3000, .file = {"DUR_DISCHARG"},
    .defaultRaw = 20};
// Raw 9 is 900 rpm. Raw 0 is not offered, as the range begins at 100 rpm.
inline constexpr ParamField DwellMaxRpmLobe{.name = "maximum rpm for lobe dwell [rpm]",
    .address = 185, .scale = 100, .shownMin = 100, .shownMax = 25000, .file = {"DWELL"},
    .defaultRaw = 9};
// The default is LOAD_SENSOR_NONE. Choosing the Miscellaneous page sets the sensor flag as well,
// so this is reset together with the calibration.
inline constexpr ParamField LoadSensor{.name = "load sensor", .address = 186,
    .flag = PAGE_SENSORS, .shownMax = 2, .file = {"TPSIAP_SENSOR"}, .defaultRaw = 0};
// Multifunction inputs 1 and 2; the bike code may override the default.
inline constexpr ParamField InputFunction{.name = "input function of inputs 1 and 2",
    .address = 189, .count = 2, .shownMax = 11, .file = {"INPUT"}, .defaultRaw = 0};
// Inputs 3 to 6: kept hidden, carried only by whole-image copies.
inline constexpr ParamField InputFunctionHidden{.name = "input function of inputs 3 to 6",
    .address = 191, .count = 4, .shownMax = 11, .file = {}};
// One byte of bits shared by the inputs, so changing one input has to keep the other bits. With an
// empty key it has no file entry of its own.
inline constexpr ParamField InputInversion{.name = "input inversion bits", .address = 195,
    .file = {}, .defaultRaw = 0};
// The default becomes 1 for bike code 2, written by setInputDefaults after the general reset.
inline constexpr ParamField InputNeutralSs{.name = "inputs used for neutral and side stand",
    .address = 196, .shownMax = 1, .file = {"INPUT"}, .defaultRaw = 0};

// Advance page.
inline constexpr ParamField BaseAdvance{.name = "base advance [deg]", .address = 203,
    .page = PAGE_ADVANCE, .flag = PAGE_BIKE, .shownMax = 40, .file = {"BASE_ADV"},
    .defaultRaw = 10};
// With 0 the load axis is out of use, yet the defaults still fill the axis and ten rows, so
// turning it on finds a complete table.
inline constexpr ParamField AdvMapLoad{.name = "advance map 1 load axis in use",
    .address = 204, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMax = 1,
    .file = {"ADV_MAP"}, .defaultRaw = 0};
// Separate from AdvMapLoad: one map can use its load axis while the other does not.
inline constexpr ParamField Adv2MapLoad{.name = "advance map 2 load axis in use",
    .address = 205, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMax = 1,
    .file = {"ADV2_MAP"}, .defaultRaw = 0};
// Using fewer columns does not pack the table: rows stay 15 cells apart, and row 1 still starts at
// cell 15.
inline constexpr ParamField AdvColumns{.name = "advance map 1 rpm columns in use",
    .address = 206, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMin = 1, .shownMax = 15,
    .file = {"ADV_COLUMNS"}, .defaultRaw = 15};
inline constexpr ParamField Adv2Columns{.name = "advance map 2 rpm columns in use",
    .address = 207, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .shownMin = 1, .shownMax = 15,
    .file = {"ADV2_COLUMNS"}, .defaultRaw = 15};
// Raw 100 is no correction, and -30 to 30 degrees is raw 70 to 130. The four bytes share one
// default, and the Miscellaneous flag resets them although the Advance page shows them.
inline constexpr ParamField CylinderAdvance{.name = "advance correction per cylinder [deg]",
    .address = 208, .count = 4, .page = PAGE_ADVANCE, .flag = PAGE_MISC, .offset = -100,
    .shownMin = -30, .shownMax = 30, .file = {.key = "CORR_ADVANCE", .offset = -100}, .defaultRaw = 100};

// Power out page, per output.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutMode{{
    {.name = "output 1 mode", .address = 214, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT,
     .file = {"POWER_OUT1"}, .defaultRaw = 1},
    {.name = "output 2 mode", .address = 215, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT,
     .file = {"POWER_OUT2"}, .defaultRaw = 2},
}};
// No defaultRaw, because the values depend on the mode: setOnOffThresholds writes 9000, 9500 and
// 14000 rpm for a shift light, and 4000, 12500 and 14000 for the other switching modes.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutRpmThresholds{{
    {.name = "output 1 on/off rpm thresholds", .address = 218,
     .count = POWER_OUT_RPM_THRESHOLDS, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT,
     .scale = 100, .shownMin = 300, .shownMax = 25000, .file = {.key = "POWER_OUT1", .scale = 100}},
    {.name = "output 2 on/off rpm thresholds", .address = 221,
     .count = POWER_OUT_RPM_THRESHOLDS, .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT,
     .scale = 100, .shownMin = 300, .shownMax = 25000, .file = {.key = "POWER_OUT2", .scale = 100}},
}};
// Ten times finer than the thresholds: raw 10 is 100 rpm here but 1000 rpm there, so the raw
// numbers cannot be added directly.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutHysteresis{{
    {.name = "output 1 on/off hysteresis [rpm]", .address = 230, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 10, .shownMax = 2500, .file = {.key = "POWER_OUT1", .scale = 10},
     .defaultRaw = 10},
    {.name = "output 2 on/off hysteresis [rpm]", .address = 231, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 10, .shownMax = 2500, .file = {.key = "POWER_OUT2", .scale = 10},
     .defaultRaw = 10},
}};
// Outputs 3 and 4 have no controls; their special values come only from a file.
inline constexpr std::array<ParamField, POWER_OUT_ROOM> PowerOutSpwmFrequency{{
    {.name = "output 1 special PWM frequency", .address = 234, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .shownMin = 2, .shownMax = 20, .file = {"POWER_OUT1_SPWM_FR"},
     .defaultRaw = 10},
    {.name = "output 2 special PWM frequency", .address = 235, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .shownMin = 2, .shownMax = 20, .file = {"POWER_OUT2_SPWM_FR"},
     .defaultRaw = 10},
    {.name = "output 3 special PWM frequency", .address = 236, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .file = {"POWER_OUT3_SPWM_FR"}},
    {.name = "output 4 special PWM frequency", .address = 237, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .file = {"POWER_OUT4_SPWM_FR"}},
}};
// Only the first two entries have a default; a loop that calls setDefault must stop at
// POWER_OUT_COUNT. Percent is stored as it is.
inline constexpr std::array<ParamField, POWER_OUT_ROOM> PowerOutSpwmDuty{{
    {.name = "output 1 special PWM duty [%]", .address = 238, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .shownMin = 10, .shownMax = 100, .file = {"POWER_OUT1_SP_PWM"},
     .defaultRaw = 100},
    {.name = "output 2 special PWM duty [%]", .address = 239, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .shownMin = 10, .shownMax = 100, .file = {"POWER_OUT2_SP_PWM"},
     .defaultRaw = 100},
    {.name = "output 3 special PWM duty [%]", .address = 240, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .file = {"POWER_OUT3_SP_PWM"}},
    {.name = "output 4 special PWM duty [%]", .address = 241, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .file = {"POWER_OUT4_SP_PWM"}},
}};
// Raw 20 is 100. The range for outputs 1 and 2 ends at raw 100, while 1275 for outputs 3 and 4 is
// raw 255, the whole byte.
inline constexpr std::array<ParamField, POWER_OUT_ROOM> PowerOutSpecialPulse{{
    {.name = "output 1 special pulse", .address = 242, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 5, .shownMin = 5, .shownMax = 500,
     .file = {.key = "POWER_OUT1_SPULSE", .scale = 5}, .defaultRaw = 20},
    {.name = "output 2 special pulse", .address = 243, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 5, .shownMin = 5, .shownMax = 500,
     .file = {.key = "POWER_OUT2_SPULSE", .scale = 5}, .defaultRaw = 20},
    {.name = "output 3 special pulse", .address = 244, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 5, .shownMax = 1275,
     .file = {.key = "POWER_OUT3_SPULSE", .scale = 5}},
    {.name = "output 4 special pulse", .address = 245, .page = PAGE_POWER_OUT,
     .flag = PAGE_POWER_OUT, .scale = 5, .shownMax = 1275,
     .file = {.key = "POWER_OUT4_SPULSE", .scale = 5}},
}};
// On/off grid rows; bits 0..3 are a row's four cells. In the file, lines 3 to 5.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutGrid{{
    {.name = "output 1 on/off grid rows", .address = 246, .count = POWER_OUT_GRID_ROWS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 15, .file = {"POWER_OUT1"}},
    {.name = "output 2 on/off grid rows", .address = 249, .count = POWER_OUT_GRID_ROWS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 15, .file = {"POWER_OUT2"}},
}};
// Six bytes per output, from 258 and 264; bytes 270 to 281 would fit two more axes. The default
// points run from 2000 to 12000 rpm in steps of 2000.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutPwmRpmAxis{{
    {.name = "output 1 PWM map rpm axis", .address = 258, .count = PWM_RPM_POINTS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .scale = 100, .shownMin = 300,
     .shownMax = 25000, .file = {.key = "POWER_OUT1_PWM", .scale = 100}},
    {.name = "output 2 PWM map rpm axis", .address = 264, .count = PWM_RPM_POINTS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .scale = 100, .shownMin = 300,
     .shownMax = 25000, .file = {.key = "POWER_OUT2_PWM", .scale = 100}},
}};
// Load row r by rpm column k; in the file lines 2 to 5, one row each.
inline constexpr std::array<ParamField, POWER_OUT_COUNT> PowerOutPwmCells{{
    {.name = "output 1 PWM map cells [% duty]", .address = 282, .count = PWM_CELLS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 200,
     .file = {"POWER_OUT1_PWM"}, .defaultRaw = 0},
    {.name = "output 2 PWM map cells [% duty]", .address = 306, .count = PWM_CELLS,
     .page = PAGE_POWER_OUT, .flag = PAGE_POWER_OUT, .shownMax = 200,
     .file = {"POWER_OUT2_PWM"}, .defaultRaw = 0},
}};

// Servo page.
inline constexpr ParamField ServoEnable{.name = "servo enabled", .address = 378,
    .page = PAGE_SERVO, .flag = PAGE_SERVO, .shownMax = 1, .file = {"SERVO_ENABLE"},
    .defaultRaw = 0};
// Changes the unit of ServoCells but not its description: shown() still multiplies by 20, so raw
// 50 gives 1000. Code that shows percent has to use the raw value.
inline constexpr ParamField ServoPercent{.name = "servo map in percent", .address = 379,
    .page = PAGE_SERVO, .flag = PAGE_SERVO, .shownMax = 1, .file = {"SERVO_PERCENT"},
    .defaultRaw = 0};
// Three modes, where the advance maps have a plain on or off. It has no defaultRaw, and the servo
// defaults keep the present mode.
inline constexpr ParamField ServoMapLoad{.name = "servo map load mode", .address = 380,
    .page = PAGE_SERVO, .flag = PAGE_SERVO, .shownMax = 2, .file = {"SERVO_MAP"}};
// As with AdvColumns, this limits how many columns are used and not the distance between rows.
inline constexpr ParamField ServoColumns{.name = "servo map rpm columns in use",
    .address = 381, .page = PAGE_SERVO, .flag = PAGE_SERVO, .shownMin = 1, .shownMax = 15,
    .file = {"SERVO_COLUMNS"}, .defaultRaw = 15};
// Raw 20 is 100 mV. The upper end, 1275 mV, is raw 255, so the whole byte can be used.
inline constexpr ParamField ServoHysteresis{.name = "servo hysteresis [mV]", .address = 382,
    .page = PAGE_SERVO, .flag = PAGE_SERVO, .scale = 5, .shownMax = 1275,
    .file = {.key = "SERVO_HYSTER", .scale = 5}, .defaultRaw = 20};
// Shown in millivolts but stored raw in the file: raw 100 is 500 mV on screen and 100 under
// SERVO_NO. ServoHysteresis, by contrast, has its file value scaled by 5.
inline constexpr ParamField ServoOff{.name = "servo off position [mV]", .address = 383,
    .page = PAGE_SERVO, .flag = PAGE_SERVO, .scale = 5, .shownMax = 1250, .file = {"SERVO_NO"},
    .defaultRaw = 0};

// Test page; not in the file.
inline constexpr ParamField TestRpm{.name = "test rpm", .address = 386, .page = PAGE_TEST,
    .flag = PAGE_TEST, .scale = 100, .shownMin = 200, .shownMax = 25000, .file = {},
    .defaultRaw = 50};
// The default 50 shows as 500; the lowest value offered, 10, is raw 1.
inline constexpr ParamField TestServo{.name = "test servo position", .address = 387,
    .page = PAGE_TEST, .flag = PAGE_TEST, .scale = 10, .shownMin = 10, .shownMax = 2500,
    .file = {}, .defaultRaw = 50};

// Map tables: rpm axes (x100 rpm, rising) and cells, 10 rows of 15.
inline constexpr ParamField ServoRpmAxis{.name = "servo map rpm axis", .address = 555,
    .count = MAP_COLUMNS, .page = PAGE_SERVO, .flag = PAGE_SERVO, .scale = 100, .shownMin = 300,
    .shownMax = 25000, .file = {.key = "SERVO_RPM", .scale = 100}};
// Bytes 570 to 584, directly after the servo axis, so one element too many would land in the axis
// of map 2.
inline constexpr ParamField AdvRpmAxis{.name = "advance map 1 rpm axis", .address = 570,
    .count = MAP_COLUMNS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .scale = 100,
    .shownMin = 300, .shownMax = 25000, .file = {.key = "RPM_ADV", .scale = 100}};
// Ends at byte 599, right before the first advance cell at 600.
inline constexpr ParamField Adv2RpmAxis{.name = "advance map 2 rpm axis", .address = 585,
    .count = MAP_COLUMNS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .scale = 100,
    .shownMin = 300, .shownMax = 25000, .file = {.key = "RPM_ADV2", .scale = 100}};
// Advance in degrees, raw 100 = 0.
inline constexpr ParamField AdvCells{.name = "advance map 1 cells [deg]", .address = 600,
    .count = MAP_CELLS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .offset = -100,
    .shownMin = -30, .shownMax = 60, .file = {.key = "ADVANCE", .offset = -100}};
// Servo position in 20 mV steps, or in percent while ServoPercent is set.
inline constexpr ParamField ServoCells{.name = "servo map cells", .address = 750,
    .count = MAP_CELLS, .page = PAGE_SERVO, .flag = PAGE_SERVO, .scale = 20, .shownMax = 5000,
    .file = {.key = "SERVO", .scale = 20}};
// Map 2's cells come after the servo cells, not after map 1's, so the two advance maps are 300
// bytes apart. The 150 cells end at byte 1049, the highest byte that a field covers.
inline constexpr ParamField Adv2Cells{.name = "advance map 2 cells [deg]", .address = 900,
    .count = MAP_CELLS, .page = PAGE_ADVANCE, .flag = PAGE_ADVANCE, .offset = -100,
    .shownMin = -30, .shownMax = 60, .file = {.key = "ADVANCE2", .offset = -100}};

}  // namespace field

// Every field of the image, in address order.
inline constexpr std::array PARAM_FIELDS = {
    &field::Tps0, &field::Tps100, &field::IapPressure1, &field::IapVoltage1, &field::IapPressure2,
    &field::IapVoltage2, &field::AdvLoadAxis, &field::Adv2LoadAxis, &field::ServoLoadAxis,
    &field::PowerOutLoadLow[0], &field::PowerOutLoadHigh[0], &field::PowerOutLoadLow[1],
    &field::PowerOutLoadHigh[1], &field::PowerOutPwmLoadAxis[0], &field::PowerOutPwmLoadAxis[1],
    &field::Proprietary, &field::BikeCode, &field::Pickup1Polarity, &field::Pickup2Polarity,
    &field::PickupsInterchange, &field::NoLobeCheck, &field::InterlockInput,
    &field::SparkBeforeLobe, &field::SpecialStart, &field::SpecialDwellStart,
    &field::RevsWithoutIgnition, &field::Compensation, &field::RpmPulses, &field::RpmCorrection,
    &field::TriggerType, &field::LobeCount, &field::ChannelCount, &field::GeberMode,
    &field::ChannelStart, &field::ChannelEnd, &field::SpecialStartPerc, &field::Limiter,
    &field::StartLimiter, &field::StartLimiterDelay, &field::ClutchPause, &field::ClutchTime,
    &field::Retard, &field::DwellMode, &field::DwellTime, &field::DwellCorrection,
    &field::DwellDynamic, &field::DwellMaxTime, &field::MinDischarge, &field::DwellMaxRpmLobe,
    &field::LoadSensor, &field::InputFunction, &field::InputFunctionHidden, &field::InputInversion,
    &field::InputNeutralSs, &field::BaseAdvance, &field::AdvMapLoad, &field::Adv2MapLoad,
    &field::AdvColumns, &field::Adv2Columns, &field::CylinderAdvance, &field::PowerOutMode[0],
    &field::PowerOutMode[1], &field::PowerOutRpmThresholds[0], &field::PowerOutRpmThresholds[1],
    &field::PowerOutHysteresis[0], &field::PowerOutHysteresis[1], &field::PowerOutSpwmFrequency[0],
    &field::PowerOutSpwmFrequency[1], &field::PowerOutSpwmFrequency[2],
    &field::PowerOutSpwmFrequency[3], &field::PowerOutSpwmDuty[0], &field::PowerOutSpwmDuty[1],
    &field::PowerOutSpwmDuty[2], &field::PowerOutSpwmDuty[3], &field::PowerOutSpecialPulse[0],
    &field::PowerOutSpecialPulse[1], &field::PowerOutSpecialPulse[2],
    &field::PowerOutSpecialPulse[3], &field::PowerOutGrid[0], &field::PowerOutGrid[1],
    &field::PowerOutPwmRpmAxis[0], &field::PowerOutPwmRpmAxis[1], &field::PowerOutPwmCells[0],
    &field::PowerOutPwmCells[1], &field::ServoEnable, &field::ServoPercent, &field::ServoMapLoad,
    &field::ServoColumns, &field::ServoHysteresis, &field::ServoOff, &field::TestRpm,
    &field::TestServo, &field::ServoRpmAxis, &field::AdvRpmAxis, &field::Adv2RpmAxis,
    &field::AdvCells, &field::ServoCells, &field::Adv2Cells,
};
// clang-format on
