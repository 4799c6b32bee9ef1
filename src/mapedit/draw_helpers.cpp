/*
 * Draws the small shapes of the user interface: bevelled boxes, corner triangles, checkered fills,
 * rings, tiles, shading and text. Canvas helpers set the pen and brush they need and leave them
 * changed, so callers cannot count on their own settings surviving. The checkered fill draws from
 * one bitmap shared by the whole program. ShadeRect bypasses the canvas and writes image pixels
 * directly.
 */
#include "mapedit/draw_helpers.h"

#include "common/qt_colour.h"
#include "mapedit/corner_marks.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <array>

namespace {

// Sets only the pen's colour; width and visibility stay as the previous call left them, so the
// frames below call FillBox first to get a visible one-pixel pen.
void line(GdiCanvas& canvas, TColor colour, int x0, int y0, int x1, int y1)
{
    canvas.Pen.Colour = colour;
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

void solidPenAndBrush(GdiCanvas& canvas, TColor colour)
{
    canvas.Pen = GdiPen{colour, 1, false};
    canvas.Brush = GdiBrush{colour, false, nullptr};
}

// Created white on first use and then kept, so pointers and references to it stay valid between
// calls.
QImage& checkerBitmap()
{
    static QImage bitmap = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    return bitmap;
}

} // namespace

// The right and bottom lines lie at x + w and y + h, so the frame reaches one pixel beyond w by h.
void Draw3DBox(GdiCanvas& canvas, int x, int y, int w, int h, bool sunken, TColor face, TColor dark,
               TColor light)
{
    if (sunken) {
        std::swap(dark, light);
    }
    FillBox(canvas, x, y, w, h, face);
    line(canvas, light, x, y, x + w - 1, y);
    line(canvas, light, x, y, x, y + h - 1);
    line(canvas, dark, x, y + h, x + w, y + h);
    line(canvas, dark, x + w, y, x + w, y + h);
}

void Draw3DButtonFrame(GdiCanvas& canvas, int x, int y, int w, int h, bool down, TColor face,
                       TColor dark, TColor light)
{
    FillBox(canvas, x, y, w, h, face);
    const TColor topLeft = down ? dark : light;
    const TColor bottomRight = down ? light : dark;
    line(canvas, topLeft, x, y, x + w, y);
    line(canvas, topLeft, x, y, x, y + h);
    line(canvas, bottomRight, x, y + h, x + w, y + h);
    line(canvas, bottomRight, x + w, y, x + w, y + h);
    // The second, inner line is dark in both states: it thickens the top left edge when down and
    // the bottom right edge when up.
    if (down) {
        line(canvas, dark, x + 1, y + 1, x + w, y + 1);
        line(canvas, dark, x + 1, y + 1, x + 1, y + h);
    } else {
        line(canvas, dark, x + 1, y + h - 1, x + w, y + h - 1);
        line(canvas, dark, x + w - 1, y + 1, x + w - 1, y + h);
    }
}

void FillBox(GdiCanvas& canvas, int x, int y, int w, int h, TColor colour)
{
    solidPenAndBrush(canvas, colour);
    canvas.Rectangle(x, y, x + w, y + h);
}

void DrawCornerTriangles(GdiCanvas& canvas, int x, int y, int w, int h, int corners, TColor colour)
{
    // Legs are equal, limited by the shorter side. A 10 x 6 box at (0, 0) gives leg 5, so the top
    // right triangle is (9, 0), (4, 0), (9, 5).
    const int legPixels = std::min(w, h);
    if (corners == 0 || legPixels < 1) {
        return;
    }
    solidPenAndBrush(canvas, colour);
    const int leg = legPixels - 1; // from the corner pixel to the far end of the leg
    const int right = x + w - 1;
    const int bottom = y + h - 1;
    struct Corner {
        int bit;
        int cx, cy; // the corner
        int sx, sy; // direction of the legs into the box
    };
    const std::array<Corner, 4> all{{{MARK_TOP_LEFT, x, y, 1, 1},
                                     {MARK_TOP_RIGHT, right, y, -1, 1},
                                     {MARK_BOTTOM_LEFT, x, bottom, 1, -1},
                                     {MARK_BOTTOM_RIGHT, right, bottom, -1, -1}}};
    for (const Corner& corner : all) {
        if ((corners & corner.bit) == 0) {
            continue;
        }
        const std::array<QPoint, 3> triangle{QPoint(corner.cx, corner.cy),
                                             QPoint(corner.cx + corner.sx * leg, corner.cy),
                                             QPoint(corner.cx, corner.cy + corner.sy * leg)};
        canvas.Polygon(triangle);
    }
}

// Recolours the shared bitmap in place, so it affects every later FillChecker and references
// already obtained from CheckerBitmap. The even 8 x 8 size lets the pattern continue unbroken
// across tiles.
void MakeCheckerBrush(TColor a, TColor b)
{
    QImage& bitmap = checkerBitmap();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            bitmap.setPixel(x, y, QtRgb((x + y) % 2 == 1 ? b : a));
        }
    }
}

