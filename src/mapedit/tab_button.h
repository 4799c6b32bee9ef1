#pragma once

#include "common/colors.h"
#include "mapedit/pixel_box.h"

#include <QImage>
#include <cstdint>
#include <string>

class GdiCanvas;
class TextMeasure;

// Kind bits of a button.
constexpr std::uint32_t BUTTON_TOGGLE = 1;      // the press flips Down and runs the command
constexpr std::uint32_t BUTTON_SHOW_GREYED = 2; // drawn greyed while disabled, else hidden

// State values: 0 disabled; anything else enabled.
constexpr std::uint32_t BUTTON_ALL_VIEWS = 0x01; // drawn in every view
constexpr std::uint32_t BUTTON_INACTIVE = 0x80;  // grey glyph, never hot
// Without BUTTON_ALL_VIEWS a button is drawn only while the requested view
// equals (State & BUTTON_VIEW_MASK) >> BUTTON_VIEW_SHIFT.
constexpr std::uint32_t BUTTON_VIEW_MASK = 0x7F;
constexpr int BUTTON_VIEW_SHIFT = 4;

// A push or toggle button that the map editor draws itself. The index of a
// button in its control is the command code its click sends.
struct TTabButton {
    // A button can be pressed when it is enabled and not inactive.
    bool Usable() const { return State != 0 && (State & BUTTON_INACTIVE) == 0; }

    // A raised or, while Down, sunken box with the picture for the state,
    // the "+" or "-" strokes, or the glyph text centred.
    void Paint(GdiCanvas& canvas, const TextMeasure& measure) const;

    std::uint32_t Kind = 0;
    std::uint32_t State = 0;
    PixelBox Rect;
    int Down = 0;
    int Hot = 0;
    // Pictures by state, not owned; null when not given.
    const QImage* Picture = nullptr;
    const QImage* HotPicture = nullptr;
    const QImage* DownPicture = nullptr;
    const QImage* DisabledPicture = nullptr;
    TColor FaceColour = 0;
    std::string GlyphText; // drawn when there is no picture
    std::string HintText;  // a MultiLanguageText
};
