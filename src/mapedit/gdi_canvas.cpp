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

// Far-off coordinates are held where a box's arithmetic stays within int.
constexpr long long FAR_OFF = 1 << 28;

int held(long long value)
{
    return static_cast<int>(std::clamp(value, -FAR_OFF, FAR_OFF));
}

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

GdiCanvas::GdiCanvas(QImage& image, const QRegion& area)
    : image_(image), painter_(&image), partial_(true), area_(area)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setClipRegion(area);
}

bool GdiCanvas::Touches(const QRect& box) const
{
    return !partial_ || area_.intersects(painter_.transform().mapRect(box));
}

bool GdiCanvas::TouchesRows(long long top, long long bottom) const
{
    return Touches(QRect(QPoint(held(-FAR_OFF), held(top)), QPoint(held(FAR_OFF), held(bottom))));
}

bool GdiCanvas::TouchesColumns(long long left, long long right) const
{
    return Touches(QRect(QPoint(held(left), held(-FAR_OFF)), QPoint(held(right), held(FAR_OFF))));
}

QBrush GdiCanvas::brush() const
{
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
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, image_.width());
    bottom = std::min<long long>(bottom, image_.height());
    if (left >= right || top >= bottom ||
        !Touches(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                       QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1))))) {
        return;
    }
    painter_.setBrushOrigin(brushOrigin);
    const QRect box(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top));
    if (!partial_ || !painter_.transform().isIdentity()) {
        painter_.fillRect(box, brush);
        return;
    }
    // Piece by piece, and an opaque colour straight into the image: in a
    // clip of several parts the painter is slow at what it does fast without.
    const bool opaque = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255 &&
                        painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        image_.format() == QImage::Format_RGB32;
    for (const QRect& part : area_) {
        const QRect piece = box & part;
        if (piece.isEmpty()) {
            continue;
        }
        if (!opaque) {
            painter_.fillRect(piece, brush);
            continue;
        }
        const QRgb pixel = brush.color().rgba();
        for (int y = piece.top(); y <= piece.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + piece.left(), line + piece.right() + 1, pixel);
        }
    }
}

void GdiCanvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

// Whether a figure between the corners (in any order), drawn with the pen,
// can change a pixel of the part drawn.
bool GdiCanvas::touchesWithPen(long long x0, long long y0, long long x1, long long y1) const
{
    if (!partial_) {
        return true;
    }
    const long long reach = Pen.Clear ? 1 : std::max(Pen.Width, 1);
    return Touches(QRect(QPoint(held(std::min(x0, x1) - reach), held(std::min(y0, y1) - reach)),
                         QPoint(held(std::max(x0, x1) + reach), held(std::max(y0, y1) + reach))));
}

void GdiCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (!Pen.Clear && touchesWithPen(position_.x(), position_.y(), x, y)) {
        if (Pen.Width <= 1) {
            thinLine(position_, to);
        } else {
            QPen wide = pen();
            wide.setCapStyle(Qt::RoundCap);
            painter_.setPen(wide);
            painter_.drawLine(position_, to);
        }
    }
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
    if (!touchesWithPen(l, t, r, b)) {
        return;
    }
    painter_.setPen(pen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(
        QRectF(l + 0.5, t + 0.5, static_cast<double>(r - l - 1), static_cast<double>(b - t - 1)));
}

void GdiCanvas::FillRect(int left, int top, int right, int bottom)
{
    fill(left, top, right, bottom, brush());
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!touchesWithPen(left, top, right, bottom)) {
        return;
    }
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
    if (partial_) {
        const auto [left, right] = std::minmax_element(
            points.begin(), points.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        const auto [top, bottom] = std::minmax_element(
            points.begin(), points.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        if (!touchesWithPen(left->x(), top->y(), right->x(), bottom->y())) {
            return;
        }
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
    const long long right = static_cast<long long>(x) + picture.width();
    const long long bottom = static_cast<long long>(y) + picture.height();
    if (touchesWithPen(x, y, right, bottom)) {
        painter_.drawImage(QPoint(x, y), picture);
    }
}

void GdiCanvas::TileRect(int left, int top, int right, int bottom, const QImage& tile, int dx,
                         int dy)
{
    if (tile.isNull()) {
        return;
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    fill(left, top, right, bottom, QBrush(tile),
         QPoint(-positiveModulo(dx, tile.width()), -positiveModulo(dy, tile.height())));
    painter_.restore();
}
