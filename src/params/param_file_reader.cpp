/*
 * Turns a parameter file's text into values in the byte image of a ParamState. The text is a
 * stream of words: the header key, the version number, then record keys each followed by their
 * values. The version decides whether the file is accepted, whether defaults are laid down first
 * and how some records are laid out. Each key goes first to the version-dependent reader, then to
 * the special readers, then to the table of plain records, and all of them draw from one shared
 * text reader, so a record must consume its own values in file order. After the last word, the
 * first advance map is copied to the second if no second map was read.
 */
#include "params/param_file_reader.h"

#include "params/archive_reader.h"
#include "params/bike_presets.h"
#include "params/channel_byte.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

// Older files carry maps of ten rpm columns.
constexpr int OLD_MAP_COLUMNS = 10;
// x100 rpm between the columns added to their rpm axes.
constexpr int OLD_ADVANCE_RPM_STEP = 10;
constexpr int OLD_SERVO_RPM_STEP = 1;

// OlderOwn and OtherFamily both pass through convert before their records are read. Only OlderOwn
// also switches to the narrower map layouts.
enum class VersionClass { Current, OlderOwn, OtherFamily, Rejected };

// The 98 to 108 group is accepted in service mode only: 105 gives OtherFamily with it and Rejected
// without it. The result for the older own versions does not depend on the mode, which is why
// isOlderOwn can pass false.
VersionClass classify(int version, bool serviceMode)
{
    switch (version) {
    case PARAM_FILE_VERSION:
        return VersionClass::Current;
    case 54:
    case 75:
    case 80:
    case 88:
        return VersionClass::OlderOwn;
    case 98:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
        return serviceMode ? VersionClass::OtherFamily : VersionClass::Rejected;
    default:
        return VersionClass::Rejected;
    }
}

// Records that store their values straight into fields, in field order, each
// with the scale and offset of the field's file record.
struct PlainRecord {
    std::string_view key;
    // Entries not listed in the table are null, and readRecord passes over them. A record can name
    // at most six fields, but a field with a count above one takes that many values.
    std::array<const ParamField*, 6> fields;
};

using namespace field;

