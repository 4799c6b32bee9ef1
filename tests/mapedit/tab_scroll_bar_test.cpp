/*
 * Drives a scroll bar without any window: the tests set its pointer fields, call its mouse and
 * tick methods, and compare the returned flags with its position and parts. Measure turns total,
 * page and position into pixel sizes, and the hit tests, paging and dragging are checked against
 * those same sizes. Held parts depend on call order: a move finds the part under the pointer, a
 * press acts on it, and ticks repeat the action until release. The last test paints the bar into
 * an image and probes single pixels.
 */
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab_scroll_bar.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

namespace {

// A vertical bar 15 wide and 115 high: arrows of 15, a track of 85.
TTabScrollBar verticalBar(int total, int page, int position = 0)
{
    TTabScrollBar bar;
    bar.Shown = 1;
    bar.Rect = {0, 0, 15, 115};
    bar.Total = total;
    bar.Page = page;
    bar.Position = position;
    return bar;
}

// Puts the pointer at offset p along the track and lets the bar see it.
void pointAt(TTabScrollBar& bar, int p)
{
    bar.PointerX = 7;
    // Skips the first arrow's 15 pixels, so p = -1 is still on that arrow and p = 85 is the first
    // pixel of the second one.
    bar.PointerY = 15 + p;
    bar.MouseMove();
}

} // namespace

TEST(TTabScrollBar, ThumbSizeAndOffset)
{
    struct Case {
        int total, page, position, thumb, offset;
    };
    // A page of 10 in 30 gives 85 * 10 / 30 = 28 pixels of thumb, and position 10 gives an offset
    // of 28. The greatest offset is track less thumb: 85 - 28 = 57, or 85 - 10 = 75 for the thumb
    // held at its least size.
    for (const Case& c : {Case{30, 10, 20, 28, 57}, // flush with the second arrow
                          Case{30, 10, 0, 28, 0}, Case{30, 10, 10, 28, 28},
                          Case{1000, 1, 0, 10, 0}, // never thinner than 10
                          Case{1000, 1, 999, 10, 75}}) {
        const TTabScrollBar::Geometry g = verticalBar(c.total, c.page, c.position).Measure();
        EXPECT_EQ(g.Arrow, 15);
        EXPECT_EQ(g.Track, 85);
        EXPECT_EQ(g.Thumb, c.thumb) << c.total << "/" << c.page;
        EXPECT_EQ(g.ThumbOffset, c.offset) << c.total << "/" << c.page << " at " << c.position;
    }
}

TEST(TTabScrollBar, FindsThePartUnderThePointer)
{
    TTabScrollBar bar = verticalBar(30, 10, 10); // thumb at 28..55
    struct Case {
        int p, part;
    };
    // Each pair of neighbouring offsets straddles a border: the thumb owns 28 up to and including
    // 55, which is 28 + 28 - 1.
    for (const Case& c :
         {Case{-1, SCROLL_FIRST_ARROW}, Case{0, SCROLL_TRACK_BEFORE}, Case{27, SCROLL_TRACK_BEFORE},
          Case{28, SCROLL_THUMB}, Case{55, SCROLL_THUMB}, Case{56, SCROLL_TRACK_AFTER},
          Case{84, SCROLL_TRACK_AFTER}, Case{85, SCROLL_SECOND_ARROW}}) {
        pointAt(bar, c.p);
        EXPECT_EQ(bar.HotPart, c.part) << "at " << c.p;
    }
    bar.PointerX = 16; // just outside
    EXPECT_EQ(bar.MouseMove(), 0);
    EXPECT_EQ(bar.HotPart, 0);
}

TEST(TTabScrollBar, HeldArrowStepsAtOnceThenFromTheThirdTick)
{
    // The last position is 30 - 10 = 20, so 17 leaves three steps: one for the press and two for
    // the repeat.
    TTabScrollBar bar = verticalBar(30, 10, 17);
    pointAt(bar, 90);
    EXPECT_EQ(bar.MouseDown(), SCROLL_TAKEN | SCROLL_MOVED);
    EXPECT_EQ(bar.Position, 18);
    // The first two ticks after the press only wait, so that a short click moves a single step.
    EXPECT_EQ(bar.Tick(), 0);
    EXPECT_EQ(bar.Tick(), 0);
    EXPECT_EQ(bar.Tick(), SCROLL_MOVED);
    EXPECT_EQ(bar.Position, 19);
    EXPECT_EQ(bar.Tick(), SCROLL_MOVED);
    EXPECT_EQ(bar.Position, 20);
    EXPECT_EQ(bar.Tick(), 0); // the last page shows
    EXPECT_EQ(bar.Position, 20);
    EXPECT_EQ(bar.MouseUp(), SCROLL_TAKEN | SCROLL_REDRAW);
    EXPECT_EQ(bar.Tick(), 0);
}

