#include "mapedit/draw_helpers.h"

#include "mapedit/corner_marks.h"
#include "pixel_probe.h"

namespace {

constexpr TColor FACE_COLOUR = clSilver;
constexpr TColor DARK = clGray;
constexpr TColor LIGHT = clWhite;

} // namespace

using DrawHelpersTest = PixelProbeTest;

TEST_F(DrawHelpersTest, Draw3DBoxEdges)
{
    for (bool sunken : {false, true}) {
        image.fill(QtColour(BACKGROUND_COLOUR));
        {
            GdiCanvas canvas(image);
            Draw3DBox(canvas, 2, 3, 6, 4, sunken, FACE_COLOUR, DARK, LIGHT);
        }
        const TColor topLeft = sunken ? DARK : LIGHT;
        const TColor bottomRight = sunken ? LIGHT : DARK;
        EXPECT_TRUE(Is(2, 3, topLeft));
        EXPECT_TRUE(Is(6, 3, topLeft)); // the top edge ends before x + w - 1
        EXPECT_TRUE(Is(7, 3, FACE_COLOUR));
        EXPECT_TRUE(Is(2, 5, topLeft));
        EXPECT_TRUE(Is(2, 6, FACE_COLOUR)); // the left edge ends before y + h - 1
        EXPECT_TRUE(Is(4, 5, FACE_COLOUR));
        EXPECT_TRUE(Is(2, 7, bottomRight)); // the bottom edge on y + h
        EXPECT_TRUE(Is(7, 7, bottomRight));
        EXPECT_TRUE(Is(8, 3, bottomRight)); // the right edge on x + w
        EXPECT_TRUE(Is(8, 6, bottomRight));
        EXPECT_TRUE(IsBackground(8, 7));
        EXPECT_TRUE(IsBackground(9, 4));
        EXPECT_TRUE(IsBackground(4, 8));
    }
}

TEST_F(DrawHelpersTest, Draw3DButtonFrameRaisedAndDown)
{
    {
        GdiCanvas canvas(image);
        Draw3DButtonFrame(canvas, 2, 2, 8, 6, false, FACE_COLOUR, DARK, LIGHT);
    }
    EXPECT_TRUE(Is(2, 2, LIGHT));
    EXPECT_TRUE(Is(9, 2, LIGHT)); // the top edge runs the full width
    EXPECT_TRUE(Is(2, 7, LIGHT));
    EXPECT_TRUE(Is(10, 5, DARK)); // outer right
    EXPECT_TRUE(Is(9, 5, DARK));  // the second line inside it
    EXPECT_TRUE(Is(5, 8, DARK));  // outer bottom
    EXPECT_TRUE(Is(5, 7, DARK));  // the second line inside it
    EXPECT_TRUE(Is(5, 4, FACE_COLOUR));

    image.fill(QtColour(BACKGROUND_COLOUR));
    {
        GdiCanvas canvas(image);
        Draw3DButtonFrame(canvas, 2, 2, 8, 6, true, FACE_COLOUR, DARK, LIGHT);
    }
    EXPECT_TRUE(Is(5, 2, DARK));
    EXPECT_TRUE(Is(5, 3, DARK)); // the second line inside the top
    EXPECT_TRUE(Is(3, 5, DARK)); // and inside the left edge
    EXPECT_TRUE(Is(10, 5, LIGHT));
    EXPECT_TRUE(Is(5, 8, LIGHT));
    EXPECT_TRUE(Is(9, 5, FACE_COLOUR));
    EXPECT_TRUE(Is(5, 7, FACE_COLOUR));
}

TEST_F(DrawHelpersTest, FillBoxCoversWidthAndHeight)
{
    {
        GdiCanvas canvas(image);
        FillBox(canvas, 4, 4, 3, 2, clRed);
    }
    EXPECT_TRUE(Is(4, 4, clRed));
    EXPECT_TRUE(Is(6, 5, clRed));
    EXPECT_TRUE(IsBackground(7, 5));
    EXPECT_TRUE(IsBackground(6, 6));
}

TEST_F(DrawHelpersTest, CornerTrianglesFillTheNamedCorners)
{
    {
        GdiCanvas canvas(image);
        DrawCornerTriangles(canvas, 10, 10, 0, 0, MARK_TOP_LEFT, clRed); // no size: nothing
        DrawCornerTriangles(canvas, 10, 10, 12, 8, 0, clRed);            // no bits: nothing
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_TRUE(IsBackground(x, y));
        }
    }

    {
        GdiCanvas canvas(image);
        DrawCornerTriangles(canvas, 10, 10, 12, 8, MARK_TOP_LEFT | MARK_BOTTOM_RIGHT, clRed);
    }
    // Legs of 8 pixels from the corners (10, 10) and (21, 17).
    EXPECT_TRUE(Is(10, 10, clRed));
    EXPECT_TRUE(Is(17, 10, clRed));
    EXPECT_TRUE(Is(10, 17, clRed));
    EXPECT_TRUE(Is(12, 12, clRed));
    EXPECT_TRUE(IsBackground(18, 10));
    EXPECT_TRUE(IsBackground(17, 13)); // beyond the hypotenuse
    EXPECT_TRUE(Is(21, 17, clRed));
    EXPECT_TRUE(Is(14, 17, clRed));
    EXPECT_TRUE(Is(21, 10, clRed));
    EXPECT_TRUE(IsBackground(21, 9));
    EXPECT_TRUE(IsBackground(22, 17));
    EXPECT_TRUE(IsBackground(10, 18));
}