// Several keys lead to the same fields because the spelling differs between files. Field order
// here is the order of values in the file, so swapping two entries would store values in the wrong
// places. A key that one of the special readers accepts never gets as far as this table.
const PlainRecord PLAIN_RECORDS[] = {
    {"PICKUP_POLARITY", {&Pickup1Polarity, &Pickup2Polarity}},
    {"INV_PICKUP", {&Pickup1Polarity, &Pickup2Polarity}},
    {"RPM", {&RpmPulses, &RpmCorrection}},
    {"PICKUPS_INTERCHANGE", {&PickupsInterchange}},
    {"NO_LOBE_CHECK", {&NoLobeCheck}},
    {"INTERLOCK_INPUT", {&InterlockInput}},
    {"SPARK_BEFORE_LOBE", {&SparkBeforeLobe}},
    {"SPEC_START", {&SpecialStart}},
    {"SPECIAL_START", {&SpecialStart}},
    {"SPECIAL_START_PERC", {&SpecialStartPerc}},
    {"SPECDWELL_START", {&SpecialDwellStart}},
    {"SPECIAL_DWELL_START", {&SpecialDwellStart}},
    {"GEBER_MODE", {&GeberMode}},
    {"RETARD", {&Retard}},
    {"INPUT_NEUTRAL_SS", {&InputNeutralSs}},
    {"EXCITATION", {&DwellMode}},
    {"DWELL",
     {&DwellMode, &DwellTime, &DwellCorrection, &DwellDynamic, &DwellMaxTime, &DwellMaxRpmLobe}},
    {"DUR_DISCHARG", {&MinDischarge}},
    {"TPSIAP_SENSOR", {&LoadSensor}},
    {"SENSOR_TPS_IAP", {&LoadSensor}},
    {"TPS", {&Tps0, &Tps100}},
    {"SENSOR_TPS", {&Tps0, &Tps100}},
    {"IAP_SENSOR", {&IapPressure1, &IapVoltage1, &IapPressure2, &IapVoltage2}},
    {"SENSOR_IAP", {&IapPressure1, &IapVoltage1, &IapPressure2, &IapVoltage2}},
    {"BASE_ADV", {&BaseAdvance}},
    {"CORR_ADVANCE", {&CylinderAdvance}},
    {"ADV_MAPA", {&AdvMapLoad}},
    {"ADV_MAP", {&AdvMapLoad}},
    {"IAP", {&AdvLoadAxis}},
    {"ADV_IAP", {&AdvLoadAxis}},
    {"ADV_COLUMNS", {&AdvColumns}},
    {"ADV2_MAP", {&Adv2MapLoad}},
    {"ADV2_IAP", {&Adv2LoadAxis}},
    {"ADV2_COLUMNS", {&Adv2Columns}},
    {"RPM_ADV2", {&Adv2RpmAxis}},
    {"ADVANCE_RPM2", {&Adv2RpmAxis}},
    {"SERRVO_MISC", {&ServoEnable, &ServoPercent, &ServoMapLoad, &ServoHysteresis}},
    {"SERVO_ENABLE", {&ServoEnable}},
    {"SERVO_PERCENT", {&ServoPercent}},
    {"SERVO_HYSTER", {&ServoHysteresis}},
    {"SERVO_NO", {&ServoOff}},
    {"SERVO_MAPA", {&ServoMapLoad}},
    {"SERVO_MAP", {&ServoMapLoad}},
    {"SERVO_IAP", {&ServoLoadAxis}},
    {"SERVO_COLUMNS", {&ServoColumns}},
    {"SERVO", {&ServoCells}},
    {"POWER_OUT1_SP_PWM", {&PowerOutSpwmDuty[0]}},
    {"POWER_OUT2_SP_PWM", {&PowerOutSpwmDuty[1]}},
    {"POWER_OUT3_SP_PWM", {&PowerOutSpwmDuty[2]}},
    {"POWER_OUT4_SP_PWM", {&PowerOutSpwmDuty[3]}},
    {"POWER_OUT1_SPWM_FR", {&PowerOutSpwmFrequency[0]}},
    {"POWER_OUT2_SPWM_FR", {&PowerOutSpwmFrequency[1]}},
    {"POWER_OUT3_SPWM_FR", {&PowerOutSpwmFrequency[2]}},
    {"POWER_OUT4_SPWM_FR", {&PowerOutSpwmFrequency[3]}},
    {"POWER_OUT1_SPULSE", {&PowerOutSpecialPulse[0]}},
    {"POWER_OUT2_SPULSE", {&PowerOutSpecialPulse[1]}},
    {"POWER_OUT3_SPULSE", {&PowerOutSpecialPulse[2]}},
    {"POWER_OUT4_SPULSE", {&PowerOutSpecialPulse[3]}},
    {"PROPRIETARY", {&Proprietary}},
};

// Limits instead of wrapping: 260 becomes 255, where a plain cast would give 4.
std::uint8_t saturatedByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// One parser serves one text: the reader's position, the result and the second-map flag are not
// reset between calls. It keeps references to the state and the options, so both must outlive it.
class ParamFileParser {
public:
    ParamFileParser(ParamState& state, std::string_view text, const ParamFileReadOptions& options)
        : state_(state), image_(state.image), in_(text), options_(options)
    {
    }

    ParamFileReadResult parse();

private:
    bool findHeader();
    void convert(VersionClass versionClass);
    void readRecord(std::string_view key);
    bool readVersionedRecord(std::string_view key);
    bool readSpecialRecord(std::string_view key);

    void readField(const ParamField& f, int index = 0);
    void readFields(const ParamField& f);
    void skip(int count = 1);

