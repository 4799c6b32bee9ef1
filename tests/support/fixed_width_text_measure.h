#pragma once

#include "common/utf8_length.h"
#include "mapedit/text_measure.h"

// Every character is GLYPH_WIDTH pixels wide and every line LINE_HEIGHT high, so
// that layouts built on text widths come out the same on every machine.
class FixedWidthTextMeasure : public TextMeasure {
public:
    static constexpr int GLYPH_WIDTH = 7;
    static constexpr int LINE_HEIGHT = 14;

    int textWidth(std::string_view utf8) const override
    {
        return static_cast<int>(Utf8Length(utf8)) * GLYPH_WIDTH;
    }
    int textHeight() const override { return LINE_HEIGHT; }
};
