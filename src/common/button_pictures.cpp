/*
 * Paints the button pictures in code and hands them out by name. DrawButtonPicture looks the name
 * up in PICTURES, creates an image of the listed size, fills its background and lets the entry's
 * function draw on it. The drawing functions use fixed pixel coordinates, so a size in the table
 * and its drawing have to be changed together. Nothing is cached: each call paints a new image.
 */
#include "common/button_pictures.h"

#include "common/qt_colour.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace {

// Colours are passed in as a set so that the same drawing code serves enabled and disabled
// pictures. The constants below fill the members by position, so their order matters.
struct Palette {
    QColor outline;
    QColor paper;
    QColor board;
    QColor ink;
    QColor accent;
};

const Palette ENABLED_PALETTE{QColor(40, 40, 40), Qt::white, QColor(176, 128, 64),
                              QColor(0, 0, 128), QColor(0, 128, 0)};
// Disabled pictures: the same shapes in greys only.
const Palette DISABLED_PALETTE{QColor(128, 128, 128), QColor(236, 236, 236), QColor(176, 176, 176),
                               QColor(160, 160, 160), QColor(160, 160, 160)};

void drawPage(QPainter& p, const Palette& palette, QRect page, bool asTable)
{
    p.setPen(palette.outline);
    p.setBrush(palette.paper);
    p.drawRect(page);
    p.setPen(palette.ink);
    if (asTable) {
        // QRect::right() is left + width - 1. For a page at x 7 with width 10 that is 16, so the
        // lines fall at 10 and 13 and make three columns.
        for (int x = page.left() + 3; x < page.right(); x += 3) {
            p.drawLine(x, page.top() + 2, x, page.bottom() - 2);
        }
        for (int y = page.top() + 3; y < page.bottom(); y += 3) {
            p.drawLine(page.left() + 2, y, page.right() - 2, y);
        }
    } else {
        // For a page at y 1 with height 13, bottom() is 13 and the text lines fall at 4, 6, 8 and
        // 10.
        for (int y = page.top() + 3; y < page.bottom() - 1; y += 2) {
            p.drawLine(page.left() + 2, y, page.right() - 2, y);
        }
    }
}

void drawCopy(QPainter& p, const Palette& palette, bool asTable)
{
    drawPage(p, palette, QRect(2, 1, 10, 13), false);
    // Drawn second so that its paper covers part of the page behind. Only this front page can be a
    // table.
    drawPage(p, palette, QRect(7, 5, 10, 13), asTable);
}

void drawPaste(QPainter& p, const Palette& palette, bool asTable)
{
    p.setPen(palette.outline);
    p.setBrush(palette.board);
    p.drawRect(QRect(2, 2, 13, 16));
    p.setBrush(palette.paper);
    p.drawRect(QRect(6, 1, 5, 3)); // the clip
    // Comes last, to lie over the board. The outline reaches one pixel beyond the rectangle's
    // size, to 18 both ways, which still fits the 20 by 20 picture.
    drawPage(p, palette, QRect(8, 7, 10, 11), asTable);
}

void drawTableView(QPainter& p)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(QRect(12, 2, 28, 13));
    // The grey heading fills rows 3 to 5, and the first horizontal line, at 6, closes it. It has
    // to be painted before the column lines, which run through it.
    p.fillRect(QRect(13, 3, 27, 3), QColor(192, 192, 192));
    for (int x = 19; x < 40; x += 7) {
        p.drawLine(x, 3, x, 14);
    }
    for (int y = 6; y < 15; y += 3) {
        p.drawLine(13, y, 39, y);
    }
}

void drawGraph2d(QPainter& p)
{
    p.setPen(QColor(40, 40, 40));
    p.drawLine(12, 2, 12, 15);
    p.drawLine(12, 15, 40, 15);
    p.setPen(QPen(QColor(0, 0, 192), 2));
    p.drawPolyline(
        QPolygon({QPoint(14, 13), QPoint(20, 11), QPoint(26, 6), QPoint(32, 5), QPoint(39, 8)}));
}

void drawGraph3d(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 160));
    // A small surface seen from the side: rows shifted right and up.
    constexpr std::array<std::array<int, 4>, 3> HEIGHTS{{{2, 4, 6, 4}, {3, 6, 8, 5}, {2, 5, 7, 6}}};
    // Height is subtracted because y grows downwards. Row 2, column 3 gives x = 12 + 21 + 6 = 39
    // and y = 15 - 4 - 6 = 5.
    auto at = [&](int row, int column) {
        return QPoint(12 + column * 7 + row * 3, 15 - row * 2 - HEIGHTS[row][column]);
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The last column has no right-hand neighbour and the last row none behind it; without
            // these two checks at() would read past HEIGHTS.
            if (column < 3) {
                p.drawLine(at(row, column), at(row, column + 1));
            }
            if (row < 2) {
                p.drawLine(at(row, column), at(row + 1, column));
            }
        }
    }
}

// The mark takes up x to x + 7 and y to y + 6, before the pen width is added.
QPolygon checkMarkAt(int x, int y)
{
    return QPolygon({QPoint(x, y + 3), QPoint(x + 2, y + 6), QPoint(x + 7, y)});
}

