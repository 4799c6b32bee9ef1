/*
 * Paints with a GdiCanvas into the fixture's image, then probes single pixels on both sides of
 * each expected edge. The canvas lives in an inner block, so it is destroyed before the image is
 * read. Pen, Brush and the pen position are state of the canvas, set before the call that uses
 * them. Right and bottom coordinates are exclusive throughout, as is the end point of a line.
 */
#include "mapedit/gdi_canvas.h"

#include "pixel_probe.h"

#include <limits>

using GdiCanvasTest = PixelProbeTest;

// The box 2, 3, 8, 7 has its outline on columns 2 to 7 and rows 3 to 6, which leaves columns 3 to
// 6 and rows 4 to 5 for the brush.
TEST_F(GdiCanvasTest, RectangleLeavesOutTheRightAndBottomEdge)
{
    {
        GdiCanvas canvas(image);
        canvas.Pen.Colour = clRed;
        canvas.Brush.Colour = clBlue;
        canvas.Rectangle(2, 3, 8, 7);
    }
    EXPECT_TRUE(Is(2, 3, clRed));
    EXPECT_TRUE(Is(7, 3, clRed));
    EXPECT_TRUE(Is(7, 6, clRed));
    EXPECT_TRUE(Is(2, 6, clRed));
    EXPECT_TRUE(Is(3, 4, clBlue));
    EXPECT_TRUE(Is(6, 5, clBlue));
    EXPECT_TRUE(IsBackground(8, 3));
    EXPECT_TRUE(IsBackground(7, 7));
    EXPECT_TRUE(IsBackground(1, 3));
    EXPECT_TRUE(IsBackground(2, 2));
}

// Without an outline the brush starts at the corner itself, but ends at column 6 and row 5, one
// short of where the pen would have drawn.
TEST_F(GdiCanvasTest, RectangleWithAClearPenShrinksByOneMore)
{
    {
        GdiCanvas canvas(image);
        canvas.Pen.Clear = true;
        canvas.Brush.Colour = clBlue;
        canvas.Rectangle(2, 3, 8, 7);
    }
    EXPECT_TRUE(Is(2, 3, clBlue));
    EXPECT_TRUE(Is(6, 5, clBlue));
    EXPECT_TRUE(IsBackground(7, 5));
    EXPECT_TRUE(IsBackground(6, 6));
}

TEST_F(GdiCanvasTest, FillRectCoversAllButTheRightAndBottomEdge)
{
    {
        GdiCanvas canvas(image);
        canvas.Brush.Colour = clLime;
        canvas.FillRect(2, 3, 8, 7);
    }
    EXPECT_TRUE(Is(2, 3, clLime));
    EXPECT_TRUE(Is(7, 6, clLime));
    EXPECT_TRUE(IsBackground(8, 6));
    EXPECT_TRUE(IsBackground(7, 7));
}

TEST_F(GdiCanvasTest, LinesLeaveOutTheirLastPixel)
{
    struct Line {
        int x0, y0, x1, y1;
        // The pixel one step before the end in the direction of travel: 2 to 9 stops at 8, 9 to 2
        // stops at 3.
        int lastDrawnX, lastDrawnY;
    };
    const Line lines[] = {
        {2, 5, 9, 5, 8, 5}, // right
        {9, 5, 2, 5, 3, 5}, // left
        {4, 1, 4, 9, 4, 8}, // down
        {4, 9, 4, 1, 4, 2}, // up
        {2, 2, 7, 7, 6, 6}, // diagonal
        {7, 2, 2, 7, 3, 6}, // the other diagonal
    };
    for (const Line& line : lines) {
        // The lines overlap, so each needs a fresh image: the first paints (2, 5), which the
        // second expects to be left out.
        image.fill(QtColour(BACKGROUND_COLOUR));
        {
            GdiCanvas canvas(image);
            canvas.Pen.Colour = clYellow;
            canvas.MoveTo(line.x0, line.y0);
            canvas.LineTo(line.x1, line.y1);
            // The position is the end point given, although that pixel stays unpainted.
            EXPECT_EQ(canvas.PenPos(), QPoint(line.x1, line.y1));
        }
        EXPECT_TRUE(Is(line.x0, line.y0, clYellow));
        EXPECT_TRUE(Is(line.lastDrawnX, line.lastDrawnY, clYellow));
        EXPECT_TRUE(IsBackground(line.x1, line.y1));
    }
}

