/*
 * Paints the logo into a pixmap, with every measure derived from the requested width and height.
 * The badge is placed first, and the words share the room left beside it, each line shrinking its
 * font until it fits. The second line takes its starting size from the font the first ended with.
 */
#include "app/about/maker_logo.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace {

const QColor BADGE_COLOUR(0x1F, 0x3A, 0x5F);
const QColor SPARK_COLOUR(0xF2, 0xB7, 0x05);

void drawBadge(QPainter& painter, const QRectF& box)
{
    // Without a pen neither the square nor the spark gets an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(BADGE_COLOUR);
    painter.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);

    // A zig-zag spark, corners given as fractions of the badge.
    const QPointF corners[] = {{0.58, 0.10}, {0.28, 0.55}, {0.48, 0.55},
                               {0.40, 0.90}, {0.74, 0.42}, {0.54, 0.42}};
    QPolygonF spark;
    for (const QPointF& corner : corners) {
        spark << QPointF(box.left() + corner.x() * box.width(),
                         box.top() + corner.y() * box.height());
    }
    painter.setBrush(SPARK_COLOUR);
    painter.drawPolygon(spark);
}

// The largest font up to `pixels` high in which `text` fits `width`.
QFont fittingFont(const QString& text, int pixels, int width, bool bold)
{
    QFont font;
    font.setBold(bold);
    // Tries sizes downwards and stops at 7 pixels, so a text too wide even then is returned at 7
    // and may be cut off.
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return font;
}

} // namespace

QPixmap DrawMakerLogo(int width, int height)
{
    QPixmap logo(width, height);
    // A new pixmap has undefined content until it is filled.
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    // For 161 x 81 this gives margin 8, side min(65, 48) = 48 and top 16.
    const int margin = height / 10;
    const int side = std::min(height - 2 * margin, width * 3 / 10);
    const int top = (height - side) / 2;
    drawBadge(painter, QRectF(margin, top, side, side));

    // The maker's name beside the badge, the line under it smaller.
    const int left = side + 2 * margin;
    // In the same example the words start at 64 and have 161 - 64 - 4 = 93 pixels.
    const int wordsWidth = width - left - margin / 2;
    const QString name = QStringLiteral("KORVELAN");
    const QFont nameFont = fittingFont(name, side / 2, wordsWidth, true);
    painter.setFont(nameFont);
    // drawBadge left the painter without a pen, and text drawn so would not appear.
    painter.setPen(BADGE_COLOUR);
    painter.drawText(QRect(left, top, wordsWidth, side * 6 / 10), Qt::AlignLeft | Qt::AlignBottom,
                     name);

    const QString line = QStringLiteral("ignitions");
    // A name that ended at 20 pixels lets this line start at 15, so it stays the smaller one.
    painter.setFont(fittingFont(line, nameFont.pixelSize() * 3 / 4, wordsWidth, false));
    painter.setPen(Qt::darkGray);
    painter.drawText(QRect(left, top + side * 6 / 10, wordsWidth, side * 4 / 10),
                     Qt::AlignLeft | Qt::AlignTop, line);
    return logo;
}