void drawCheckMark(QPainter& p, QColor color, int x, int y)
{
    p.setPen(QPen(color, 2));
    p.drawPolyline(checkMarkAt(x, y));
}

// The on/off grid puts its mark on the green of an on cell and on the light
// colour of an off one: a black mark with a white edge shows on both.
void drawGridCheckMark(QPainter& p)
{
    // The white stroke has to come first: it is 4 wide and the black one 2, which leaves about one
    // pixel of white on either side.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(checkMarkAt(1, 2));
    drawCheckMark(p, Qt::black, 1, 2);
}

void drawCheckBox(QPainter& p, bool checked)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    // A one-pixel outline adds a pixel to each dimension, so this 12 by 12 rectangle fills the 13
    // by 13 picture exactly.
    p.drawRect(QRect(0, 0, 12, 12));
    if (checked) {
        drawCheckMark(p, QColor(0, 128, 0), 2, 3);
    }
}

void drawSmallGraph(QPainter& p)
{
    p.setPen(QColor(40, 40, 40));
    p.drawLine(1, 1, 1, 11);
    p.drawLine(1, 11, 11, 11);
    p.setPen(QColor(0, 0, 192));
    p.drawPolyline(QPolygon({QPoint(2, 9), QPoint(5, 7), QPoint(8, 3), QPoint(11, 2)}));
}

void drawSmallTable(QPainter& p)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(QRect(0, 1, 11, 10));
    // Column lines fall at 4 and 8, the row lines below at 4, 7 and 10.
    for (int x = 4; x < 11; x += 4) {
        p.drawLine(x, 1, x, 11);
    }
    for (int y = 4; y < 11; y += 3) {
        p.drawLine(0, y, 11, y);
    }
}

// Grid lines at uneven places: the grid follows the axis values.
void drawProportionalGrid(QPainter& p, bool proportional)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(QRect(0, 0, 9, 9));
    // Inside the 9-pixel frame, 2 and 7 give steps of 2, 5 and 2, while 3 and 6 give three equal
    // steps of 3. The same places serve both directions.
    const std::array<int, 2> lines =
        proportional ? std::array<int, 2>{2, 7} : std::array<int, 2>{3, 6};
    p.setPen(QColor(0, 0, 160));
    for (int at : lines) {
        p.drawLine(at, 1, at, 8);
        p.drawLine(1, at, 8, at);
    }
}

struct Picture {
    std::string_view name;
    QSize size;
    bool onButtonFace; // otherwise transparent around the drawing
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*draw)(QPainter&);
};

// Names are compared exactly, including case, and the first match wins, so a second entry with the
// same name would never be drawn.
const Picture PICTURES[] = {
    {"CLBRD_COPY", {20, 20}, true, [](QPainter& p) { drawCopy(p, ENABLED_PALETTE, false); }},
    {"CLBRD_PAST", {20, 20}, true, [](QPainter& p) { drawPaste(p, ENABLED_PALETTE, false); }},
    {"CLBRD_COPY0", {20, 20}, true, [](QPainter& p) { drawCopy(p, DISABLED_PALETTE, false); }},
    {"CLBRD_PAST0", {20, 20}, true, [](QPainter& p) { drawPaste(p, DISABLED_PALETTE, false); }},
    {"CLBRD_COPYSHEET", {20, 20}, true, [](QPainter& p) { drawCopy(p, ENABLED_PALETTE, true); }},
    {"CLBRD_PASTSHEET", {20, 20}, true, [](QPainter& p) { drawPaste(p, ENABLED_PALETTE, true); }},
    {"BTTAB", {52, 18}, true, drawTableView},
    {"BT2D", {52, 18}, true, drawGraph2d},
    {"BT3D", {52, 18}, true, drawGraph3d},
    {"BTCHK0", {13, 13}, false, [](QPainter& p) { drawCheckBox(p, false); }},
    {"BTCHK1", {13, 13}, false, [](QPainter& p) { drawCheckBox(p, true); }},
    {"BTCHK", {10, 10}, false, drawGridCheckMark},
    {"BT_G", {12, 13}, false, drawSmallGraph},
    {"BT_T", {12, 13}, false, drawSmallTable},
    {"BT_P", {10, 10}, false, [](QPainter& p) { drawProportionalGrid(p, true); }},
    {"BT_nP", {10, 10}, false, [](QPainter& p) { drawProportionalGrid(p, false); }},
};

} // namespace

QImage DrawButtonPicture(std::string_view name)
{
    for (const Picture& picture : PICTURES) {
        if (picture.name != name) {
            continue;
        }
        // Pictures on the button face need no alpha channel; the others need one so that the
        // button shows through around the drawing.
        QImage image(picture.size, picture.onButtonFace ? QImage::Format_RGB32
                                                        : QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it has to be filled before anything is
        // painted, even when the background is transparent.
        image.fill(picture.onButtonFace ? QtColour(BUTTON_PICTURE_BACKGROUND)
                                        : QColor(Qt::transparent));
        QPainter painter(&image);
        picture.draw(painter);
        return image;
    }
    // An unknown name gives a null image, which the caller can detect with isNull().
    return {};
}
