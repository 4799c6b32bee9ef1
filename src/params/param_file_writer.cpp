/*
 * Turns a parameter image into the text of a .ign file. WriteParamFile passes one ParamTextWriter
 * through the section writers, so the order of the calls is the order of the records. Plain
 * settings go through writeRecord and writeValues, which take address, count, scale and offset
 * from the field's entry; packed bytes, such as channels and output grids, are split into separate
 * numbers here. A key's values are told apart by position alone, so the order of the value calls
 * under a key is part of the file format. SaveParamFile hands the finished text to WriteFileSafely
 * in one piece.
 */
#include "params/param_file_writer.h"

#include "params/channel_byte.h"
#include "params/param_fields.h"
#include "params/param_text.h"
#include "params/settings_file_io.h"

#include <string_view>

namespace {

constexpr std::size_t MAX_LABEL_TEXT = 8190;
constexpr int COMPENSATION_COPIES = 4;

// All elements of a field with the scale and offset of its file record.
void writeValues(ParamTextWriter& out, const ParamField& f, FieldSign sign = FieldSign::Unsigned)
{
    // The width decides what f.address counts: words of the Adrw view or absolute bytes. Word 10
    // is bytes 20 and 21, so taking the wrong branch would read other settings without any error.
    if (f.width == FieldWidth::Word) {
        out.WriteWordParams(f.address, f.count, f.file.scale, f.file.offset, sign);
    } else {
        out.WriteByteParams(f.address, f.count, f.file.scale, f.file.offset, sign);
    }
}

// A record of one field alone on its key line.
void writeRecord(ParamTextWriter& out, const ParamField& f)
{
    // WriteLabel breaks the line before the key, not after the values. Each record thus ends the
    // one before it, and the last line of the file stays open.
    out.WriteLabel(f.file.key);
    writeValues(out, f);
}

// Splits one channel byte into three numbers: lobe, edge flag, pickup flag. The trigger type
// decides how the byte is divided; with seven-bit lobes the pickup number is 0 whatever the
// CHANNEL_PICKUP_2 bit holds. The line has no key, so its numbers still belong to the key written
// last.
void writeChannelLine(ParamTextWriter& out, std::uint8_t channel, int triggerType)
{
    out.WriteSpaceLabel();
    out.WriteIntValue(ChannelLobe(channel, triggerType));
    out.WriteIntValue((channel & CHANNEL_SECOND_EDGE) != 0 ? 1 : 0);
    const bool pickup2 = !HasSevenBitLobes(triggerType) && (channel & CHANNEL_PICKUP_2) != 0;
    out.WriteIntValue(pickup2 ? 1 : 0);
}

// Writes one long record under the BikeCode key. Start and end of a channel go out as neighbouring
// lines (start 0, end 0, start 1, end 1), and the loop takes its count from ChannelStart, so
// ChannelEnd must have as many elements.
void writeBike(ParamTextWriter& out, const ParamImage& image)
{
    writeRecord(out, field::BikeCode);
    out.WriteSpaceLabel();
    out.WriteByteParam(field::TriggerType.address);
    out.WriteByteParam(field::LobeCount.address);
    out.WriteByteParam(field::ChannelCount.address);
    const int triggerType = image.Adrb(field::TriggerType.address);
    for (int i = 0; i < field::ChannelStart.count; ++i) {
        writeChannelLine(out, image.Adrb(field::ChannelStart.address + i), triggerType);
        writeChannelLine(out, image.Adrb(field::ChannelEnd.address + i), triggerType);
    }
    // The first call leaves a line without numbers, the second opens the line for the next values.
    // Number reading skips blanks and line breaks, so the gap is for the eye only.
    out.WriteSpaceLabel();
    out.WriteSpaceLabel();
    out.WriteByteParam(field::RevsWithoutIgnition.address);
    // The reader takes the first copy; every version has written four.
    for (int i = 0; i < COMPENSATION_COPIES; ++i) {
        out.WriteByteParam(field::Compensation.address);
    }
}

// Fields grouped under a literal key share that line and use only the scale and offset of their
// own entries, not their keys. Adding or moving a writeValues call inside a group shifts the
// meaning of the numbers after it; a new setting needs its own key or a matching change in the
// reading.
void writeTriggerOptionsAndMisc(ParamTextWriter& out)
{
    writeRecord(out, field::BaseAdvance);
    writeRecord(out, field::CylinderAdvance);
    writeRecord(out, field::GeberMode);
    out.WriteLabel("INPUT");
    writeValues(out, field::Pickup1Polarity);
    writeValues(out, field::Pickup2Polarity);
    writeValues(out, field::InputFunction);
    writeValues(out, field::InputNeutralSs);
    writeRecord(out, field::PickupsInterchange);
    writeRecord(out, field::NoLobeCheck);
    writeRecord(out, field::InterlockInput);
    writeRecord(out, field::SparkBeforeLobe);
    writeRecord(out, field::SpecialStart);
    writeRecord(out, field::SpecialStartPerc);
    writeRecord(out, field::SpecialDwellStart);
    writeRecord(out, field::Limiter);
    writeRecord(out, field::StartLimiter);
    writeRecord(out, field::StartLimiterDelay);
    out.WriteLabel("CLUTCH");
    writeValues(out, field::ClutchTime);
    writeValues(out, field::ClutchPause);
    out.WriteSpaceLabel();
    writeRecord(out, field::Retard);
    out.WriteLabel("RPM");
    writeValues(out, field::RpmPulses);
    writeValues(out, field::RpmCorrection);
    out.WriteLabel("DWELL");
    writeValues(out, field::DwellMode);
    writeValues(out, field::DwellTime);
    writeValues(out, field::DwellCorrection);
    writeValues(out, field::DwellDynamic);
    writeValues(out, field::DwellMaxTime);
    writeValues(out, field::DwellMaxRpmLobe);
    writeRecord(out, field::MinDischarge);
    // Written by hand because writeRecord has no sign argument. Unsigned, a byte of 0xFF would
    // come out as 255 instead of -1 at scale 1 and offset 0.
    out.WriteLabel(field::Proprietary.file.key);
    writeValues(out, field::Proprietary, FieldSign::Signed);
}

void writeSensors(ParamTextWriter& out)
{
    writeRecord(out, field::LoadSensor);
    out.WriteLabel("TPS");
    writeValues(out, field::Tps0);
    writeValues(out, field::Tps100);
    // Two calibration points, each with its pressure before its voltage. Grouping the pressures
    // together would exchange the second and third numbers.
    out.WriteLabel("IAP_SENSOR");
    writeValues(out, field::IapPressure1);
    writeValues(out, field::IapVoltage1);
    writeValues(out, field::IapPressure2);
    writeValues(out, field::IapVoltage2);
    out.WriteSpaceLabel();
}

// A map's cells, one row of 15 per line, and an empty line after them.
void writeMapCells(ParamTextWriter& out, const ParamField& cells)
{
    // The cells are read as unsigned bytes from a byte address, so this works for byte-wide fields
    // only.
    out.WriteLabel(cells.file.key);
    out.WriteByteTable(cells.address, cells.count, cells.file.scale, cells.file.offset);
    out.WriteSpaceLabel();
}

// Nothing here depends on ServoEnable or on the column counts: the full tables are written, so
// values held for a switched-off servo or an unused column stay in the file.
void writeMaps(ParamTextWriter& out)
{
    writeRecord(out, field::AdvMapLoad);
    writeRecord(out, field::AdvLoadAxis);
    writeRecord(out, field::AdvColumns);
    writeRecord(out, field::AdvRpmAxis);
    writeMapCells(out, field::AdvCells);
    writeRecord(out, field::Adv2MapLoad);
    writeRecord(out, field::Adv2LoadAxis);
    writeRecord(out, field::Adv2Columns);
    writeRecord(out, field::Adv2RpmAxis);
    writeMapCells(out, field::Adv2Cells);
    writeRecord(out, field::ServoEnable);
    writeRecord(out, field::ServoPercent);
    writeRecord(out, field::ServoHysteresis);
    writeRecord(out, field::ServoOff);
    writeRecord(out, field::ServoMapLoad);
    writeRecord(out, field::ServoLoadAxis);
    writeRecord(out, field::ServoColumns);
    writeRecord(out, field::ServoRpmAxis);
    writeMapCells(out, field::ServoCells);
}

// Writes the block of one output; n indexes the PowerOut field arrays and must be below
// POWER_OUT_COUNT. Values on the lines without a key continue the record above them, so the
// thresholds and the grid belong to the mode key and the load axis to the key of the PWM rpm axis.
void writePowerOut(ParamTextWriter& out, const ParamImage& image, int n)
{
    writeRecord(out, field::PowerOutMode[n]);
    out.WriteSpaceLabel();
    writeValues(out, field::PowerOutRpmThresholds[n]);
    writeValues(out, field::PowerOutHysteresis[n]);
    out.WriteSpaceLabel();
    writeValues(out, field::PowerOutLoadLow[n]);
    writeValues(out, field::PowerOutLoadHigh[n]);
    const ParamField& grid = field::PowerOutGrid[n];
    // One byte per grid row, lowest bit first: a row byte of 5 is written as 1 0 1 0. Bits 4 to 7
    // do not reach the file.
    for (int row = 0; row < grid.count; ++row) {
        out.WriteSpaceLabel();
        const int bits = image.Adrb(grid.address + row);
        for (int bit = 0; bit < 4; ++bit) {
            out.WriteIntValue((bits >> bit) & 1);
        }
    }
    writeRecord(out, field::PowerOutSpwmDuty[n]);
    writeRecord(out, field::PowerOutSpwmFrequency[n]);
    writeRecord(out, field::PowerOutSpecialPulse[n]);
    writeRecord(out, field::PowerOutPwmRpmAxis[n]);
    out.WriteSpaceLabel();
    writeValues(out, field::PowerOutPwmLoadAxis[n]);
    const ParamField& cells = field::PowerOutPwmCells[n];
    // The cells lie row by row in the image, so row r starts r * PWM_RPM_POINTS bytes after the
    // first. writeValues would put them all on one line.
    for (int row = 0; row < PWM_LOAD_POINTS; ++row) {
        out.WriteSpaceLabel();
        out.WriteByteParams(cells.address + row * PWM_RPM_POINTS, PWM_RPM_POINTS);
    }
}

void writeCalibration(ParamTextWriter& out, std::string_view key, int value)
{
    out.WriteLabel(key);
    // Written as text, without the padding and trailing space of WriteIntValue. With a unit
    // connected, the file therefore ends directly after the last digit.
    out.WriteText(std::to_string(value));
}

void writeFooter(ParamTextWriter& out, const ParamFileContext& context)
{
    out.WriteLabel("VERSIONS");
    out.WriteText("\nHEX  ");
    // The limit holds for each label on its own, and substr passes a shorter or empty label whole.
    // The tabs are written regardless, so an empty label still keeps its place.
    out.WriteText(std::string_view(context.unitDateLabel).substr(0, MAX_LABEL_TEXT));
    out.WriteText("\t");
    out.WriteText(std::string_view(context.unitTimeLabel).substr(0, MAX_LABEL_TEXT));
    out.WriteText("\t");
    out.WriteText(std::string_view(context.unitTextLabel).substr(0, MAX_LABEL_TEXT));
    out.WriteText("\nEXE  ");
    out.WriteText(context.buildDate);
    out.WriteText("\t");
    out.WriteText(context.buildTime);
    out.WriteBlankLabel();
    // Without a connected unit the keys are left out altogether, so a file never shows the default
    // zeros as if they were measured.
    if (context.connected) {
        writeCalibration(out, "Mon_Calib_CoefEE", context.calibrationEE);
        writeCalibration(out, "Mon_Calib_CoefFLASH", context.calibrationFlash);
        writeCalibration(out, "Mon_Calib_CoefNEW", context.calibrationNew);
    }
}

} // namespace

std::string WriteParamFile(const ParamImage& image, const ParamFileContext& context)
{
    ParamTextWriter out(image);
    // WriteText, not WriteLabel, which would put a line break before the key; the file has to
    // start with the key itself. The version follows as a padded number, "   96 ".
    out.WriteText(PARAM_FILE_KEY);
    out.WriteText("   ");
    out.WriteIntValue(PARAM_FILE_VERSION);
    out.WriteText("VEXA4/VEXA4");
    out.WriteBlankLabel();
    writeBike(out, image);
    writeTriggerOptionsAndMisc(out);
    writeSensors(out);
    writeMaps(out);
    for (int n = 0; n < POWER_OUT_COUNT; ++n) {
        writePowerOut(out, image, n);
    }
    writeFooter(out, context);
    return out.takeText();
}

bool SaveParamFile(const std::filesystem::path& path, const ParamImage& image,
                   const ParamFileContext& context)
{
    return WriteFileSafely(path.string(), WriteParamFile(image, context));
}