    void readBike();
    void readChannelLine(int address, int triggerType);
    void readInput();
    void readInputN(int n);
    void readAdvanceMisc();
    void readTpsMap();
    void readRpmAxis(const ParamField& axis, int oldStep);
    void readAdvanceCells(const ParamField& cells, int columns);
    void readServoMv();
    void readPowerOutBlock(int output);
    void readPowerOutPwmBlock(int output);
    void copyMap1ToMap2();
    void widenRows(int firstCell);

    // The service mode passed here has no effect on the answer, as versions of the other family
    // are never OlderOwn.
    bool isOlderOwn() const { return classify(version_, false) == VersionClass::OlderOwn; }
    // Versions 106 and 107 carry five limiter and clutch values.
    bool hasFiveValueLimiter() const { return version_ == 106 || version_ == 107; }
    int channelsInBikeRecord() const;

    ParamState& state_;
    ParamImage& image_;
    ParamTextReader in_;
    const ParamFileReadOptions& options_;
    ParamFileReadResult result_;
    // Set once from the word after the header, then consulted by the readers whose record layout
    // differs between versions.
    int version_ = 0;
    // Set by the ADVANCE2 record alone, not by the records of the second map's axes.
    bool advance2Read_ = false;
};

ParamFileReadResult ParamFileParser::parse()
{
    // Up to the acceptance below nothing is written to the state, so a text without the key or
    // with a rejected version leaves the image and page flags as they were.
    if (!findHeader()) {
        result_.status = ParamFileStatus::NoKey;
        return result_;
    }
    in_.ReadIntToken(version_);
    const VersionClass versionClass = classify(version_, options_.serviceMode);
    if (versionClass == VersionClass::Rejected) {
        if (options_.messages) {
            result_.messages.push_back(MSG_UNMATCHED_IGN_VERSION);
        }
        result_.status = ParamFileStatus::UnknownVersion;
        return result_;
    }
    result_.status = ParamFileStatus::Accepted;
    result_.version = version_;
    // The pages are flagged as a whole before reading, because conversion and records may write
    // anywhere in the image.
    SetPageFlags(state_.pageFlags, PAGE_ALL);
    // Must come before the record loop: the defaults written here would otherwise overwrite values
    // taken from the file.
    if (versionClass != VersionClass::Current) {
        convert(versionClass);
    }

    std::string token;
    while (in_.ReadToken(token)) {
        // Cuts a carriage return and what follows it, so "LIMITER\r" still matches LIMITER. A word
        // that is only a carriage return becomes empty and is skipped. Without a carriage return,
        // find gives npos and the whole word is kept.
        const std::string_view key = std::string_view(token).substr(0, token.find('\r'));
        if (!key.empty()) {
            readRecord(key);
        }
    }
    // Waits for the end of the text, since the records of the first map may come in any order.
    // Second-map axes read from a file without ADVANCE2 are replaced by this copy as well.
    if (!advance2Read_) {
        copyMap1ToMap2();
    }
    return result_;
}

// Words before the key are passed over. On success the reader stands just behind the key, so the
// next word is taken as the version.
bool ParamFileParser::findHeader()
{
    std::string token;
    while (in_.ReadToken(token)) {
        if (token == PARAM_FILE_KEY) {
            return true;
        }
    }
    return false;
}

// Older and foreign files start from the defaults of what they do not carry.
void ParamFileParser::convert(VersionClass versionClass)
{
    // The preset is applied after the general defaults so that its values win where both write the
    // same place. The assignments further down come later still and override both.
    SetGeneralDefaults(state_);
    ApplyBikePreset(state_);
    image_.Adrb(SpecialStartPerc.address) = 0;
    if (options_.messages) {
        result_.messages.push_back(versionClass == VersionClass::OlderOwn
                                       ? MSG_OLDER_IGN_VERSION
                                       : MSG_CROSS_TRANSFORMATION);
    }
    SetAllPowerOutDefaults(image_);
    // These switches start at zero in a converted file and change only if one of its own records
    // sets them.
    for (const ParamField* f :
         {&PickupsInterchange, &NoLobeCheck, &SparkBeforeLobe, &SpecialStart, &SpecialDwellStart}) {
        image_.Adrb(f->address) = 0;
    }
    image_.Adrb(ServoOff.address) = 0;
}

