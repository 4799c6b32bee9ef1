/*
 * Describes the axes of a 15 x 10 map and copies its rpm points, load points and cells between the
 * parameter image and a sheet. LoadMapCells and StoreMapCells mirror each other, so they have to
 * be called with the same addresses and offset.
 */
#include "app/pages/map_fields.h"

#include "mapedit/map_grid.h"
#include "mapedit/sheet.h"
#include "params/param_fields.h"

#include <algorithm>

TTab::AxisDefinition MapRpmAxis(int collapsePolicy, int linkGroup, TColor headerColour)
{
    TTab::AxisDefinition rpm;
    rpm.Key = "RPM";
    rpm.RawMin = 3;
    rpm.RawMax = 250;
    rpm.Scale = 100.0;
    rpm.Ticks = RPM_TICKS;
    rpm.Options = TTab::AXIS_BY_VALUE;
    rpm.ItemCount = MAP_COLUMNS;
    rpm.CollapsePolicy = collapsePolicy;
    rpm.KeptItem = CAxe::KEEP_FIRST;
    rpm.LinkGroup = linkGroup;
    rpm.HeaderColour = headerColour;
    return rpm;
}

TTab::AxisDefinition MapLoadAxis(int options, int linkGroup, TColor headerColour)
{
    TTab::AxisDefinition load;
    load.Key = "TP";
    load.Unit = "%";
    load.RawMin = 0;
    load.RawMax = 100;
    load.Editable = 0;
    load.Options = options;
    load.ItemCount = MAP_ROWS;
    load.CollapsePolicy = CAxe::COLLAPSE_BY_USER;
    load.Resizable = 0;
    load.KeptItem = CAxe::KEEP_LAST;
    load.LinkGroup = linkGroup;
    load.HeaderColour = headerColour;
    return load;
}

void ShowLoadSensor(CAxe& load, int sensor, const ParamImage& image, int firstWord)
{
    // Any other code counts as no sensor. Points, caption, unit and range keep what they had,
    // since only the collapsed state changes.
    if (sensor != LOAD_SENSOR_TPS && sensor != LOAD_SENSOR_IAP) {
        load.CollapsePolicy = CAxe::COLLAPSE_ALWAYS;
        load.KeptItem = CAxe::KEEP_LAST;
        return;
    }
    const bool iap = sensor == LOAD_SENSOR_IAP;
    // Undoes COLLAPSE_ALWAYS, which an earlier call without a sensor may have left on this axis.
    load.CollapsePolicy = CAxe::COLLAPSE_BY_USER;
    for (int row = 0; row < MAP_ROWS; ++row) {
        // Pressure points go up to 999 and so are read as words, one address apart; the throttle
        // points do not come from the image.
        load.Values[row] = iap ? image.Adrw(firstWord + row) : FIXED_TP_POINTS[row];
    }
    load.SetCaption(iap ? "IAP" : "TP");
    load.SetKey(iap ? "IAP" : "TP");
    load.SetUnit(iap ? "kPa" : "%");
    load.ShowUnit = 1;
    load.RawMin = 0;
    load.RawMax = iap ? 999 : 100;
    load.Editable = iap ? 1 : 0;
}

void LoadMapCells(CSheet& sheet, const ParamImage& image, int rpmAddress, int cellsAddress,
                  int offset)
{
    for (int column = 0; column < MAP_COLUMNS; ++column) {
        sheet.AxisX.Values[column] = image.Adrb(rpmAddress + column);
    }
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS; ++column) {
            // Row 2, column 3 is byte 33 from `cellsAddress`. With offset -20 a stored 40 is shown
            // as 20, and storing turns 20 back into 40.
            sheet.Cell(column, row) =
                image.Adrb(cellsAddress + row * MAP_COLUMNS + column) + offset;
        }
    }
}

int StoreMapCells(const CSheet& sheet, ParamImage& image, int rpmAddress, int cellsAddress,
                  int offset)
{
    // At least 1, so that `columns - 1` below is a valid column even if the axis reports no items.
    const int columns = std::clamp(sheet.AxisX.ItemCount, 1, MAP_COLUMNS);
    for (int column = 0; column < MAP_COLUMNS; ++column) {
        // All 15 rpm points are stored as they stand, including those beyond the columns in use.
        image.Adrb(rpmAddress + column) = static_cast<std::uint8_t>(sheet.AxisX.Values[column]);
    }
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS; ++column) {
            // With 12 columns in use, columns 12 to 14 take the value of column 11.
            const int value = sheet.Cell(std::min(column, columns - 1), row);
            image.Adrb(cellsAddress + row * MAP_COLUMNS + column) =
                static_cast<std::uint8_t>(value - offset);
        }
    }
    return columns;
}
