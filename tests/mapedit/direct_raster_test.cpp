#include "mapedit/direct_raster.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr QRgb BACKGROUND = 0xFF000000;
constexpr QRgb INK = 0xFFFFFFFF;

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

// Triangles that share their edges leave no pixel of what they cover
// unpainted, whatever way the edges slant.
TEST(DirectRaster, TrianglesSharingEdgesLeaveNoGap)
{
    const std::array<std::array<QPoint, 4>, 3> quads{{
        {QPoint(2, 3), QPoint(30, 1), QPoint(33, 20), QPoint(4, 25)},
        {QPoint(10, 2), QPoint(38, 12), QPoint(20, 28), QPoint(1, 14)},
        {QPoint(0, 0), QPoint(39, 0), QPoint(39, 29), QPoint(0, 29)},
    }};
    for (const auto& q : quads) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(BACKGROUND);
        const QPoint centre((q[0].x() + q[2].x()) / 2, (q[0].y() + q[2].y()) / 2);
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(FillTriangle(image, q[k], q[(k + 1) % 4], centre, INK));
        }
        // Every pixel inside the quad, away from its outline, is painted.
        QImage reference(40, 30, QImage::Format_RGB32);
        reference.fill(BACKGROUND);
        for (int k = 0; k < 2; ++k) {
            FillTriangle(reference, q[0], q[1 + k], q[2 + k], INK);
        }
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (reference.pixel(x, y) == INK) {
                    EXPECT_EQ(image.pixel(x, y), INK) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(countInk(image), 0);
    }
}

TEST(DirectRaster, DrawsNothingOutsideTheImageOrOnOtherDepths)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    EXPECT_TRUE(FillTriangle(image, QPoint(-50, -50), QPoint(60, -40), QPoint(5, 70), INK));
    EXPECT_EQ(countInk(image), 100);
    EXPECT_TRUE(DrawThinLine(image, QPoint(-5, 5), QPoint(20, 5), INK));
    QImage indexed(10, 10, QImage::Format_Indexed8);
    EXPECT_FALSE(FillTriangle(indexed, QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), INK));
    EXPECT_FALSE(DrawThinLine(indexed, QPoint(0, 0), QPoint(9, 9), INK));
}
