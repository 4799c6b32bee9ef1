/*
 * Paints single tab buttons into an image and probes chosen pixels to see which glyph or picture
 * was drawn, where and in which colour. A test builds a button with button(), adjusts its fields,
 * paints it with paint() and then reads the fixture's image.
 */
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab_button.h"
#include "pixel_probe.h"
#include "support/fixed_width_text_measure.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor FACE = 0x20C020;

} // namespace

class TTabButtonPaint : public PixelProbeTest {
protected:
    TTabButton button(const char* glyph, std::uint32_t state, std::uint32_t kind = 0)
    {
        TTabButton b;
        b.Rect = {0, 0, 24, 24};
        b.FaceColour = FACE;
        b.GlyphText = glyph;
        b.State = state;
        b.Kind = kind;
        return b;
    }

    void paint(const TTabButton& b)
    {
        // The canvas lives only for this call, so it is gone before any pixel is probed.
        GdiCanvas canvas(image);
        b.Paint(canvas, measure_);
    }

private:
    FixedWidthTextMeasure measure_;
};

TEST_F(TTabButtonPaint, PlusGlyphColourFollowsTheState)
{
    struct Case {
        std::uint32_t state;
        std::uint32_t kind;
        int down;
        TColor glyph;
    };
    for (const Case& c :
         {Case{BUTTON_ALL_VIEWS, 0, 0, clBlack},
          Case{BUTTON_ALL_VIEWS | BUTTON_INACTIVE, 0, 0, 0xC0C0C0},
          Case{BUTTON_ALL_VIEWS, 0, 1, clWhite}, Case{0, BUTTON_SHOW_GREYED, 0, 0x808080}}) {
        // gtest calls SetUp once per test, so each further case has to call it itself.
        SetUp();
        TTabButton b = button("+", c.state, c.kind);
        b.Down = c.down;
        paint(b);
        // (12, 6) lies on the vertical stroke only, (7, 12) on the horizontal one only, and (5, 5)
        // on neither.
        EXPECT_TRUE(Is(12, 6, c.glyph)) << "vertical stroke, state " << c.state;
        EXPECT_TRUE(Is(7, 12, c.glyph)) << "horizontal stroke, state " << c.state;
        EXPECT_TRUE(Is(5, 5, FACE));
    }
}

TEST_F(TTabButtonPaint, MinusHasNoVerticalStroke)
{
    paint(button("-", BUTTON_ALL_VIEWS));
    EXPECT_TRUE(Is(7, 12, clBlack));
    EXPECT_TRUE(Is(12, 6, FACE));
}

TEST_F(TTabButtonPaint, DisabledButtonWithoutGreyKindIsNotDrawn)
{
    // State 0 draws nothing here, while the same state with BUTTON_SHOW_GREYED gives a grey glyph.
    paint(button("+", 0));
    EXPECT_TRUE(IsBackground(12, 12));
    EXPECT_TRUE(IsBackground(0, 0));
}

TEST_F(TTabButtonPaint, PictureShiftsWhilePressedUnlessItHasItsOwnDownPicture)
{
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(QtColour(clRed));
    QImage pressed(3, 3, QImage::Format_RGB32);
    pressed.fill(QtColour(clBlue));

    TTabButton b = button("", BUTTON_ALL_VIEWS, BUTTON_TOGGLE);
    b.Picture = &picture;
    b.Down = 1;
    paint(b);
    // Without a DownPicture the pressed button moves its picture, which then no longer covers (1,
    // 1).
    EXPECT_TRUE(Is(2, 2, clRed));
    EXPECT_FALSE(Is(1, 1, clRed));

    SetUp();
    b.DownPicture = &pressed;
    paint(b);
    EXPECT_TRUE(Is(1, 1, clBlue));
}
