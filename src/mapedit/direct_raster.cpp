#include "mapedit/direct_raster.h"

#include "mapedit/subdivision_grid.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::int64_t HALF_PIXEL = SUBPIXELS / 2;
constexpr std::int64_t POSITION_LIMIT = std::int64_t{1} << 28; // a million pixels
// Keeps the grid's forms, products of two positions, well within 64 bits.
constexpr std::int64_t SUBDIVISION_POSITION_LIMIT = std::int64_t{1} << 24;

// The first pixel row or column whose centre lies at or after a position.
int firstCentreFrom(std::int64_t position)
{
    return static_cast<int>(-FloorDivide(HALF_PIXEL - position, SUBPIXELS));
}

SubpixelPoint heldInRange(SubpixelPoint p)
{
    return {std::clamp(p.X, -POSITION_LIMIT, POSITION_LIMIT),
            std::clamp(p.Y, -POSITION_LIMIT, POSITION_LIMIT)};
}

// Where an edge crosses the centre line of each row in turn, from `row` on:
// its ceil() is the first pixel column whose centre lies at or right of the
// crossing x = top.X + (centre - top.Y) * dx / dy.
SteppedFraction edgeWalk(SubpixelPoint top, SubpixelPoint bottom, int row)
{
    const std::int64_t dx = bottom.X - top.X;
    const std::int64_t dy = bottom.Y - top.Y;
    const std::int64_t centre = std::int64_t{row} * SUBPIXELS + HALF_PIXEL;
    // column = ceil((x - HALF_PIXEL) / SUBPIXELS) over the common denominator
    const std::int64_t numerator = (top.X - HALF_PIXEL) * dy + (centre - top.Y) * dx;
    const std::int64_t denominator = SUBPIXELS * dy;
    return {numerator, denominator, SteppedFraction::StepOf(SUBPIXELS * dx, denominator)};
}

// The image rows a triangle is filled into.
struct Rows {
    uchar* Bits;
    qsizetype Stride;
    int Width;
    bool Inside; // no row needs cutting to the image
};

// Rows from..to-1 between the long edge and one of the short ones; the long
// edge walks on into the next part. Each row's columns x0..x1-1 go to
// `paint(pixels, y, x0, x1)`.
template <class SpanPainter>
void fillRows(const Rows& rows, int from, int to, SteppedFraction& longEdge,
              SteppedFraction shortEdge, bool longEdgeLeft, const SpanPainter& paint)
{
    // All as locals, so that they stay in registers: the pixels written
    // could alias anything reached through a reference.
    SteppedFraction leftEdge = longEdgeLeft ? longEdge : shortEdge;
    SteppedFraction rightEdge = longEdgeLeft ? shortEdge : longEdge;
    const int width = rows.Width;
    const bool inside = rows.Inside;
    const qsizetype stride = rows.Stride;
    uchar* line = rows.Bits + from * stride;
    for (int y = from; y < to; ++y) {
        auto x0 = static_cast<int>(leftEdge.ceil());
        auto x1 = static_cast<int>(rightEdge.ceil());
        if (!inside) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, width);
        }
        if (x0 < x1) {
            paint(reinterpret_cast<QRgb*>(line), y, x0, x1);
        }
        leftEdge.advance();
        rightEdge.advance();
        line += stride;
    }
    longEdge = longEdgeLeft ? leftEdge : rightEdge;
}

// The pixels whose centres lie inside the triangle, row by row (the image
// is 32 bits deep).
template <class SpanPainter>
void walkTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c,
                  const SpanPainter& paint)
{
    a = heldInRange(a);
    b = heldInRange(b);
    c = heldInRange(c);
    // a on top, c at the bottom.
    if (b.Y < a.Y) {
        std::swap(a, b);
    }
    if (c.Y < a.Y) {
        std::swap(a, c);
    }
    if (c.Y < b.Y) {
        std::swap(b, c);
    }
    const std::int64_t turn = (c.X - a.X) * (b.Y - a.Y) - (c.Y - a.Y) * (b.X - a.X);
    if (turn == 0) {
        return; // no area
    }
    const bool longEdgeLeft = turn < 0; // b lies right of the edge a-c
    const int width = image.width();
    const int height = image.height();
    const int top = std::max(firstCentreFrom(a.Y), 0);
    const int middle = std::clamp(firstCentreFrom(b.Y), top, height);
    const int bottom = std::clamp(firstCentreFrom(c.Y), top, height);
    if (top >= bottom) {
        return;
    }
    // Only a triangle that crosses the left or right side is cut to it.
    const std::int64_t left = std::min({a.X, b.X, c.X});
    const std::int64_t right = std::max({a.X, b.X, c.X});
    const bool inside = left >= 0 && right <= std::int64_t{width} * SUBPIXELS;
    const Rows rows{image.bits(), image.bytesPerLine(), width, inside}; // one detach
    SteppedFraction longEdge = edgeWalk(a, c, top);
    if (top < middle) {
        fillRows(rows, top, middle, longEdge, edgeWalk(a, b, top), longEdgeLeft, paint);
    }
    if (middle < bottom) {
        fillRows(rows, middle, bottom, longEdge, edgeWalk(b, c, middle), longEdgeLeft, paint);
    }
}

} // namespace

bool FillTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
    walkTriangle(image, a, b, c, [pixel](QRgb* pixels, int, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            pixels[x] = pixel;
        }
    });
    return true;
}

bool FillSubdividedTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c,
                            int depth, std::span<const QRgb> cellPixels)
{
    if (image.depth() != 32 || depth < 0 || depth > SUBDIVISION_DEPTH_MAX ||
        cellPixels.size() < SUBDIVIDED_CELL_SLOTS) {
        return false;
    }
    const std::int64_t cells = std::int64_t{1} << depth;
    for (const SubpixelPoint& p : {a, b, c}) {
        if (std::max(std::llabs(p.X), std::llabs(p.Y)) > SUBDIVISION_POSITION_LIMIT ||
            p.X % cells != 0 || p.Y % cells != 0) {
            return false;
        }
    }
    const SubdivisionGrid grid(a, b, c, depth);
    if (!grid.hasArea()) {
        return true;
    }
    // Each row's first cell is found from the row above's.
    GridCell rowStart = grid.cellAt(0, 0);
    int rowStartColumn = 0;
    int rowStartRow = 0;
    walkTriangle(image, a, b, c, [&](QRgb* pixels, int y, int x0, int x1) {
        rowStart = grid.cellAt(x0, y, rowStart, rowStartColumn, rowStartRow);
        rowStartColumn = x0;
        rowStartRow = y;
        GridCell cell = rowStart;
        for (int x = x0; x < x1; ++x) {
            pixels[x] = cellPixels[static_cast<std::size_t>(cell.slot())];
            cell.nextColumn();
        }
    });
    return true;
}

bool DrawThinLine(QImage& image, QPoint from, QPoint to, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto width = static_cast<unsigned>(image.width());
    const auto height = static_cast<unsigned>(image.height());
    const long long dx = std::llabs(static_cast<long long>(to.x()) - from.x());
    const long long dy = -std::llabs(static_cast<long long>(to.y()) - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    long long error = dx + dy;
    for (QPoint at = from; at != to;) {
        // A negative position wraps beyond the image in unsigned terms.
        if (static_cast<unsigned>(at.x()) < width && static_cast<unsigned>(at.y()) < height) {
            reinterpret_cast<QRgb*>(bits + at.y() * stride)[at.x()] = pixel;
        }
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
    return true;
}
