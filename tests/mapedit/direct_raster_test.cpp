#include "mapedit/direct_raster.h"

#include <QImage>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr QRgb BACKGROUND = 0xFF000000;
constexpr QRgb INK = 0xFFFFFFFF;
constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;

using Triangle = std::array<SubpixelPoint, 3>;

SubpixelPoint at(double x, double y)
{
    return {static_cast<std::int64_t>(x * SUBPIXELS), static_cast<std::int64_t>(y * SUBPIXELS)};
}

SubpixelPoint midpoint(SubpixelPoint a, SubpixelPoint b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

// How many of the triangles paint each pixel.
std::vector<int> coverage(const std::vector<Triangle>& triangles)
{
    std::vector<int> count(WIDTH * HEIGHT, 0);
    for (const Triangle& t : triangles) {
        QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
        image.fill(BACKGROUND);
        EXPECT_TRUE(FillTriangle(image, t[0], t[1], t[2], INK));
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                count[y * WIDTH + x] += image.pixel(x, y) == INK ? 1 : 0;
            }
        }
    }
    return count;
}

int countInk(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == INK ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// A quad cut into triangles in different ways covers the same pixels, each
// once: shared edges leave no gap and no pixel drawn twice, whatever way they
// slant, with corners between pixel centres, and where a corner of one
// triangle splits the edge of another (the shading halves triangles unevenly).
TEST(DirectRaster, TrianglesSharingEdgesCoverEachPixelOnce)
{
    const std::array<std::array<SubpixelPoint, 4>, 4> quads{{
        {at(2.3, 3.7), at(30.1, 1.2), at(33.9, 20.5), at(4.6, 25.25)},
        {at(10, 2), at(38, 12), at(20, 28), at(1, 14)},
        {at(0.5, 0.5), at(39.5, 0.5), at(39.5, 29.5), at(0.5, 29.5)},
        {at(5.125, 1), at(6.875, 1), at(35, 29), at(3, 28.5)}, // a steep sliver
    }};
    for (const auto& q : quads) {
        SCOPED_TRACE(testing::Message() << "quad from " << q[0].X << ", " << q[0].Y);
        const std::vector<int> reference = coverage({{q[0], q[1], q[2]}, {q[0], q[2], q[3]}});
        const SubpixelPoint centre = midpoint(q[0], q[2]);
        const std::vector<int> fan = coverage({{q[0], q[1], centre},
                                               {q[1], q[2], centre},
                                               {q[2], q[3], centre},
                                               {q[3], q[0], centre}});
        // The first half split into four by its edge midpoints, twice in one
        // corner; the second half left whole.
        const SubpixelPoint m01 = midpoint(q[0], q[1]);
        const SubpixelPoint m02 = midpoint(q[0], q[2]);
        const SubpixelPoint m12 = midpoint(q[1], q[2]);
        const SubpixelPoint n0 = midpoint(q[0], m01);
        const SubpixelPoint n1 = midpoint(q[0], m02);
        const SubpixelPoint n2 = midpoint(m01, m02);
        const std::vector<int> split = coverage({{q[0], n0, n1},
                                                 {m01, n0, n2},
                                                 {m02, n1, n2},
                                                 {n0, n2, n1},
                                                 {q[1], m01, m12},
                                                 {q[2], m02, m12},
                                                 {m01, m12, m02},
                                                 {q[0], q[2], q[3]}});
        int covered = 0;
        for (int p = 0; p < WIDTH * HEIGHT; ++p) {
            ASSERT_LE(reference[p], 1) << "pixel " << p % WIDTH << ", " << p / WIDTH;
            EXPECT_EQ(fan[p], reference[p]) << "pixel " << p % WIDTH << ", " << p / WIDTH;
            EXPECT_EQ(split[p], reference[p]) << "pixel " << p % WIDTH << ", " << p / WIDTH;
            covered += reference[p];
        }
        EXPECT_GT(covered, 0);
    }
}

// A pixel is painted when its centre lies inside; a centre on the left or
// top edge counts, one on the right or bottom edge does not.
TEST(DirectRaster, PaintsThePixelsWhoseCentresLieInside)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    // Corners on pixel centres: the edges x = 0.5 (left), y = 0.5 (top) and
    // x + y = 6 (right).
    ASSERT_TRUE(FillTriangle(image, at(0.5, 0.5), at(5.5, 0.5), at(0.5, 5.5), INK));
    struct Probe {
        int x;
        int y;
        bool painted;
    };
    const std::array<Probe, 8> probes{{
        {0, 0, true},  // the corner, on the top and the left edge
        {4, 0, true},  // on the top edge
        {5, 0, false}, // the corner on the right edge
        {0, 4, true},  // on the left edge
        {0, 5, false}, // the bottom corner
        {2, 2, true},  // inside
        {3, 2, false}, // on the right edge
        {6, 6, false}, // outside
    }};
    for (const Probe& p : probes) {
        EXPECT_EQ(image.pixel(p.x, p.y) == INK, p.painted) << p.x << ", " << p.y;
    }
    EXPECT_EQ(countInk(image), 15); // rows of 5, 4, 3, 2, 1
}

TEST(DirectRaster, DrawsNothingOutsideTheImageOrOnOtherDepths)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    EXPECT_TRUE(FillTriangle(image, at(-50, -50), at(60, -40), at(5, 70), INK));
    EXPECT_EQ(countInk(image), 100);
    image.fill(BACKGROUND);
    EXPECT_TRUE(FillTriangle(image, at(-5e7, 2), at(5e7, 3), at(5, 9), INK)); // held in range
    EXPECT_GT(countInk(image), 0);
    EXPECT_TRUE(DrawThinLine(image, QPoint(-5, 5), QPoint(20, 5), INK));
    QImage indexed(10, 10, QImage::Format_Indexed8);
    EXPECT_FALSE(FillTriangle(indexed, at(0, 0), at(9, 0), at(0, 9), INK));
    EXPECT_FALSE(DrawThinLine(indexed, QPoint(0, 0), QPoint(9, 9), INK));
}