void ParamFileParser::readRecord(std::string_view key)
{
    // A true result means the key was claimed, even if its values were ignored or could not be
    // read. For a key nobody knows, nothing is consumed: its values come back through the parse
    // loop as words of their own, and a number matches no key.
    if (readVersionedRecord(key) || readSpecialRecord(key)) {
        return;
    }
    for (const PlainRecord& record : PLAIN_RECORDS) {
        if (record.key != key) {
            continue;
        }
        for (const ParamField* f : record.fields) {
            if (f != nullptr) {
                readFields(*f);
            }
        }
        return;
    }
}

// The limiter and clutch records, whose layout depends on the version. Keys
// that a version does not know are passed over like any unknown word.
bool ParamFileParser::readVersionedRecord(std::string_view key)
{
    const bool fiveValues = hasFiveValueLimiter();
    if (key == "LIMITER") {
        // The five values are one ignored, start limiter, its delay, one ignored, limiter. Both
        // skips are needed to keep the stored values in their places.
        if (fiveValues) {
            skip();
            readField(StartLimiter);
            readField(StartLimiterDelay);
            skip();
        }
        readField(Limiter);
    } else if (key == "START_LIM") {
        // With five values the start limiter already came from LIMITER. The key is still claimed,
        // and its value is left for the parse loop to pass over. START_LIM_DELAY works the same
        // way.
        if (!fiveValues) {
            readField(StartLimiter);
        }
    } else if (key == "START_LIM_DELAY") {
        if (!fiveValues) {
            readField(StartLimiterDelay);
        }
    } else if (key == "CLUTCH") {
        // In the five-value layout only the third value, the pause, is used here, and the time
        // comes from CLUTCH_TIME. In the other versions this record holds both.
        if (fiveValues) {
            skip(2);
            readField(ClutchPause);
            skip(2);
        } else {
            readField(ClutchTime);
            readField(ClutchPause);
        }
    } else if (key == "CLUTCH_TIME") {
        if (fiveValues) {
            readField(ClutchTime);
            // The record has six values in these versions, of which the first is stored.
            skip(5);
        }
    } else {
        return false;
    }
    return true;
}

bool ParamFileParser::readSpecialRecord(std::string_view key)
{
    if (key == "BIKE") {
        readBike();
    } else if (key == "INPUT") {
        readInput();
    } else if (key == "INPUT1") {
        readInputN(0);
    } else if (key == "INPUT2") {
        readInputN(1);
    } else if (key == "ADVANCE_MISC") {
        readAdvanceMisc();
    } else if (key == "TPS_MAPA") {
        readTpsMap();
    } else if (key == "RPM_ADV" || key == "ADVANCE_RPM1") {
        // For older files the axis is extended to the full width, so the column count is raised
        // with it to keep both in agreement.
        readRpmAxis(AdvRpmAxis, OLD_ADVANCE_RPM_STEP);
        if (isOlderOwn()) {
            image_.Adrb(AdvColumns.address) = MAP_COLUMNS;
        }
    } else if (key == "ADVANCE" || key == "ADVANCE1") {
        // The column count must match the file: reading too many per row would take the start of
        // the next row as the end of this one.
        readAdvanceCells(AdvCells, isOlderOwn() ? OLD_MAP_COLUMNS : MAP_COLUMNS);
    } else if (key == "ADVANCE2") {
        readAdvanceCells(Adv2Cells, MAP_COLUMNS);
        advance2Read_ = true;
    } else if (key == "SERRVO_MISC_HO") {
        // The last argument is the scale. This key stores into the same field as SERVO_NO, but
        // with a scale of 5 in place of the field's own.
        in_.ReadByteParam(image_, ServoOff.address, 5);
    } else if (key == "SERVO_RPM") {
        readRpmAxis(ServoRpmAxis, OLD_SERVO_RPM_STEP);
    } else if (key == "SERVO_MV") {
        readServoMv();
    } else if (key == "POWER_OUT1") {
        readPowerOutBlock(0);
    } else if (key == "POWER_OUT2") {
        readPowerOutBlock(1);
    } else if (key == "POWER_OUT1_PWM") {
        readPowerOutPwmBlock(0);
    } else if (key == "POWER_OUT2_PWM") {
        readPowerOutPwmBlock(1);
    } else if (key == "PILOT_LIGHT") {
        // Only the first threshold of the second output is taken from this record; the value after
        // it is consumed and dropped.
        readField(PowerOutRpmThresholds[1]);
        skip();
    } else if (key == "PILOT_LIGHT_INV_OUT") {
        skip();
    } else {
        return false;
    }
    return true;
}

