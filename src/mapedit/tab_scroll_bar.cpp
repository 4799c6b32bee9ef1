/*
 * Turns pointer moves, presses and timer ticks into a scroll position between 0 and Total - Page,
 * and paints the bar. MouseMove finds the part under the pointer, MouseDown acts on that part,
 * Tick repeats the step while it is held, and MouseUp ends it, so a move must come before a press.
 * Results are SCROLL_ flags telling the caller whether the position moved, the bar needs redrawing
 * or the click was taken. Measure supplies the geometry for hit testing and painting alike.
 */
#include "mapedit/tab_scroll_bar.h"

#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"

#include <algorithm>

namespace {

constexpr int MIN_THUMB = 10;
constexpr TColor EDGE_DARK = 0x808080;
constexpr TColor EDGE_LIGHT = 0xFFFFFF;

} // namespace

TTabScrollBar::Geometry TTabScrollBar::Measure() const
{
    Geometry g;
    // The arrows are square, so their length is the bar's thickness. For a bar 200 long and 16
    // thick, the track is 200 - 32 = 168.
    g.Arrow = Horizontal != 0 ? Rect.Height() : Rect.Width();
    const int length = Horizontal != 0 ? Rect.Width() : Rect.Height();
    g.Track = length - 2 * g.Arrow;
    g.Thumb = MIN_THUMB;
    if (Total > 0) {
        // The thumb takes the page's share of the track but never less than MIN_THUMB. Page 25 of
        // Total 100 on a track of 168 gives 42; the product is formed in 64 bits against overflow.
        g.Thumb =
            std::max(static_cast<int>(static_cast<long long>(Page) * g.Track / Total), MIN_THUMB);
    }
    const int room = g.Track - g.Thumb;
    if (Total > Page && room > 0) {
        // Position is scaled to the room the thumb can travel, so the last position puts it at the
        // track's end. With 168 - 42 = 126 of room, position 50 out of 75 gives 84.
        const long long offset = static_cast<long long>(room) * Position / (Total - Page);
        g.ThumbOffset = static_cast<int>(std::clamp<long long>(offset, 0, room));
    }
    return g;
}

int TTabScrollBar::along(int x, int y) const
{
    const int arrow = Measure().Arrow;
    // Counted from the start of the track, so a point over the first arrow gives a negative
    // result.
    return Horizontal != 0 ? x - Rect.Left - arrow : y - Rect.Top - arrow;
}

int TTabScrollBar::lastPosition() const
{
    // When the page covers the total, 0 is the only position left.
    return std::max(Total - Page, 0);
}

int TTabScrollBar::clampedPosition(long long position) const
{
    return static_cast<int>(std::clamp<long long>(position, 0, lastPosition()));
}

int TTabScrollBar::MouseMove()
{
    if (Total == 0 || Shown == 0) {
        return 0;
    }
    const Geometry g = Measure();
    // Handled before the test against Rect, so a drag goes on when the pointer leaves the bar.
    if (DraggingThumb != 0) {
        if (g.Track <= 0) {
            return 0;
        }
        // Measured from where the drag began, not from the last move, so rounding does not add up
        // and returning the pointer restores the position. On a track of 168 with Total 100,
        // moving 42 pixels scrolls by 25.
        const long long moved = along(PointerX, PointerY) - along(ThumbDragX, ThumbDragY);
        const int position = clampedPosition(moved * Total / g.Track + ThumbDragPosition);
        const bool changed = position != Position;
        Position = position;
        return changed ? SCROLL_MOVED : 0;
    }
    if (!Rect.Contains(PointerX, PointerY)) {
        HotPart = 0;
        // Leaving the bar releases the held part, which also stops its repeating.
        if (PressedPart != 0) {
            PressedPart = 0;
            return SCROLL_REDRAW;
        }
        return 0;
    }
    const int p = along(PointerX, PointerY);
    // With a track of 168 and a thumb of 42 at offset 84, 0 to 83 is the track before, 84 to 125
    // the thumb, 126 to 167 the track after, and 168 onwards the second arrow.
    int part = SCROLL_THUMB;
    if (p < 0) {
        part = SCROLL_FIRST_ARROW;
    } else if (p >= g.Track) {
        part = SCROLL_SECOND_ARROW;
    } else if (p < g.ThumbOffset) {
        part = SCROLL_TRACK_BEFORE;
    } else if (p >= g.ThumbOffset + g.Thumb) {
        part = SCROLL_TRACK_AFTER;
    }
    const bool changed = part != HotPart;
    HotPart = part;
    return changed ? SCROLL_REDRAW : 0;
}

void TTabScrollBar::stepPressedPart()
{
    // A page step is one less than the page, so one item stays in view: 24 for a page of 25. It is
    // at least 1, so that a tiny page still moves.
    const long long page = std::max(1, Page - 1);
    long long position = Position;
    switch (PressedPart) {
    case SCROLL_FIRST_ARROW:
        position -= 1;
        break;
    case SCROLL_SECOND_ARROW:
        position += 1;
        break;
    case SCROLL_TRACK_BEFORE:
        position -= page;
        break;
    case SCROLL_TRACK_AFTER:
        position += page;
        break;
    // A held thumb makes no step; dragging moves it instead.
    default:
        break;
    }
    Position = clampedPosition(position);
}