const QImage& CheckerBitmap()
{
    return checkerBitmap();
}

void FillChecker(GdiCanvas& canvas, int x, int y, int w, int h)
{
    canvas.Brush.Bitmap = &checkerBitmap();
    canvas.Brush.Clear = false;
    canvas.Pen.Clear = true;
    canvas.Rectangle(x, y, x + w, y + h);
    // Drop the pointer to the shared bitmap and make the pen visible again, whatever its state was
    // before.
    canvas.Pen.Clear = false;
    canvas.Brush.Bitmap = nullptr;
}

void DrawRing(GdiCanvas& canvas, int x, int y, int w, int h, TColor colour)
{
    // Halves each colour channel for the shadow; the mask removes the bit shifted in from the
    // neighbouring channel: 0xFF8040 becomes 0x7F4020. The shadow comes first so that the ring
    // covers it where they overlap.
    canvas.Pen = GdiPen{(colour >> 1) & 0x7F7F7F, 3, false};
    canvas.Brush.Clear = true;
    canvas.Ellipse(x + 4, y + 3, x + w, y + h - 1);
    canvas.Pen.Colour = colour;
    canvas.Ellipse(x + 2, y + 2, x + w - 2, y + h - 2);
    canvas.Pen.Width = 1;
    canvas.Brush.Clear = false;
}

// Must follow the coordinates in DrawRing. Normalizing handles boxes under 4 pixels, whose ring
// corners change places. For a 20 x 20 box at (0, 0) the union (2, 2)-(20, 19) grows to (-1,
// -1)-(23, 22).
QRect RingReach(int x, int y, int w, int h)
{
    // Both ellipses and their 3-pixel pens, with a pixel to spare.
    const QRect shadow = QRect(QPoint(x + 4, y + 3), QPoint(x + w, y + h - 1)).normalized();
    const QRect ring = QRect(QPoint(x + 2, y + 2), QPoint(x + w - 2, y + h - 2)).normalized();
    return (shadow | ring).adjusted(-3, -3, 3, 3);
}

void TileBitmap(GdiCanvas& canvas, const QImage& bitmap, int x1, int y1, int x2, int y2, int dx,
                int dy)
{
    canvas.TileRect(x1, y1, x2, y2, bitmap, dx, dy);
}

void ShadeRect(QImage& image, int x, int y, int w, int h, QRgb pixel)
{
    if (image.depth() != 32) {
        return;
    }
    const long long left = std::max(x, 0);
    const long long top = std::max(y, 0);
    // Summed in 64 bits so that a large x + w cannot overflow before it is cut to the image.
    const long long right = std::min<long long>(static_cast<long long>(x) + w, image.width());
    const long long bottom = std::min<long long>(static_cast<long long>(y) + h, image.height());
    for (long long row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        // Every second pixel is written, shifted by one on odd image rows: from left = 3, row 0
        // takes 3, 5, 7 and row 1 takes 4, 6. The pixels between keep their colour.
        for (long long column = left + row % 2; column < right; column += 2) {
            line[column] = pixel;
        }
    }
}

void DrawTextAt(GdiCanvas& canvas, int x, int y, std::string_view utf8, TColor colour)
{
    QPainter& painter = canvas.Painter();
    painter.setPen(QtColour(colour));
    painter.setBrush(Qt::NoBrush);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The point is the text's top left corner, not its baseline; the oversized rectangle leaves
    // room for long text without measuring it first.
    painter.drawText(QRect(x, y, 1 << 14, 1 << 12),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
