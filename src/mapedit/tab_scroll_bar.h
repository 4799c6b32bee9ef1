#pragma once

#include "common/colors.h"
#include "mapedit/pixel_box.h"

class GdiCanvas;

// Parts of a scroll bar, as bits.
constexpr int SCROLL_FIRST_ARROW = 1; // up or left
constexpr int SCROLL_SECOND_ARROW = 2;
constexpr int SCROLL_THUMB = 4;
constexpr int SCROLL_TRACK_BEFORE = 8;
constexpr int SCROLL_TRACK_AFTER = 16;

// Result bits of the mouse and tick routines.
constexpr int SCROLL_REDRAW = 1;
constexpr int SCROLL_MOVED = 2;
constexpr int SCROLL_TAKEN = 4;

// One of the table's own scroll bars: hit test, thumb drag, auto-repeat
// while an arrow or the track is held, and drawing. Position stays within
// 0..Total-Page; the bar takes the mouse only while shown with Total > Page.
class TTabScrollBar {
public:
    // The bar's cross-section: a = the arrows' size, t = the track between
    // them, s = the thumb's length and q = its offset along the track.
    struct Geometry {
        int Arrow = 0;
        int Track = 0;
        int Thumb = 0;
        int ThumbOffset = 0;
    };
    Geometry Measure() const;

    // Follows the pointer (PointerX, PointerY): moves the thumb while it is
    // dragged, else finds the part under it. SCROLL_REDRAW when the hot part
    // changed or a held part was let go, SCROLL_MOVED when Position did.
    int MouseMove();
    // Presses the hot part: 0 when none is hot, else SCROLL_TAKEN plus
    // SCROLL_REDRAW, or plus SCROLL_MOVED when the press scrolled.
    int MouseDown();
    // SCROLL_TAKEN | SCROLL_REDRAW after a drag or a press, SCROLL_TAKEN
    // when a part is hot but none was pressed, else 0.
    int MouseUp();
    // Auto-repeat, one step per call from the third call after the press;
    // a held track stops once the thumb reaches the pointer (SCROLL_REDRAW).
    int Tick();

    void Paint(GdiCanvas& canvas);

    int Horizontal = 0;
    int Shown = 0;
    PixelBox Rect;
    int PressedPart = 0;
    int HotPart = 0;
    int DraggingThumb = 0;
    TColor FaceColour = 0;
    int Total = 0;
    int Page = 0;
    int Position = 0;
    int PointerX = 0;
    int PointerY = 0;
    int ThumbDragX = 0;
    int ThumbDragY = 0;
    int ThumbDragPosition = 0;
    int PressTick = 0;
    int Ticks = 0;

private:
    static constexpr int REPEAT_DELAY = 3;

    int along(int x, int y) const; // pointer offset along the track
    int lastPosition() const;
    void stepPressedPart();
    int clampedPosition(long long position) const;
};
