#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>

// Drawing straight into a 32-bit image, clipped to it: the 3D surface draws
// thousands of small triangles and grid lines a frame, which the painter
// would take many times as long for. Both return false, and draw nothing,
// for an image of another depth.

// A position in 1/SUBPIXELS of a pixel; (0, 0) is the top left corner of the
// top left pixel, whose centre lies at (SUBPIXELS / 2, SUBPIXELS / 2).
constexpr int SUBPIXELS = 256;
struct SubpixelPoint {
    std::int64_t X;
    std::int64_t Y;
};

// The pixels whose centres lie inside the triangle. A centre on an edge
// belongs to the triangle right of or below it, so triangles that share an
// edge, or a point on an edge of the other, cover every pixel along it once:
// no gap, no pixel drawn twice. Positions are held within a million pixels.
bool FillTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c, QRgb pixel);

// A one-pixel line from `from` to `to`, without its last pixel.
bool DrawThinLine(QImage& image, QPoint from, QPoint to, QRgb pixel);
