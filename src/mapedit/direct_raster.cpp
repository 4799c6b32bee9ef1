#include "mapedit/direct_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

bool FillTriangle(QImage& image, QPoint a, QPoint b, QPoint c, QRgb pixel)
{
    if (image.depth() != 32) {
        return false;
    }
    // a on top, c at the bottom.
    if (b.y() < a.y()) {
        std::swap(a, b);
    }
    if (c.y() < a.y()) {
        std::swap(a, c);
    }
    if (c.y() < b.y()) {
        std::swap(b, c);
    }
    const int width = image.width();
    const int height = image.height();
    uchar* const bits = image.bits(); // one detach for all rows
    const qsizetype stride = image.bytesPerLine();
    const auto span = [&](int y, double x0, double x1) {
        if (y < 0 || y >= height) {
            return;
        }
        // The pixels an outline of one pixel along the edges covers.
        const int left = std::max(static_cast<int>(std::floor(std::min(x0, x1) + 0.5)), 0);
        const int right = std::min(static_cast<int>(std::floor(std::max(x0, x1) + 0.5)), width - 1);
        if (left <= right) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + left, line + right + 1, pixel);
        }
    };
    const int first = std::max(a.y(), 0);
    const int last = std::min(c.y(), height - 1);
    for (int y = first; y <= last; ++y) {
        double low = width;
        double high = -1;
        // The part of edge p-q within this row: a shallow edge crosses a row
        // over several pixels, all of which its outline covers.
        const auto widen = [&](QPoint p, QPoint q) {
            if (y < std::min(p.y(), q.y()) || y > std::max(p.y(), q.y())) {
                return;
            }
            double x0 = p.x();
            double x1 = q.x();
            if (p.y() != q.y()) {
                const double slope = static_cast<double>(q.x() - p.x()) / (q.y() - p.y());
                const double xMin = std::min(p.x(), q.x());
                const double xMax = std::max(p.x(), q.x());
                x0 = std::clamp(p.x() + slope * (y - 0.5 - p.y()), xMin, xMax);
                x1 = std::clamp(p.x() + slope * (y + 0.5 - p.y()), xMin, xMax);
            }
            low = std::min({low, x0, x1});
            high = std::max({high, x0, x1});
        };
        widen(a, c);
        widen(a, b);
        widen(b, c);
        span(y, low, high);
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