int TTabScrollBar::MouseDown()
{
    if (HotPart == 0) {
        return 0;
    }
    PressedPart = HotPart;
    PressTick = Ticks;
    const int before = Position;
    // The first step happens on the press itself; Tick adds further ones once REPEAT_DELAY ticks
    // have passed since PressTick.
    stepPressedPart();
    if (PressedPart == SCROLL_THUMB) {
        DraggingThumb = 1;
        ThumbDragX = PointerX;
        ThumbDragY = PointerY;
        ThumbDragPosition = Position;
    }
    return SCROLL_TAKEN | (Position != before ? SCROLL_MOVED : SCROLL_REDRAW);
}

int TTabScrollBar::MouseUp()
{
    if (DraggingThumb != 0 || PressedPart != 0) {
        DraggingThumb = 0;
        PressedPart = 0;
        return SCROLL_TAKEN | SCROLL_REDRAW;
    }
    // A release over the bar is reported as taken even when no press was active.
    return HotPart != 0 ? SCROLL_TAKEN : 0;
}

int TTabScrollBar::Tick()
{
    ++Ticks;
    if (PressedPart == 0 || Ticks - PressTick < REPEAT_DELAY) {
        return 0;
    }
    if (PressedPart == SCROLL_TRACK_BEFORE || PressedPart == SCROLL_TRACK_AFTER) {
        // The thumb moves under a resting pointer, so the part there has to be found again. Once
        // the thumb has reached the pointer, the press ends and paging stops.
        MouseMove();
        if (HotPart == SCROLL_THUMB) {
            PressedPart = 0;
            return SCROLL_REDRAW;
        }
    }
    const int before = Position;
    stepPressedPart();
    return Position != before ? SCROLL_MOVED : 0;
}

void TTabScrollBar::Paint(GdiCanvas& canvas)
{
    if (Total == 0 || Shown == 0 || Page >= Total) {
        return;
    }
    // Pulls the position back if the total has shrunk since, before Measure places the thumb by
    // it.
    Position = std::min(Position, Total - Page);
    const Geometry g = Measure();
    const int a = g.Arrow;
    const bool horizontal = Horizontal != 0;
    const int start = horizontal ? Rect.Left : Rect.Top;
    const int end = horizontal ? Rect.Right : Rect.Bottom;
    const int across = horizontal ? Rect.Top : Rect.Left;
    // A box of length n along the bar from offset `at`, across the whole thickness.
    auto box = [&](int at, int n, bool sunken) {
        if (horizontal) {
            Draw3DBox(canvas, start + at, across, n, a, sunken, FaceColour, EDGE_DARK, EDGE_LIGHT);
        } else {
            Draw3DBox(canvas, across, start + at, a, n, sunken, FaceColour, EDGE_DARK, EDGE_LIGHT);
        }
    };
    // Takes absolute coordinates along the bar, unlike box, whose offset counts from the bar's
    // start.
    auto fill = [&](int from, int to, TColor colour) {
        if (horizontal) {
            FillBox(canvas, from, across, to - from, a, colour);
        } else {
            FillBox(canvas, across, from, a, to - from, colour);
        }
    };

    // The pattern also runs under the second arrow, so the arrow boxes have to be painted after
    // it.
    if (horizontal) {
        FillChecker(canvas, start + a, across, end - start - a + 2, a + 2);
    } else {
        FillChecker(canvas, across, start + a, a + 2, end - start - a + 2);
    }

    const bool firstPressed = (PressedPart & SCROLL_FIRST_ARROW) != 0;
    const bool secondPressed = (PressedPart & SCROLL_SECOND_ARROW) != 0;
    box(0, a, firstPressed);
    box(end - start - a, a, secondPressed);

    // Arrow heads: a/2 lines, each shorter towards the tip, pointing away from the track.
    auto arrow = [&](int base, int direction, bool pressed) {
        const int middle = across + a / 2 + (pressed ? 1 : 0);
        const int shift = pressed ? 1 : 0;
        for (int i = 0; i < a / 2; ++i) {
            // For a thickness of 16 the eight lines are 9, 7, 7, 5, 5, 3, 3 and 1 long. A pressed
            // arrow is shifted by one pixel both ways, along with its sunken box.
            const int half = (a / 2 - i) / 2;
            const int at = base + direction * i + shift;
            if (horizontal) {
                FillBox(canvas, at, middle - half, 1, 2 * half + 1, clBlack);
            } else {
                FillBox(canvas, middle - half, at, 2 * half + 1, 1, clBlack);
            }
        }
    };
    arrow(start + 3 * a / 4 - 1, -1, firstPressed);
    arrow(end - (3 * a / 4 - 1), 1, secondPressed);

    // One pixel before the measured offset, matching the thumb box painted last; the black fill of
    // a held track part ends or starts at that box.
    const int thumbStart = start + a + g.ThumbOffset - 1;
    if ((PressedPart & SCROLL_TRACK_BEFORE) != 0) {
        fill(start + a, thumbStart, clBlack);
    }
    if ((PressedPart & SCROLL_TRACK_AFTER) != 0) {
        fill(thumbStart + g.Thumb, end - a, clBlack);
    }
    box(a + g.ThumbOffset - 1, g.Thumb, false);
}