namespace {

// A distinct pixel for every cell slot.
std::array<QRgb, SUBDIVIDED_CELL_SLOTS> cellPixels()
{
    std::array<QRgb, SUBDIVIDED_CELL_SLOTS> pixels{};
    for (int slot = 0; slot < SUBDIVIDED_CELL_SLOTS; ++slot) {
        pixels[slot] = 0xFF000000 | static_cast<QRgb>(0x010203 * (slot + 1));
    }
    return pixels;
}

// Every cell of the subdivided triangle filled on its own.
QImage cellByCell(const Triangle& t, int depth,
                  const std::array<QRgb, SUBDIVIDED_CELL_SLOTS>& pixels)
{
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    const int n = 1 << depth;
    const auto point = [&](int i, int j) {
        return SubpixelPoint{t[0].X + (t[1].X - t[0].X) * i / n + (t[2].X - t[0].X) * j / n,
                             t[0].Y + (t[1].Y - t[0].Y) * i / n + (t[2].Y - t[0].Y) * j / n};
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; i + j < n; ++j) {
            FillTriangle(image, point(i, j), point(i + 1, j), point(i, j + 1),
                         pixels[SubdividedCell(i, j, false)]);
            if (i + j < n - 1) {
                FillTriangle(image, point(i + 1, j), point(i, j + 1), point(i + 1, j + 1),
                             pixels[SubdividedCell(i, j, true)]);
            }
        }
    }
    return image;
}

} // namespace

// One pass over a subdivided triangle paints each pixel in the colour of the
// cell FillTriangle would have put it in: for both windings, level and
// upright edges, steep slivers, grid lines through pixel centres, and
// triangles that cross the image's sides.
TEST(DirectRaster, ASubdividedTrianglePaintsEachCellAsFillingItAlone)
{
    std::vector<Triangle> triangles{
        {at(0.5, 0.5), at(32.5, 0.5), at(0.5, 24.5)}, // corners and lines on centres
        {at(0.5, 0.5), at(0.5, 24.5), at(32.5, 0.5)}, // the other winding
        {at(3, 2), at(36, 2), at(20, 28)},            // a level edge on top
        {at(3, 28), at(36, 28), at(20, 2)},           // and at the bottom
        {at(5.125, 1), at(7.875, 1), at(6, 29.5)},    // a steep sliver
        {at(-10, -4), at(50, 6), at(12, 40)},         // over every side
        {at(1.03125, 3.96875), at(38.5, 17.25), at(2.5, 26.5)},
    };
    // Corners on a coarse raster put many centres on grid lines, a fine one
    // gives every slant.
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int k = 0; k < 300; ++k) {
        const int step = k % 2 == 0 ? SUBPIXELS / 2 : 8;
        const auto corner = [&] {
            return SubpixelPoint{std::int64_t{next(50 * SUBPIXELS / step) * step} - 5 * SUBPIXELS,
                                 std::int64_t{next(40 * SUBPIXELS / step) * step} - 5 * SUBPIXELS};
        };
        triangles.push_back({corner(), corner(), corner()});
    }
    const std::array<QRgb, SUBDIVIDED_CELL_SLOTS> pixels = cellPixels();
    for (int depth = 0; depth <= SUBDIVISION_DEPTH_MAX; ++depth) {
        for (const Triangle& t : triangles) {
            SCOPED_TRACE(testing::Message()
                         << "depth " << depth << ", triangle " << t[0].X << "," << t[0].Y << " "
                         << t[1].X << "," << t[1].Y << " " << t[2].X << "," << t[2].Y);
            QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
            image.fill(BACKGROUND);
            ASSERT_TRUE(FillSubdividedTriangle(image, t[0], t[1], t[2], depth, pixels));
            ASSERT_EQ(image, cellByCell(t, depth, pixels));
        }
    }
}

TEST(DirectRaster, ASubdividedTriangleItCannotPaintExactlyIsLeftAlone)
{
    const std::array<QRgb, SUBDIVIDED_CELL_SLOTS> pixels = cellPixels();
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    const SubpixelPoint a = at(0, 0);
    const SubpixelPoint b = at(9, 0);
    const SubpixelPoint c = at(0, 9);
    QImage indexed(10, 10, QImage::Format_Indexed8);
    EXPECT_FALSE(FillSubdividedTriangle(indexed, a, b, c, 1, pixels));
    EXPECT_FALSE(FillSubdividedTriangle(image, a, b, c, SUBDIVISION_DEPTH_MAX + 1, pixels));
    EXPECT_FALSE(FillSubdividedTriangle(image, a, b, c, 1, std::span(pixels).first(8)));
    EXPECT_FALSE(FillSubdividedTriangle(image, a, b, {1, 3}, 1, pixels));     // off the grid
    EXPECT_FALSE(FillSubdividedTriangle(image, a, b, at(0, 1e5), 1, pixels)); // too far
    EXPECT_EQ(countInk(image), 0);
    EXPECT_EQ(image.pixel(1, 1), BACKGROUND);
    EXPECT_TRUE(FillSubdividedTriangle(image, a, b, at(5, 0), 1, pixels)); // no area
    EXPECT_EQ(image.pixel(1, 1), BACKGROUND);
}
