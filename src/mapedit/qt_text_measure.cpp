/*
 * Passes text to Qt's font metrics, converted with an explicit length because a string_view need
 * not end in a zero.
 */
#include "mapedit/qt_text_measure.h"

#include <QString>

int QtTextMeasure::textWidth(std::string_view utf8) const
{
    return metrics_.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

int QtTextMeasure::textHeight() const
{
    return metrics_.height();
}
