#pragma once

#include "common/colors.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <span>

struct GdiPen {
    TColor Colour = clBlack;
    int Width = 1;
    bool Clear = false; // draws no outline
};

struct GdiBrush {
    TColor Colour = clWhite;
    bool Clear = false;             // fills nothing
    const QImage* Bitmap = nullptr; // a pattern, aligned to the image's origin, instead of Colour
};

// Draws on an image with the pixel rules the map editor's geometry is laid
// out for: a rectangle (left, top, right, bottom) covers the columns left..
// right-1 and the rows top..bottom-1, and a line leaves out its last pixel.
// With a clear pen a Rectangle shrinks by one more pixel at the right and
// the bottom, as on the platform the layouts come from. Pen, brush and the
// pen position are state that the operations read.
class GdiCanvas {
public:
    explicit GdiCanvas(QImage& image);
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    QImage& Image() { return image_; }
    // For text and whatever has no pixel rule of its own.
    QPainter& Painter() { return painter_; }

    GdiPen Pen;
    GdiBrush Brush;

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y) without (x, y) and moves there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return position_; }

    // Outline with the pen, inside with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    // Brush only, no outline.
    void FillRect(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(std::span<const QPoint> points);
    void SetPixel(int x, int y, TColor colour);
    // Copies picture with its top-left corner at (x, y); where the picture is
    // transparent, what lies below stays.
    void Draw(int x, int y, const QImage& picture);
    // Covers the rectangle with copies of tile laid edge to edge so that
    // pixel (x, y) shows tile pixel ((x + dx) mod width, (y + dy) mod height).
    void TileRect(int left, int top, int right, int bottom, const QImage& tile, int dx, int dy);

private:
    void fill(long long left, long long top, long long right, long long bottom, const QBrush& brush,
              QPoint brushOrigin = {});
    void thinLine(QPoint from, QPoint to);
    QBrush brush() const;
    QPen pen() const;

    QImage& image_;
    QPainter painter_;
    QPoint position_;
};