// The index is added to the address unchanged for both widths, so neighbouring words of a field
// are one address apart, just like bytes.
void ParamFileParser::readField(const ParamField& f, int index)
{
    if (f.width == FieldWidth::Word) {
        in_.ReadWordParam(image_, f.address + index, f.file.scale, f.file.offset);
    } else {
        in_.ReadByteParam(image_, f.address + index, f.file.scale, f.file.offset);
    }
}

void ParamFileParser::readFields(const ParamField& f)
{
    for (int i = 0; i < f.count; ++i) {
        readField(f, i);
    }
}

// Keeps the reader in step with the record when a value has no field to go to.
void ParamFileParser::skip(int count)
{
    for (int i = 0; i < count; ++i) {
        in_.ReadInt();
    }
}

// Gives the number of channels the record lists in the file, which depends on the version and not
// on the channel count stored in the image.
int ParamFileParser::channelsInBikeRecord() const
{
    if (version_ == 105 || version_ == 107) {
        return 2;
    }
    if (version_ == 106) {
        return 1;
    }
    return ChannelStart.count;
}

void ParamFileParser::readBike()
{
    readField(BikeCode);
    // The retired code is replaced at once, so the image does not keep it after this record.
    if (image_.Adrb(BikeCode.address) == BIKE_RETIRED) {
        image_.Adrb(BikeCode.address) = BIKE_SPECIAL;
    }
    readField(TriggerType);
    readField(LobeCount);
    readField(ChannelCount);
    // The channel lines that follow are encoded with the trigger type, so it has to be read before
    // them.
    const int triggerType = image_.Adrb(TriggerType.address);
    // Each channel has a start line and an end line, interleaved in the file but stored in two
    // separate fields. Version 105, for example, gives start 1, end 1, start 2, end 2, and the
    // remaining channels keep their earlier values.
    const int channels = channelsInBikeRecord();
    for (int i = 0; i < channels; ++i) {
        readChannelLine(ChannelStart.address + i, triggerType);
        readChannelLine(ChannelEnd.address + i, triggerType);
    }
    readField(RevsWithoutIgnition);
    // Only the first compensation is stored. Records with more than three channels have three
    // further values, shorter ones have one.
    readField(Compensation);
    // The further copies of the compensation.
    skip(channels > 3 ? 3 : 1);
    result_.bikeRecordSeen = true;
}

// Lobe number, second-edge flag, pick-up 2 flag.
void ParamFileParser::readChannelLine(int address, int triggerType)
{
    int lobe = 0;
    // Without a readable lobe number the channel byte keeps its old value. The two flags are still
    // consumed so that the next line starts at its own lobe number.
    if (!in_.ReadIntToken(lobe)) {
        skip(2);
        return;
    }
    // The flags are read in separate statements because C++ does not fix the order in which call
    // arguments are evaluated, and a swap would exchange their meaning.
    const bool secondEdge = in_.ReadInt() != 0;
    const bool pickup2 = in_.ReadInt() != 0;
    image_.Adrb(address) = ChannelByte(lobe, secondEdge, pickup2, triggerType);
}

