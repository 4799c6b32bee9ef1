#pragma once

#include "common/colors.h"

#include <cstdint>

// The 3D view's height palette is kept as 0xRRGGBB, the other way round
// from a TColor.
TColor ColourFromRgbValue(std::uint32_t rgb);
