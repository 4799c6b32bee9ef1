#pragma once

#include "mapedit/text_measure.h"

#include <QFont>
#include <QFontMetrics>

// Measures with the metrics of a Qt font, as the text will be drawn.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font) : metrics_(font) {}

    int textWidth(std::string_view utf8) const override;
    int textHeight() const override;

private:
    QFontMetrics metrics_;
};
