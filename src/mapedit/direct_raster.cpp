#include "mapedit/direct_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::int64_t HALF_PIXEL = SUBPIXELS / 2;
constexpr std::int64_t POSITION_LIMIT = std::int64_t{1} << 28; // a million pixels

std::int64_t floorDivide(std::int64_t a, std::int64_t b) // b > 0
{
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

// The first pixel row or column whose centre lies at or after a position.
int firstCentreFrom(std::int64_t position)
{
    return static_cast<int>(-floorDivide(HALF_PIXEL - position, SUBPIXELS));
}

SubpixelPoint heldInRange(SubpixelPoint p)
{
    return {std::clamp(p.X, -POSITION_LIMIT, POSITION_LIMIT),
            std::clamp(p.Y, -POSITION_LIMIT, POSITION_LIMIT)};
}

// Where an edge crosses the centre line of each row in turn, as the first
// pixel column whose centre lies at or right of the crossing. The crossing
// x = top.X + (centre - top.Y) * dx / dy is a fraction kept as a whole part
// and a remainder, so each row costs two additions and no rounding.
class EdgeWalk {
public:
    EdgeWalk(SubpixelPoint top, SubpixelPoint bottom, int row)
        : denominator_(SUBPIXELS * (bottom.Y - top.Y))
    {
        const std::int64_t dx = bottom.X - top.X;
        const std::int64_t dy = bottom.Y - top.Y;
        const std::int64_t centre = std::int64_t{row} * SUBPIXELS + HALF_PIXEL;
        // column = ceil((x - HALF_PIXEL) / SUBPIXELS) over the common denominator
        const std::int64_t numerator = (top.X - HALF_PIXEL) * dy + (centre - top.Y) * dx;
        whole_ = floorDivide(numerator, denominator_);
        remainder_ = numerator - whole_ * denominator_;
        stepWhole_ = floorDivide(SUBPIXELS * dx, denominator_);
        stepRemainder_ = SUBPIXELS * dx - stepWhole_ * denominator_;
    }

    int column() const { return static_cast<int>(whole_ + (remainder_ > 0 ? 1 : 0)); }

    void nextRow()
    {
        whole_ += stepWhole_;
        remainder_ += stepRemainder_;
        if (remainder_ >= denominator_) {
            remainder_ -= denominator_;
            ++whole_;
        }
    }

private:
    std::int64_t denominator_;
    std::int64_t whole_ = 0;
    std::int64_t remainder_ = 0; // 0 <= remainder < denominator
    std::int64_t stepWhole_ = 0;
    std::int64_t stepRemainder_ = 0;
};

// The image rows a triangle is filled into.
struct Rows {
    uchar* Bits;
    qsizetype Stride;
    int Width;
    bool Inside; // no row needs cutting to the image
    QRgb Pixel;
};

// Rows from..to-1 between the long edge and one of the short ones; the long
// edge walks on into the next part.
void fillRows(const Rows& rows, int from, int to, EdgeWalk& longEdge, EdgeWalk shortEdge,
              bool longEdgeLeft)
{
    // All as locals, so that they stay in registers: the pixels written
    // could alias anything reached through a reference.
    EdgeWalk leftEdge = longEdgeLeft ? longEdge : shortEdge;
    EdgeWalk rightEdge = longEdgeLeft ? shortEdge : longEdge;
    const QRgb pixel = rows.Pixel;
    const int width = rows.Width;
    const bool inside = rows.Inside;
    const qsizetype stride = rows.Stride;
    uchar* line = rows.Bits + from * stride;
    for (int y = from; y < to; ++y) {
        int x0 = leftEdge.column();
        int x1 = rightEdge.column();
        if (!inside) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, width);
        }
        auto* pixels = reinterpret_cast<QRgb*>(line);
        for (int x = x0; x < x1; ++x) {
            pixels[x] = pixel;
        }
        leftEdge.nextRow();
        rightEdge.nextRow();
        line += stride;
    }
    longEdge = longEdgeLeft ? leftEdge : rightEdge;
}

} // namespace

bool FillTriangle(QImage& image, SubpixelPoint a, SubpixelPoint b, SubpixelPoint c, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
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
        return true; // no area
    }
    const bool longEdgeLeft = turn < 0; // b lies right of the edge a-c
    const int width = image.width();
    const int height = image.height();
    const int top = std::max(firstCentreFrom(a.Y), 0);
    const int middle = std::clamp(firstCentreFrom(b.Y), top, height);
    const int bottom = std::clamp(firstCentreFrom(c.Y), top, height);
    if (top >= bottom) {
        return true;
    }
    // Only a triangle that crosses the left or right side is cut to it.
    const std::int64_t left = std::min({a.X, b.X, c.X});
    const std::int64_t right = std::max({a.X, b.X, c.X});
    const bool inside = left >= 0 && right <= std::int64_t{width} * SUBPIXELS;
    const Rows rows{image.bits(), image.bytesPerLine(), width, inside, pixel}; // one detach
    EdgeWalk longEdge(a, c, top);
    if (top < middle) {
        fillRows(rows, top, middle, longEdge, EdgeWalk(a, b, top), longEdgeLeft);
    }
    if (middle < bottom) {
        fillRows(rows, middle, bottom, longEdge, EdgeWalk(b, c, middle), longEdgeLeft);
    }
    return true;
}

bool DrawThinLine(QImage& image, QPoint from, QPoint to, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRect bounds = image.rect();
    const long long dx = std::llabs(static_cast<long long>(to.x()) - from.x());
    const long long dy = -std::llabs(static_cast<long long>(to.y()) - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    long long error = dx + dy;
    for (QPoint at = from; at != to;) {
        if (bounds.contains(at)) {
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
