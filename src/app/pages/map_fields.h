#pragma once

#include "mapedit/tab.h"
#include "params/param_codes.h"
#include "params/param_image.h"

#include <array>

// The throttle points (%) of a map's load axis while the sensor is a TPS.
inline constexpr std::array<int, 10> FIXED_TP_POINTS = {0, 2, 5, 10, 20, 30, 40, 60, 80, 100};

// Graph ticks of an rpm axis, in rpm.
inline constexpr TickRange RPM_TICKS[] = {
    {4000, 2000, 1000, 200, 1000}, {10000, 2000, 1000, 500, 1000}, {25000, 2000, 1000, 1000, 2000}};

// Graph ticks of an advance or duty value axis.
inline constexpr TickRange ADVANCE_TICKS[] = {{10, 5, 1, 1, 2}, {30, 5, 5, 5, 5}};

// The rpm axis of a 15 x 10 map: raw rpm / 100 within 300..25000 rpm,
// placed by value in the graphs.
TTab::AxisDefinition MapRpmAxis(int collapsePolicy, int linkGroup, TColor headerColour);
// Its load axis as defined before the sensor is known: the throttle in %,
// not editable, not resizable, keeping its last row when collapsed.
TTab::AxisDefinition MapLoadAxis(int options, int linkGroup, TColor headerColour);

// A map's load axis for the sensor: the fixed throttle points, or the
// editable pressure points from the ten words from `firstWord`; without a
// sensor the axis stays collapsed on its last row. Collapsed is the caller's.
void ShowLoadSensor(CAxe& load, int sensor, const ParamImage& image, int firstWord);

// A 15 x 10 map between the image and a sheet: the rpm points (bytes from
// `rpmAddress`) and the cells (row by row from `cellsAddress`, each stored
// as shown value - `offset`). Storing fills the columns beyond those in
// use with the last one in use, so that the unit never reads stale cells.
void LoadMapCells(CSheet& sheet, const ParamImage& image, int rpmAddress, int cellsAddress,
                  int offset);
// Returns the number of columns in use, 1..15.
int StoreMapCells(const CSheet& sheet, ParamImage& image, int rpmAddress, int cellsAddress,
                  int offset);