void ParamFileParser::readInput()
{
    readField(Pickup1Polarity);
    readField(Pickup2Polarity);
    readFields(InputFunction);
    readField(InputNeutralSs);
    // The older inverted quickshift code becomes quickshift plus the inversion bit.
    std::uint8_t inversion = 0;
    // Bit n of the inversion byte belongs to input n. If only the second input (n = 1) has the
    // inverted code, the byte becomes 2. The byte is replaced as a whole, so earlier inversion
    // bits do not survive this record.
    for (int n = 0; n < InputFunction.count; ++n) {
        std::uint8_t& function = image_.Adrb(InputFunction.address + n);
        if (function == INPUT_QUICKSHIFT_INVERTED) {
            function = INPUT_QUICKSHIFT;
            inversion |= static_cast<std::uint8_t>(1u << n);
        }
    }
    image_.Adrb(InputInversion.address) = inversion;
}

// INPUT1 / INPUT2: the input's function, then its inversion flag.
void ParamFileParser::readInputN(int n)
{
    std::uint8_t& inversion = image_.Adrb(InputInversion.address);
    // The first input starts the inversion byte afresh, so INPUT1 has to come before INPUT2 or the
    // second input's bit is lost. With both flags at 1, the byte goes from 0 to 1 and then to 3.
    if (n == 0) {
        inversion = 0;
    }
    readField(InputFunction, n);
    const unsigned inverted = static_cast<unsigned>(in_.ReadInt());
    inversion = static_cast<std::uint8_t>(inversion | (inverted << n));
}

void ParamFileParser::readAdvanceMisc()
{
    readField(AdvMapLoad);
    readField(BaseAdvance);
    readField(CylinderAdvance, 0);
    readField(CylinderAdvance, 1);
    // This record carries no column counts or load choice for the second map, so both maps get the
    // full width and the second follows the first. Later records can still change these values.
    image_.Adrb(AdvColumns.address) = MAP_COLUMNS;
    image_.Adrb(Adv2Columns.address) = MAP_COLUMNS;
    image_.Adrb(Adv2MapLoad.address) = image_.Adrb(AdvMapLoad.address);
}

// The oldest files chose the throttle map by this key.
void ParamFileParser::readTpsMap()
{
    readField(AdvMapLoad);
    image_.Adrb(LoadSensor.address) = LOAD_SENSOR_TPS;
    std::uint8_t& mapLoad = image_.Adrb(AdvMapLoad.address);
    // Values above 1 are reduced to 1, so a file value of 3 is stored as 1 and 0 stays 0.
    mapLoad = std::min<std::uint8_t>(mapLoad, 1);
}

// The older files hold the first ten points of an rpm axis; the others
// climb from the tenth by step each, stopping at the byte's top.
void ParamFileParser::readRpmAxis(const ParamField& axis, int oldStep)
{
    // Other versions hold the whole axis, so nothing has to be added.
    if (!isOlderOwn()) {
        readFields(axis);
        return;
    }
    for (int c = 0; c < OLD_MAP_COLUMNS; ++c) {
        readField(axis, c);
    }
    // Taken from the image and not from the text, so the added points continue in stored units.
    // With a tenth point of 90 and a step of 10, the next ones are 100 and 110; from 250, the
    // first added point would be 260 and is held at 255.
    const int last = image_.Adrb(axis.address + OLD_MAP_COLUMNS - 1);
    for (int c = OLD_MAP_COLUMNS; c < MAP_COLUMNS; ++c) {
        image_.Adrb(axis.address + c) = saturatedByte(last + oldStep * (c - OLD_MAP_COLUMNS + 1));
    }
}

