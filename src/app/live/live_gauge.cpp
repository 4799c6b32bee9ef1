/*
 * Paints a progress bar as a one-pixel sunken frame around a flat fill whose width follows the
 * value's share of the range.
 */
#include "app/live/live_gauge.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

void LiveGauge::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, palette().color(QPalette::Base));
    // Widened before subtracting, because the difference of two ints can overflow an int.
    const long long span = static_cast<long long>(maximum()) - minimum();
    const long long level =
        std::clamp<long long>(static_cast<long long>(value()) - minimum(), 0, span);
    // Multiplied before dividing, or the share would round to 0: 98 pixels at level 50 of 200 give
    // 24. An empty range fills nothing instead of dividing by zero.
    const int filled = span > 0 ? static_cast<int>(inside.width() * level / span) : 0;
    painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())),
                     palette().color(QPalette::Highlight));
}
