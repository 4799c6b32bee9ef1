/*
 * Turns half-open integer coordinates into QPainter calls on one image. Upright and level thin
 * lines, rectangles and single pixels go through fill, which clips them to the image, and slanted
 * thin lines are walked into a list of points. Wide lines, ellipses and polygons are left to the
 * painter, with a pen and brush built from Pen and Brush at the moment of the call. The painter is
 * shared with callers, and its pen and brush stay as the last operation set them.
 */
#include "mapedit/gdi_canvas.h"

#include "common/qt_colour.h"

#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Longer lines can only come from a fault; they are left to Qt, which clips
// them, instead of being walked pixel by pixel.
constexpr long long LONGEST_WALKED_LINE = 1 << 17;

// The C++ remainder takes the sign of value, so -3 over 8 leaves -3 and becomes 5 here.
int positiveModulo(long long value, int divisor)
{
    const long long rest = value % divisor;
    return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

} // namespace

GdiCanvas::GdiCanvas(QImage& image) : image_(image), painter_(&image)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QBrush GdiCanvas::brush() const
{
    // Clear wins over Bitmap, and Bitmap over Colour; a null image falls back to the colour.
    if (Brush.Clear) {
        return Qt::NoBrush;
    }
    if (Brush.Bitmap != nullptr && !Brush.Bitmap->isNull()) {
        return QBrush(*Brush.Bitmap);
    }
    return QtColour(Brush.Colour);
}

QPen GdiCanvas::pen() const
{
    if (Pen.Clear) {
        return Qt::NoPen;
    }
    QPen result(QtColour(Pen.Colour), std::max(Pen.Width, 1));
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// Fills the columns left..right-1 and rows top..bottom-1, clipped to the image.
void GdiCanvas::fill(long long left, long long top, long long right, long long bottom,
                     const QBrush& brush, QPoint brushOrigin)
{
    if (brush.style() == Qt::NoBrush) {
        return;
    }
    // The edges are 64-bit so that x + 1 cannot overflow at the end of int; once clipped they fit
    // the casts below.
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, image_.width());
    bottom = std::min<long long>(bottom, image_.height());
    if (left >= right || top >= bottom) {
        return;
    }
    painter_.setBrushOrigin(brushOrigin);
    painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(top),
                            static_cast<int>(right - left), static_cast<int>(bottom - top)),
                      brush);
}

void GdiCanvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void GdiCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (!Pen.Clear) {
        if (Pen.Width <= 1) {
            thinLine(position_, to);
        } else {
            QPen wide = pen();
            wide.setCapStyle(Qt::RoundCap);
            painter_.setPen(wide);
            painter_.drawLine(position_, to);
        }
    }
    // The position moves under a clear pen too, so a chain of calls keeps its place.
    position_ = to;
}

void GdiCanvas::thinLine(QPoint from, QPoint to)
{
    const QBrush colour(QtColour(Pen.Colour));
    const long long x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    if (y0 == y1) {
        if (x0 < x1) {
            fill(x0, y0, x1, y0 + 1, colour);
        } else if (x1 < x0) {
            // The start pixel is drawn and the end pixel left out in either direction: from 5 to 2
            // covers columns 3 to 5.
            fill(x1 + 1, y0, x0 + 1, y0 + 1, colour);
        }
        return;
    }
    if (x0 == x1) {
        if (y0 < y1) {
            fill(x0, y0, x0 + 1, y1, colour);
        } else {
            fill(x0, y1 + 1, x0 + 1, y0 + 1, colour);
        }
        return;
    }
    const long long dx = std::llabs(x1 - x0);
    const long long dy = -std::llabs(y1 - y0);
    if (std::max(dx, -dy) > LONGEST_WALKED_LINE) {
        painter_.setPen(QPen(colour.color(), 1));
        painter_.drawLine(from, to);
        return;
    }
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // dy is kept negative, so one error term serves both directions. From (0, 0) to (4, 2) it
    // starts at 2 and the walk gives (0, 0), (1, 1), (2, 1), (3, 2), then stops on the end without
    // drawing it.
    long long error = dx + dy;
    QPolygon points;
    for (QPoint at = from; at != to;) {
        if (image_.rect().contains(at)) {
            points << at;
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
    painter_.setPen(QPen(colour.color(), 1));
    painter_.drawPoints(points);
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const long long l = left, t = top, r = right, b = bottom;
    if (Pen.Clear) {
        fill(l, t, r - 1, b - 1, brush());
        return;
    }
    fill(l + 1, t + 1, r - 1, b - 1, brush());
    if (Pen.Width <= 1) {
        const QBrush outline(QtColour(Pen.Colour));
        fill(l, t, r, t + 1, outline);
        fill(l, b - 1, r, b, outline);
        fill(l, t, l + 1, b, outline);
        fill(r - 1, t, r, b, outline);
        return;
    }
    painter_.setPen(pen());
    painter_.setBrush(Qt::NoBrush);
    // The half pixel puts the wide pen on pixel centres: 0 to 10 runs from 0.5 to 9.5.
    painter_.drawRect(
        QRectF(l + 0.5, t + 0.5, static_cast<double>(r - l - 1), static_cast<double>(b - t - 1)));
}

void GdiCanvas::FillRect(int left, int top, int right, int bottom)
{
    fill(left, top, right, bottom, brush());
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom)
{
    painter_.setPen(pen());
    painter_.setBrush(brush());
    painter_.setBrushOrigin(0, 0);
    painter_.drawEllipse(QRectF(left + 0.5, top + 0.5, static_cast<double>(right) - left - 1,
                                static_cast<double>(bottom) - top - 1));
}

void GdiCanvas::Polygon(std::span<const QPoint> points)
{
    if (points.empty()) {
        return;
    }
    painter_.setPen(pen());
    painter_.setBrush(brush());
    painter_.setBrushOrigin(0, 0);
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void GdiCanvas::SetPixel(int x, int y, TColor colour)
{
    fill(x, y, static_cast<long long>(x) + 1, static_cast<long long>(y) + 1, QtColour(colour));
}

void GdiCanvas::Draw(int x, int y, const QImage& picture)
{
    painter_.drawImage(QPoint(x, y), picture);
}

void GdiCanvas::TileRect(int left, int top, int right, int bottom, const QImage& tile, int dx,
                         int dy)
{
    if (tile.isNull()) {
        return;
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode replaces what lies below even where the tile is transparent. A dx of 3 with a
    // width of 8 puts the origin at -3, so canvas column 0 shows tile column 3.
    fill(left, top, right, bottom, QBrush(tile),
         QPoint(-positiveModulo(dx, tile.width()), -positiveModulo(dy, tile.height())));
    painter_.restore();
}