TEST(TTabScrollBar, HeldTrackPagesUntilTheThumbReachesThePointer)
{
    TTabScrollBar bar = verticalBar(30, 10);
    pointAt(bar, 80);
    ASSERT_EQ(bar.HotPart, SCROLL_TRACK_AFTER);
    bar.MouseDown();
    EXPECT_EQ(bar.Position, 9); // a page less one
    bar.Tick();
    bar.Tick();
    EXPECT_EQ(bar.Tick(), SCROLL_MOVED);
    // Position 18 puts the thumb at 18 * 85 / 30 = 51, covering 51 to 78 and still short of the
    // pointer at 80. The next page would reach 27, is held at 20, and moves the thumb to 57..84.
    EXPECT_EQ(bar.Position, 18);
    EXPECT_EQ(bar.Tick(), SCROLL_MOVED);
    EXPECT_EQ(bar.Position, 20);
    EXPECT_EQ(bar.Tick(), SCROLL_REDRAW); // the thumb is under the pointer now
    EXPECT_EQ(bar.PressedPart, 0);
    EXPECT_EQ(bar.Tick(), 0);
}

TEST(TTabScrollBar, LeavingTheBarLetsGoOfTheHeldPart)
{
    TTabScrollBar bar = verticalBar(30, 10);
    pointAt(bar, 90);
    bar.MouseDown();
    bar.PointerX = 40;
    EXPECT_EQ(bar.MouseMove(), SCROLL_REDRAW);
    EXPECT_EQ(bar.PressedPart, 0);
    // Five ticks outlast the two silent ones, so a part still held would have moved the bar by
    // now.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.Tick(), 0);
    }
    EXPECT_EQ(bar.Position, 1);
}

TEST(TTabScrollBar, ThumbDragFollowsThePointerWithinTheRange)
{
    TTabScrollBar bar = verticalBar(30, 10, 5);
    pointAt(bar, 20); // on the thumb (offset 14..41)
    ASSERT_EQ(bar.HotPart, SCROLL_THUMB);
    // Taking hold of the thumb moves nothing, hence a redraw flag and no moved flag.
    EXPECT_EQ(bar.MouseDown(), SCROLL_TAKEN | SCROLL_REDRAW);
    bar.PointerY += 17; // a fifth of the track: six of thirty items
    // 17 * 30 / 85 = 6 items, added to the starting position 5.
    EXPECT_EQ(bar.MouseMove(), SCROLL_MOVED);
    EXPECT_EQ(bar.Position, 11);
    bar.PointerY += 85; // a whole track length more: held at the last page
    // The pointer is now at 137, below the bar's end at 115. Unlike a held arrow, a dragged thumb
    // is not let go when the pointer leaves the bar.
    bar.MouseMove();
    EXPECT_EQ(bar.Position, 20);
    bar.PointerY -= 500;
    bar.MouseMove();
    EXPECT_EQ(bar.Position, 0);
    EXPECT_EQ(bar.MouseUp(), SCROLL_TAKEN | SCROLL_REDRAW);
    EXPECT_EQ(bar.DraggingThumb, 0);
}

TEST(TTabScrollBar, HiddenOrEmptyBarTakesNoMouse)
{
    TTabScrollBar hidden = verticalBar(30, 10);
    hidden.Shown = 0;
    pointAt(hidden, 50);
    EXPECT_EQ(hidden.HotPart, 0);
    EXPECT_EQ(hidden.MouseDown(), 0);
    // With a total of 0 there is nothing to scroll, so the press is not taken even though the bar
    // is shown.
    TTabScrollBar empty = verticalBar(0, 0);
    pointAt(empty, 50);
    EXPECT_EQ(empty.MouseDown(), 0);
}

class TTabScrollBarPaint : public PixelProbeTest {};

TEST_F(TTabScrollBarPaint, DrawsArrowsTrackAndThumb)
{
    constexpr TColor FACE = 0x30A030;
    image = QImage(20, 120, QImage::Format_RGB32);
    image.fill(QtColour(BACKGROUND_COLOUR));
    TTabScrollBar bar = verticalBar(30, 10, 10); // thumb from 15 + 28 - 1 = 42, 28 long
    bar.FaceColour = FACE;
    bar.PressedPart = SCROLL_TRACK_AFTER;
    MakeCheckerBrush(clWhite, 0x0000C0);
    {
        GdiCanvas canvas(image);
        bar.Paint(canvas);
    }
    EXPECT_TRUE(Is(3, 2, FACE));                            // first arrow's face
    EXPECT_TRUE(Is(7, 6, clBlack));                         // its glyph
    EXPECT_TRUE(Is(3, 30, clWhite) || Is(3, 30, 0x0000C0)); // track: checker
    EXPECT_TRUE(Is(3, 55, FACE));                           // thumb
    // The thumb ends before 42 + 28 = 70, so 80 lies on the track after it, while 30 above lies on
    // the track before it.
    EXPECT_TRUE(Is(3, 80, clBlack));                        // the pressed track after the thumb
    EXPECT_TRUE(Is(3, 112, FACE));                          // second arrow
}
