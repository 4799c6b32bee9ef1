#pragma once

#include "common/colors.h"

#include <QColor>
#include <QRgb>
#include <cstdint>

// Colours are kept as 0x00BBGGRR values (red in the low byte); Qt wants
// them the other way round. A high byte of 0x80 marks a system colour (its
// low byte the platform's colour index, as clBtnFace), which comes from the
// running style's palette; any other high byte is ignored. A QRgb is also
// the pixel value as a Format_RGB32 scan line stores it.
QRgb QtRgb(TColor colour);
QColor QtColour(TColor colour);

// The 3D view's height palette is kept as 0xRRGGBB.
TColor ColourFromRgbValue(std::uint32_t rgb);
