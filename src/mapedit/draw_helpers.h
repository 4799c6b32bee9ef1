#pragma once

#include "common/colors.h"
#include "mapedit/gdi_canvas.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <string_view>

// Small drawing routines shared by the map editor's views. Boxes span
// (x, y) to (x + w, y + h) by the canvas's pixel rules.

// A box filled with face; the top and left edges in light, the bottom and
// right edges (on x + w and y + h) in dark; sunken swaps the two.
void Draw3DBox(GdiCanvas& canvas, int x, int y, int w, int h, bool sunken, TColor face, TColor dark,
               TColor light);

// A button: the box of Draw3DBox with full-length top and left edges and a
// second dark line inside the bottom and right edges; pressed (down), the
// outer top and left edges and a second line inside them are dark and the
// bottom and right edges light.
void Draw3DButtonFrame(GdiCanvas& canvas, int x, int y, int w, int h, bool down, TColor face,
                       TColor dark, TColor light);

// Columns x..x+w-1 and rows y..y+h-1 in colour.
void FillBox(GdiCanvas& canvas, int x, int y, int w, int h, TColor colour);

// A right triangle in each corner named by the bits (corner_marks.h), its
// legs min(w, h) pixels long along the box's edges; the right and bottom
// edges lie on x + w - 1 and y + h - 1.
void DrawCornerTriangles(GdiCanvas& canvas, int x, int y, int w, int h, int corners, TColor colour);

// The one 8 x 8 checker pattern of the program: a, with b where x + y is odd.
void MakeCheckerBrush(TColor a, TColor b);
const QImage& CheckerBitmap();
// Fills the box with the checker pattern (clear pen); afterwards the pen is
// solid and the brush has no pattern.
void FillChecker(GdiCanvas& canvas, int x, int y, int w, int h);

// A ring 3 pixels wide in colour over a shadow ring of half its brightness
// offset to the lower right; afterwards pen width 1 and a solid brush.
void DrawRing(GdiCanvas& canvas, int x, int y, int w, int h, TColor colour);
// The pixels DrawRing may change for that box.
QRect RingReach(int x, int y, int w, int h);

// Covers (x1, y1)..(x2, y2) with copies of bitmap so that canvas pixel (x, y)
// shows bitmap pixel ((x + dx) mod width, (y + dy) mod height).
void TileBitmap(GdiCanvas& canvas, const QImage& bitmap, int x1, int y1, int x2, int y2, int dx,
                int dy);

// Half-tone shade written straight into a 32-bit image: the box is first
// clipped to the image, then in every row of it every second pixel from its
// left edge + (row mod 2) becomes pixel (for a colour, QtRgb gives it). Any
// other image depth is left alone.
void ShadeRect(QImage& image, int x, int y, int w, int h, QRgb pixel);

// Text with its top-left corner at (x, y) in the painter's font, on a clear
// background.
void DrawTextAt(GdiCanvas& canvas, int x, int y, std::string_view utf8, TColor colour);
