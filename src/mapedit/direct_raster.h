#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <span>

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

// A triangle a, b, c split n = 2^depth times along each edge (depth 0..3):
// grid point (i, j) lies at a + (b - a) * i / n + (c - a) * j / n. Cell
// (i, j, false) is the triangle (i, j), (i + 1, j), (i, j + 1), and cell
// (i, j, true) its inverted twin (i + 1, j), (i, j + 1), (i + 1, j + 1).
constexpr int SUBDIVISION_DEPTH_MAX = 3;
constexpr int SUBDIVISION_CELLS_MAX = 1 << SUBDIVISION_DEPTH_MAX; // along an edge
constexpr int SUBDIVIDED_CELL_SLOTS = 2 * SUBDIVISION_CELLS_MAX * SUBDIVISION_CELLS_MAX;
constexpr int SubdividedCell(int i, int j, bool inverted)
{
    return ((i * SUBDIVISION_CELLS_MAX + j) << 1) | (inverted ? 1 : 0);
}

// Paints each cell of the subdivided triangle in its pixel,
// cellPixels[SubdividedCell(...)] (SUBDIVIDED_CELL_SLOTS of them), in one
// pass over the triangle's rows: exactly the pixels FillTriangle would paint
// for every cell on its own. Returns false, and draws nothing, for an image
// of another depth, a depth out of range, too few pixels, corners off the
// multiples of n subpixels (the grid points would not be exact) or beyond
// 2^24 subpixels.
bool FillSubdividedTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c,
                            int depth, std::span<const QRgb> cellPixels);

// A one-pixel line from `from` to `to`, without its last pixel.
bool DrawThinLine(QImage& image, QPoint from, QPoint to, QRgb pixel);
