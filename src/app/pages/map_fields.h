#pragma once

#include "params/param_codes.h"
#include "params/param_image.h"

#include <array>

class CAxe;
class CSheet;

// The throttle points (%) of a map's load axis while the sensor is a TPS.
inline constexpr std::array<int, 10> FIXED_TP_POINTS = {0, 2, 5, 10, 20, 30, 40, 60, 80, 100};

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
