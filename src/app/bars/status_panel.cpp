/*
 * Shows one line of text in a sunken frame, shortened with an ellipsis when the panel is too
 * narrow. The constructor and setText store the text, and the size hints tell the layout how much
 * room it wants. Painting and the tooltip both go through shownText, so they agree on whether the
 * text was cut. Whatever changes the text or the width has to refresh the tooltip too.
 */
#include "app/bars/status_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

// Room between the text and the panel's sunken edge.
constexpr int TEXT_MARGIN = 3;

} // namespace

StatusPanel::StatusPanel(const QString& text, Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent), text_(text), alignment_(alignment)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPanel::setText(const QString& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    // The size hint follows the text only while no widest text is set.
    updateGeometry();
    updateToolTip();
    update();
}

QString StatusPanel::shownText() const
{
    return fontMetrics().elidedText(text_, Qt::ElideRight, textWidth());
}

void StatusPanel::setWidestText(const QString& text)
{
    widestText_ = text;
    updateGeometry();
}

QSize StatusPanel::sizeHint() const
{
    const int frame = 2 * (frameWidth() + TEXT_MARGIN);
    // Eliding measures in fractions of a pixel: a pixel more keeps the
    // whole text from being cut by rounding.
    const QString& room = widestText_.isEmpty() ? text_ : widestText_;
    // An advance of 50.2 is rounded up to 51 and becomes 52.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(room)) + 1;
    return {text + frame, fontMetrics().height() + frame};
}

QSize StatusPanel::minimumSizeHint() const
{
    // No room for text is demanded, so the layout can shrink the panel to its frame and margins.
    const int frame = 2 * (frameWidth() + TEXT_MARGIN);
    return {frame, fontMetrics().height() + frame};
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(TEXT_MARGIN, 0, -TEXT_MARGIN, 0);
    painter.drawText(area, static_cast<int>(alignment_ | Qt::AlignVCenter) | Qt::TextSingleLine,
                     shownText());
}

void StatusPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateToolTip();
}

int StatusPanel::textWidth() const
{
    // A panel narrower than its two margins would otherwise give a negative width.
    return std::max(0, contentsRect().width() - 2 * TEXT_MARGIN);
}

void StatusPanel::updateToolTip()
{
    setToolTip(shownText() == text_ ? QString() : text_);
}
