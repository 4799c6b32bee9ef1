#pragma once

#include "mapedit/text_measure.h"

#include <QFont>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A text wider than its item is drawn in a smaller size of the item's font.
// Finding that size measures the text size by size; a dense table has such a
// text in nearly every item, so each fit is worked out once and kept for the
// frames after.
class FittedFonts {
public:
    using MeasureFactory = std::function<std::unique_ptr<TextMeasure>(const QFont&)>;

    struct Fit {
        QFont Font;
        int Width = 0;  // of the text in Font
        int Height = 0; // of a line in Font
    };

    // The fits of one font and the smaller sizes of it.
    class OfFont {
    public:
        OfFont(QFont font, const MeasureFactory& measure)
            : font_(std::move(font)), measure_(measure)
        {
        }
        const QFont& Font() const { return font_; }
        // The font made smaller, point by point, until `text` takes at most
        // `room` pixels; the font itself when it cannot shrink.
        const Fit& Find(std::string_view text, int room);

    private:
        struct Size {
            QFont Font;
            std::unique_ptr<TextMeasure> Measure;
        };
        const Size& size(int pointSize);

        QFont font_;
        const MeasureFactory& measure_;
        std::map<int, Size> sizes_;
        std::unordered_map<std::string, Fit> fits_; // by room and text
        std::string key_;
    };

    explicit FittedFonts(const MeasureFactory& measure) : measure_(measure) {}

    // The fits of `font`, kept with those of the fonts met before.
    OfFont& For(const QFont& font);
    // What was measured no longer holds: the measuring changed.
    void Forget() { fonts_.clear(); }

private:
    const MeasureFactory& measure_;
    std::vector<std::unique_ptr<OfFont>> fonts_;
};