// Cells are clamped into the advance range here: cut to 8 bits, a file value
// of -101 degrees would come back as +60.
void ParamFileParser::readAdvanceCells(const ParamField& cells, int columns)
{
    // The shown value is the stored byte plus the offset, so the limits are moved into stored
    // units before they are compared.
    const int low = cells.shownMin - cells.offset;
    const int high = cells.shownMax - cells.offset;
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int c = 0; c < columns; ++c) {
            int value = 0;
            // An unreadable word leaves its cell as it was, and the loop goes on with the next
            // cell.
            if (in_.ReadIntToken(value)) {
                // The wider type keeps the subtraction from overflowing when the file holds a
                // value near the limits of int.
                const long long raw = static_cast<long long>(value) - cells.offset;
                // The row stride is the full width even when only ten columns are read, which
                // leaves room for widenRows to fill the rest of each row.
                image_.Adrb(cells.address + row * MAP_COLUMNS + c) =
                    static_cast<std::uint8_t>(std::clamp<long long>(raw, low, high));
            }
        }
    }
    if (columns < MAP_COLUMNS) {
        widenRows(cells.address);
    }
}

// The servo map of the older files: one row for all loads (54, 75, 80) or
// ten rows of ten columns (88).
void ParamFileParser::readServoMv()
{
    const ParamField& cells = ServoCells;
    // Each row is placed at the full-width stride, so its missing columns stay open until
    // widenRows fills them.
    if (version_ == 88) {
        for (int row = 0; row < MAP_ROWS; ++row) {
            for (int c = 0; c < OLD_MAP_COLUMNS; ++c) {
                readField(cells, row * MAP_COLUMNS + c);
            }
        }
    } else if (isOlderOwn()) {
        for (int c = 0; c < OLD_MAP_COLUMNS; ++c) {
            int value = 0;
            // An unreadable word leaves its column untouched in each row, and the following words
            // still go to their own columns.
            if (!in_.ReadIntToken(value)) {
                continue;
            }
            // The value is converted once and then copied down the column. Calling readField for
            // each row would consume a new word every time.
            const std::uint8_t cell =
                FileValueToByte(value, cells.file.scale, 0, FieldSign::Unsigned);
            for (int row = 0; row < MAP_ROWS; ++row) {
                image_.Adrb(cells.address + row * MAP_COLUMNS + c) = cell;
            }
        }
        // With identical rows the load makes no difference, so the load choice is set to zero.
        image_.Adrb(ServoMapLoad.address) = 0;
    } else {
        // These versions supply the whole map, so it must not be widened: that would overwrite the
        // columns just read.
        readFields(cells);
        return;
    }
    widenRows(cells.address);
}

// Repeats the tenth cell of each row to the end of that row, so the map stays level beyond the old
// range. The first ten columns must be filled before this is called.
void ParamFileParser::widenRows(int firstCell)
{
    for (int row = 0; row < MAP_ROWS; ++row) {
        const int rowStart = firstCell + row * MAP_COLUMNS;
        const std::uint8_t last = image_.Adrb(rowStart + OLD_MAP_COLUMNS - 1);
        for (int c = OLD_MAP_COLUMNS; c < MAP_COLUMNS; ++c) {
            image_.Adrb(rowStart + c) = last;
        }
    }
}

void ParamFileParser::readPowerOutBlock(int output)
{
    readField(PowerOutMode[output]);
    readFields(PowerOutRpmThresholds[output]);
    readField(PowerOutHysteresis[output]);
    readField(PowerOutLoadLow[output]);
    readField(PowerOutLoadHigh[output]);
    const ParamField& grid = PowerOutGrid[output];
    for (int row = 0; row < grid.count; ++row) {
        // Four flags are packed into one byte per row, the first into the lowest bit: 1 0 1 1
        // becomes 1 + 4 + 8 = 13. Any value other than zero counts as set.
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (in_.ReadInt() != 0) {
                bits = static_cast<std::uint8_t>(bits | (1u << bit));
            }
        }
        image_.Adrb(grid.address + row) = bits;
    }
    // An older code of the Special mode.
    std::uint8_t& mode = image_.Adrb(PowerOutMode[output].address);
    if (mode == 3) {
        mode = POWER_OUT_SPECIAL;
    }
}

