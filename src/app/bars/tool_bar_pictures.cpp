/*
 * Paints each tool bar picture with vector shapes on a transparent 24 by 24 pixmap and returns it
 * as an icon. DrawToolPicture prepares a painter with a thin dark pen and hands it to one drawing
 * function per picture. Those functions change pen, brush and even the coordinate system without
 * restoring them, which works because every call makes its own painter.
 */
#include "app/bars/tool_bar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int SIZE = 24;
const QColor INK(0x30, 0x30, 0x30);
const QColor PAPER(0xFF, 0xFF, 0xFF);
const QColor FOLDER(0xE8, 0xB8, 0x30);
const QColor DISK(0x30, 0x60, 0xB0);
const QColor ARROW(0x20, 0x80, 0x40);

// Outlines with the pen the caller has set and leaves the brush on PAPER. The two lines at the end
// draw the folded corner inside the cut-off one.
void drawSheet(QPainter& p, const QRectF& sheet)
{
    const qreal fold = 5;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    p.setBrush(PAPER);
    p.drawPath(outline);
    p.drawLine(QPointF(sheet.right() - fold, sheet.top()),
               QPointF(sheet.right() - fold, sheet.top() + fold));
    p.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold),
               QPointF(sheet.right(), sheet.top() + fold));
}

void drawNew(QPainter& p)
{
    // Coordinates end in .5 because a pen one pixel wide is centred on its path: a line at 5.5
    // covers 5 to 6, one whole pixel, and stays sharp under antialiasing.
    drawSheet(p, QRectF(5.5, 2.5, 13, 19));
    p.setPen(QPen(FOLDER.darker(120), 2));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
    p.drawLine(QPointF(12, 9), QPointF(12, 15));
}

void drawOpen(QPainter& p)
{
    // The darker back goes first, as the slanted front drawn next has to cover its lower part.
    p.setBrush(FOLDER.darker(115));
    p.drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(9.5, 6.5), QPointF(11.5, 8.5),
                             QPointF(19.5, 8.5), QPointF(19.5, 19.5), QPointF(2.5, 19.5)}));
    p.setBrush(FOLDER);
    p.drawPolygon(QPolygonF(
        {QPointF(5.5, 11.5), QPointF(22.5, 11.5), QPointF(19.5, 19.5), QPointF(2.5, 19.5)}));
}

void drawSave(QPainter& p)
{
    p.setBrush(DISK);
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
    p.setBrush(PAPER);
    p.drawRect(QRectF(6.5, 3.5, 11, 7));
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRect(QRectF(7.5, 14.5, 9, 6));
}

void drawPrint(QPainter& p)
{
    // Painted from back to front: the body starting at 9.5 hides the lower edge of the sheet at
    // 11.5, and the printed page starting at 14.5 overlaps the body.
    drawSheet(p, QRectF(6.5, 2.5, 11, 9));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setBrush(PAPER);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

// A curved arrow pointing left (undo) or right (redo).
void drawTurn(QPainter& p, bool right)
{
    // Mirrors the picture by mapping x to 24 - x, so the arrow tip at 2 lands at 22. Without the
    // shift the negative scale would move everything off the pixmap.
    if (right) {
        p.translate(SIZE, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(ARROW, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath turn;
    turn.moveTo(7, 9);
    turn.cubicTo(QPointF(16, 6), QPointF(22, 12), QPointF(17, 19));
    p.drawPath(turn);
    // With the pen still on, its width of 3 would fatten the arrow head.
    p.setPen(Qt::NoPen);
    p.setBrush(ARROW);
    p.drawPolygon(QPolygonF({QPointF(2, 9), QPointF(9, 3.5), QPointF(9.5, 14)}));
}

} // namespace

QIcon DrawToolPicture(ToolPicture picture)
{
    QPixmap pixmap(SIZE, SIZE);
    // A new pixmap has undefined contents, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(INK, 1));
    switch (picture) {
    case ToolPicture::New:
        drawNew(p);
        break;
    case ToolPicture::Open:
        drawOpen(p);
        break;
    case ToolPicture::Save:
        drawSave(p);
        break;
    case ToolPicture::Print:
        drawPrint(p);
        break;
    case ToolPicture::Undo:
        drawTurn(p, false);
        break;
    case ToolPicture::Redo:
        drawTurn(p, true);
        break;
    }
    p.end();
    return QIcon(pixmap);
}