TEST_F(GdiCanvasTest, AClearPenDrawsNoLineButMoves)
{
    {
        GdiCanvas canvas(image);
        canvas.Pen.Clear = true;
        canvas.MoveTo(1, 1);
        canvas.LineTo(9, 1);
        EXPECT_EQ(canvas.PenPos(), QPoint(9, 1));
    }
    EXPECT_TRUE(IsBackground(1, 1));
}

TEST_F(GdiCanvasTest, PatternBrushesAlignWithTheImageOrigin)
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pattern.setPixel(x, y, qRgb(x * 30, y * 30, 7));
        }
    }
    {
        GdiCanvas canvas(image);
        canvas.Brush.Bitmap = &pattern;
        canvas.FillRect(3, 5, 20, 17);
    }
    for (int y = 5; y < 17; ++y) {
        for (int x = 3; x < 20; ++x) {
            // The phase comes from image coordinates, not from the rectangle's corner: pixel (3,
            // 5) shows pattern pixel (3, 5), not (0, 0).
            ASSERT_EQ(image.pixel(x, y), pattern.pixel(x % 8, y % 8)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(IsBackground(20, 5));
}

TEST_F(GdiCanvasTest, TileRectShiftsTheTilesByTheOffset)
{
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            tile.setPixel(x, y, qRgb(50 * x, 100 * y, 9));
        }
    }
    {
        GdiCanvas canvas(image);
        canvas.TileRect(1, 1, 10, 8, tile, 1, -1);
    }
    for (int y = 1; y < 8; ++y) {
        for (int x = 1; x < 10; ++x) {
            // The row offset of -1 appears as y + 1 because both are equal modulo the tile height
            // of 2. Pixel (1, 1) shows tile pixel (2, 0).
            ASSERT_EQ(image.pixel(x, y), tile.pixel((x + 1) % 3, (y + 1) % 2)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(IsBackground(10, 1));
    EXPECT_TRUE(IsBackground(1, 8));
    EXPECT_TRUE(IsBackground(0, 0));
}

TEST_F(GdiCanvasTest, DrawCopiesAPictureAtItsTopLeftCorner)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(QtColour(clAqua));
    {
        GdiCanvas canvas(image);
        canvas.Draw(5, 6, picture);
    }
    EXPECT_TRUE(Is(5, 6, clAqua));
    EXPECT_TRUE(Is(6, 7, clAqua));
    EXPECT_TRUE(IsBackground(7, 7));
    EXPECT_TRUE(IsBackground(4, 6));
}

TEST_F(GdiCanvasTest, CoordinatesFarOutsideAreClipped)
{
    // The width from -FAR_OFF to FAR_OFF does not fit in an int, so plain int subtraction would
    // overflow.
    constexpr int FAR_OFF = std::numeric_limits<int>::max();
    {
        GdiCanvas canvas(image);
        canvas.Brush.Colour = clGreen;
        canvas.Pen.Colour = clGreen;
        canvas.Rectangle(-FAR_OFF, -FAR_OFF, FAR_OFF, FAR_OFF);
        canvas.Pen.Colour = clRed;
        canvas.MoveTo(-FAR_OFF, -FAR_OFF);
        canvas.LineTo(FAR_OFF, FAR_OFF);
        canvas.MoveTo(-FAR_OFF, 3);
        canvas.LineTo(FAR_OFF, 3);
        canvas.SetPixel(FAR_OFF, FAR_OFF, clRed);
    }
    // The diagonal may pass through this corner, so either colour is accepted.
    EXPECT_TRUE(Is(0, 0, clGreen) || Is(0, 0, clRed));
    // Off the diagonal, so red here can only come from the horizontal line.
    EXPECT_TRUE(Is(5, 3, clRed));
}
