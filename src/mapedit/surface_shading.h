#pragma once

#include "common/colors.h"

#include <array>
#include <cstdint>

class GdiCanvas;

// Height colours of the 3D surface, 0xRRGGBB; entries 0..61 are drawn.
constexpr int HEIGHT_PALETTE_SIZE = 63;
constexpr int HEIGHT_COLOURS = 61; // colour index range 0..61
using HeightPaletteTable = std::array<std::uint32_t, HEIGHT_PALETTE_SIZE>;

// Seven key colours blended in between.
HeightPaletteTable BuildHeightPalette();

// The palette entry, held within 0..HEIGHT_COLOURS, as a drawing colour.
TColor HeightColour(int index);

// One corner of a facet on screen with its height colour index.
struct FacetCorner {
    double X;
    double Y;
    double Colour;
};

// One triangle of a cell, filled by its facing and the quality (1 one colour,
// 2..5 height colours shaded ever finer), and its outer edge a-b (the grid
// line) drawn in the line colour.
void DrawFacet(GdiCanvas& canvas, FacetCorner a, FacetCorner b, FacetCorner c, TColor lineColour,
               int quality);