// Both axes precede the cells in the record, and each field is read to its full count.
void ParamFileParser::readPowerOutPwmBlock(int output)
{
    readFields(PowerOutPwmRpmAxis[output]);
    readFields(PowerOutPwmLoadAxis[output]);
    readFields(PowerOutPwmCells[output]);
}

// A file without a second map gets the first one as its second.
void ParamFileParser::copyMap1ToMap2()
{
    // The load axis consists of words and is copied through the word accessors, unlike the byte
    // fields below. The loops run over the first map's counts, so the second map's fields must be
    // at least as long.
    for (int i = 0; i < AdvLoadAxis.count; ++i) {
        image_.setAdrw(Adv2LoadAxis.address + i, image_.Adrw(AdvLoadAxis.address + i));
    }
    // The column count and load choice go along with the cells, because the copied cells are laid
    // out to match them.
    image_.Adrb(Adv2Columns.address) = image_.Adrb(AdvColumns.address);
    image_.Adrb(Adv2MapLoad.address) = image_.Adrb(AdvMapLoad.address);
    for (int i = 0; i < AdvCells.count; ++i) {
        image_.Adrb(Adv2Cells.address + i) = image_.Adrb(AdvCells.address + i);
    }
    for (int i = 0; i < AdvRpmAxis.count; ++i) {
        image_.Adrb(Adv2RpmAxis.address + i) = image_.Adrb(AdvRpmAxis.address + i);
    }
}

ParamFileReadResult failedRead(ParamFileStatus status)
{
    ParamFileReadResult result;
    result.status = status;
    return result;
}

} // namespace

// The state is changed in place while the text is read; the returned result carries the status,
// version and messages.
ParamFileReadResult ParseParamText(ParamState& state, std::string_view text,
                                   const ParamFileReadOptions& options)
{
    return ParamFileParser(state, text, options).parse();
}

// Unreadable and oversized files are turned away before parsing starts, so the state is untouched
// in those cases.
ParamFileReadResult ReadParamFile(ParamState& state, const std::filesystem::path& path,
                                  const ParamFileReadOptions& options)
{
    // Only a regular file: a pipe or a device would keep the reader waiting.
    std::uint64_t length = 0;
    UniqueFile file = OpenRegularFileForReading(path, length);
    if (!file) {
        return failedRead(ParamFileStatus::Unreadable);
    }
    // Turns away a file already known to be too large without reading its contents.
    if (length > PARAM_FILE_MAX_SIZE) {
        return failedRead(ParamFileStatus::TooLarge);
    }
    std::string text;
    char chunk[65536];
    // One byte past the limit tells a file that has grown too large since.
    while (text.size() <= PARAM_FILE_MAX_SIZE) {
        // Never asks for more than the buffer holds or than one byte over the limit. When the text
        // has exactly the permitted size, one byte is requested: getting it proves the file too
        // large, and getting none ends the loop.
        const std::size_t wanted = std::min(sizeof chunk, PARAM_FILE_MAX_SIZE + 1 - text.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        text.append(chunk, got);
        // A short read means either the end of the file or an error, and the check after the loop
        // tells them apart.
        if (got < wanted) {
            break;
        }
    }
    // Has to be asked before the file is closed. Without it, a read that broke off midway would be
    // parsed as if it were a complete file.
    if (std::ferror(file.get())) {
        return failedRead(ParamFileStatus::Unreadable);
    }
    // The whole text is in memory by now, so the file need not stay open during parsing.
    file.reset();
    if (text.size() > PARAM_FILE_MAX_SIZE) {
        return failedRead(ParamFileStatus::TooLarge);
    }
    return ParseParamText(state, text, options);
}
