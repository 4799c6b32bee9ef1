/*
 * Fills a triangle row by row: each edge widens the row's span by where it meets the row, and the
 * span is then written straight into the scan line. Rows and columns are clipped before any pixel
 * is written, so corners may lie outside the image.
 */
#include "mapedit/triangle_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Widens [low, high] by where the edge p-q crosses row y, when it does.
void spanOfEdge(QPoint p, QPoint q, int y, double& low, double& high)
{
    if (y < std::min(p.y(), q.y()) || y > std::max(p.y(), q.y())) {
        return;
    }
    // A level edge adds both its ends; returning here also keeps the division below from meeting a
    // zero height.
    if (p.y() == q.y()) {
        low = std::min({low, static_cast<double>(p.x()), static_cast<double>(q.x())});
        high = std::max({high, static_cast<double>(p.x()), static_cast<double>(q.x())});
        return;
    }
    const double x = p.x() + static_cast<double>(q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
    low = std::min(low, x);
    high = std::max(high, x);
}

} // namespace

bool FillTriangle(QImage& image, QPoint a, QPoint b, QPoint c, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
    const int top = std::max(std::min({a.y(), b.y(), c.y()}), 0);
    const int bottom = std::min(std::max({a.y(), b.y(), c.y()}), image.height() - 1);
    const int width = image.width();
    for (int y = top; y <= bottom; ++y) {
        // The span starts inverted, so a triangle wholly right of the image keeps low at width and
        // its rows are skipped.
        double low = width;
        double high = -1;
        spanOfEdge(a, b, y, low, high);
        spanOfEdge(b, c, y, low, high);
        spanOfEdge(c, a, y, low, high);
        // Rounds outwards: a span from 2.3 to 5.6 fills pixels 2 to 6.
        const int left = std::max(static_cast<int>(std::floor(low)), 0);
        const int right = std::min(static_cast<int>(std::ceil(high)), width - 1);
        if (left > right) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + right + 1, pixel);
    }
    return true;
}
