#pragma once

#include <cstdint>

// A colour as the unit's tools store it: 0x00BBGGRR (red in the low byte),
// or a system colour: 0x80000000 + the index of a colour of the desktop theme.
using TColor = std::uint32_t;

// The named colours at their usual values.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clCream = 0xF0FBFF;
// "No colour": a caller passes it to leave a colour as it is.
constexpr TColor clNone = 0x1FFFFFFF;

// The system colours the program uses: the face of forms and buttons, and
// the desktop's colour.
constexpr TColor SYSTEM_COLOR_FLAG = 0x80000000;
constexpr TColor clBtnFace = SYSTEM_COLOR_FLAG | 15;
constexpr TColor clBackground = SYSTEM_COLOR_FLAG | 1;

constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000) == SYSTEM_COLOR_FLAG;
}

// Multiplies the red, green and blue parts by their factors (truncating) and
// joins them again; a part is held within 0..255 so it cannot spill into
// its neighbour.
TColor ScaleColor(TColor color, double redFactor, double greenFactor, double blueFactor);
