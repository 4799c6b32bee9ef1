/*
 * Draws one button from its state fields and changes nothing in the button itself. The frame goes
 * down first, then at most one kind of content: a picture if there is one, else plus or minus
 * strokes, else centred text. Pressed content moves one pixel right and down with the sunken
 * frame, except for a dedicated down picture and for the strokes, which turn white instead.
 */
#include "mapedit/tab_button.h"

#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/text_measure.h"

#include <algorithm>

namespace {

constexpr TColor EDGE_DARK = 0x808080;
constexpr TColor EDGE_LIGHT = 0xFFFFFF;
constexpr TColor GLYPH_INACTIVE = 0xC0C0C0;
constexpr TColor GLYPH_DISABLED = 0x808080;

// The cast truncates toward zero, so halves round up only for coordinates from zero up: 7.5 gives
// 8.
int roundHalfUp(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

void TTabButton::Paint(GdiCanvas& canvas, const TextMeasure& measure) const
{
    if (State == 0 && (Kind & BUTTON_SHOW_GREYED) == 0) {
        return;
    }
    const int left = Rect.Left, top = Rect.Top, right = Rect.Right, bottom = Rect.Bottom;
    Draw3DButtonFrame(canvas, left, top, right - left, bottom - top, Down != 0, FaceColour,
                      EDGE_DARK, EDGE_LIGHT);
    int shift = Down != 0 ? 1 : 0;

    if (Picture != nullptr) {
        const QImage* shown = Picture;
        if (Hot != 0 && HotPicture != nullptr) {
            shown = HotPicture;
        }
        // Down overrides hot. Without a down picture the hot one serves even while Hot is 0, and
        // it keeps the one-pixel shift.
        if (Down != 0) {
            if (DownPicture != nullptr) {
                shown = DownPicture;
                shift = 0; // the down picture is drawn pressed already
            } else if (HotPicture != nullptr) {
                shown = HotPicture;
            } else {
                shown = Picture;
            }
        }
        // Tested last, so a disabled button never shows its hot or down picture.
        if (State == 0) {
            shown = DisabledPicture != nullptr ? DisabledPicture : Picture;
        }
        canvas.Draw(left + shift + 1, top + shift + 1, *shown);
        return;
    }

    if (GlyphText == "+" || GlyphText == "-") {
        TColor colour = clBlack;
        if ((State & BUTTON_INACTIVE) != 0) {
            colour = GLYPH_INACTIVE;
        }
        if (Down != 0) {
            colour = clWhite;
        }
        if (State == 0) {
            colour = GLYPH_DISABLED;
        }
        // The stroke thickens with the shorter side: a 12 by 11 box gives 11 / 10 + 1 = 2 pixels.
        canvas.Pen = GdiPen{colour, std::min(right - left, bottom - top) / 10 + 1, false};
        const int middleY = roundHalfUp(top / 2.0 + bottom / 2.0);
        canvas.MoveTo(roundHalfUp(0.2 * left + 0.8 * right), middleY);
        canvas.LineTo(roundHalfUp(0.8 * left + 0.2 * right), middleY);
        if (GlyphText == "+") {
            const int middleX = roundHalfUp(left / 2.0 + right / 2.0);
            canvas.MoveTo(middleX, roundHalfUp(0.8 * top + 0.2 * bottom));
            canvas.LineTo(middleX, roundHalfUp(0.2 * top + 0.8 * bottom));
        }
        canvas.Pen.Width = 1;
        return;
    }

    if (!GlyphText.empty()) {
        const int x = (left + right - measure.textWidth(GlyphText)) / 2 + shift;
        const int y = (top + bottom - measure.textHeight()) / 2 + shift;
        DrawTextAt(canvas, x, y, GlyphText, State == 0 ? GLYPH_DISABLED : clBlack);
    }
}