TEST_F(DrawHelpersTest, FillCheckerUsesTheSharedPatternWithAClearPen)
{
    MakeCheckerBrush(clWhite, clBlack);
    {
        GdiCanvas canvas(image);
        FillChecker(canvas, 3, 4, 6, 5);
        EXPECT_FALSE(canvas.Pen.Clear);
        EXPECT_EQ(canvas.Brush.Bitmap, nullptr);
    }
    EXPECT_TRUE(Is(3, 4, clBlack)); // 3 + 4 is odd
    EXPECT_TRUE(Is(4, 4, clWhite));
    EXPECT_TRUE(Is(7, 7, clWhite));
    EXPECT_TRUE(IsBackground(8, 4)); // clear pen: one pixel less
    EXPECT_TRUE(IsBackground(3, 8));

    MakeCheckerBrush(clRed, clBlue);
    EXPECT_EQ(CheckerBitmap().pixel(0, 0), QtRgb(clRed));
    EXPECT_EQ(CheckerBitmap().pixel(7, 0), QtRgb(clBlue));
}

TEST_F(DrawHelpersTest, RingWithAHalfBrightShadow)
{
    const TColor colour = 0x44F444;
    const TColor shadow = (colour >> 1) & 0x7F7F7F;
    {
        GdiCanvas canvas(image);
        DrawRing(canvas, 4, 4, 24, 20, colour);
        EXPECT_EQ(canvas.Pen.Width, 1);
        EXPECT_FALSE(canvas.Brush.Clear);
    }
    // The ring runs through the middle of each side of its box (6, 6)..(25, 21).
    EXPECT_TRUE(Is(6, 13, colour));
    EXPECT_TRUE(Is(15, 6, colour));
    EXPECT_TRUE(Is(25, 13, colour));
    EXPECT_TRUE(IsBackground(15, 13)); // the inside stays clear
    // The shadow ring's box is (8, 7)..(27, 22): it shows beyond the ring.
    EXPECT_TRUE(Is(27, 15, shadow));
    EXPECT_TRUE(Is(17, 23, shadow));
    EXPECT_TRUE(IsBackground(1, 1));
}

TEST_F(DrawHelpersTest, TileBitmapRepeatsTheBitmapFromTheOffset)
{
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, QtRgb(clRed));
    bitmap.setPixel(1, 0, QtRgb(clBlue));
    bitmap.setPixel(0, 1, QtRgb(clLime));
    bitmap.setPixel(1, 1, QtRgb(clYellow));
    {
        GdiCanvas canvas(image);
        TileBitmap(canvas, bitmap, 0, 0, 6, 4, 1, 0);
    }
    EXPECT_TRUE(Is(0, 0, clBlue));
    EXPECT_TRUE(Is(1, 0, clRed));
    EXPECT_TRUE(Is(5, 3, clLime));
    EXPECT_TRUE(IsBackground(6, 0));
}

TEST_F(DrawHelpersTest, ShadeRectSetsEverySecondPixelInsideTheImage)
{
    const QRgb pixel = QtRgb(clRed);
    ShadeRect(image, -3, 28, 10, 10, pixel); // clipped to columns 0..6, rows 28..29
    EXPECT_TRUE(Is(0, 28, clRed));
    EXPECT_TRUE(IsBackground(1, 28));
    EXPECT_TRUE(Is(6, 28, clRed));
    EXPECT_TRUE(IsBackground(0, 29));
    EXPECT_TRUE(Is(1, 29, clRed));
    EXPECT_TRUE(IsBackground(7, 29));
    EXPECT_TRUE(IsBackground(0, 27));

    ShadeRect(image, 35, 0, 100, 1, pixel); // cut at the right edge
    EXPECT_TRUE(Is(39, 0, clRed));

    QImage paletted(4, 4, QImage::Format_Indexed8);
    paletted.setColorCount(1);
    paletted.fill(0);
    ShadeRect(paletted, 0, 0, 4, 4, pixel); // not 32 bits: untouched
    EXPECT_EQ(paletted.pixelIndex(0, 0), 0);
}
