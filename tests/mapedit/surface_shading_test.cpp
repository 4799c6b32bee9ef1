#include "common/qt_colour.h"
#include "mapedit/direct_raster.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/graph_view.h"
#include "mapedit/surface_shading.h"
#include "mapedit/tab_graph.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int WIDTH = 60;
constexpr int HEIGHT = 45;
constexpr QRgb BACKGROUND = 0xFF202020;
constexpr TColor LINE_COLOUR = 0x00FFFFFF;

struct Shade {
    SubpixelPoint At;
    double Colour;
};

SubpixelPoint onRaster(const FacetCorner& corner)
{
    return {std::llround(corner.X * SUBPIXELS), std::llround(corner.Y * SUBPIXELS)};
}

// The shading as a tuner is meant to see it: a triangle is halved along its
// edges while grain is left, the colour index changes by a whole step along
// its first or second edge, and it spans at least 8 pixels; each piece is
// filled in the palette colour of its rounded mean index.
void paintShades(QImage& image, const Shade& k1, const Shade& k2, const Shade& k3, int grain)
{
    const auto span = [](std::int64_t p, std::int64_t q, std::int64_t r) {
        return std::max({p, q, r}) - std::min({p, q, r});
    };
    const bool colourChanges =
        std::abs(Trunc(k1.Colour - k2.Colour)) >= 1 || std::abs(Trunc(k2.Colour - k3.Colour)) >= 1;
    const bool large =
        std::max(span(k1.At.X, k2.At.X, k3.At.X), span(k1.At.Y, k2.At.Y, k3.At.Y)) >= 8 * SUBPIXELS;
    if (grain < 1 || !colourChanges || !large) {
        const int index = Trunc(std::floor((k1.Colour + k2.Colour + k3.Colour) / 3 + 0.5));
        FillTriangle(image, k1.At, k2.At, k3.At, QtRgb(HeightColour(index)));
        return;
    }
    const auto half = [](const Shade& p, const Shade& q) {
        return Shade{{(p.At.X + q.At.X) / 2, (p.At.Y + q.At.Y) / 2}, (p.Colour + q.Colour) / 2};
    };
    const Shade m12 = half(k1, k2);
    const Shade m13 = half(k1, k3);
    const Shade m23 = half(k2, k3);
    paintShades(image, k1, m12, m13, grain - 1);
    paintShades(image, k2, m12, m23, grain - 1);
    paintShades(image, k3, m13, m23, grain - 1);
    paintShades(image, m12, m23, m13, grain - 1);
}

QImage blank()
{
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    return image;
}

} // namespace

// Front facets at every height-colour quality, from gentle to steep and from
// tiny to larger than the image, look as the piece-by-piece rule paints them.
TEST(SurfaceShading, FacetsShadeAsTheirPiecesWouldOneByOne)
{
    std::uint32_t seed = 777;
    const auto next = [&seed](int range) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    // Corners on the 1/32 pixel raster the facets are snapped to.
    const auto corner = [&](int reach) {
        return FacetCorner{(next(reach * 32) - 10 * 32) / 32.0, (next(reach * 32) - 10 * 32) / 32.0,
                           next(HEIGHT_COLOURS * 8 + 1) / 8.0};
    };
    for (int k = 0; k < 400; ++k) {
        FacetCorner a = corner(k % 4 == 0 ? 90 : 30);
        FacetCorner b = corner(k % 4 == 0 ? 90 : 30);
        FacetCorner c = corner(k % 4 == 0 ? 90 : 30);
        if ((a.X - c.X) * (b.Y - c.Y) - (a.Y - c.Y) * (b.X - c.X) > 0) {
            std::swap(b, c); // facing the viewer
        }
        for (int quality = 2; quality <= QUALITY_MAX; ++quality) {
            SCOPED_TRACE(testing::Message() << "facet " << k << ", quality " << quality);
            QImage drawn = blank();
            {
                GdiCanvas canvas(drawn);
                DrawFacet(canvas, a, b, c, LINE_COLOUR, quality);
            }
            QImage expected = blank();
            paintShades(expected, {onRaster(a), a.Colour}, {onRaster(b), b.Colour},
                        {onRaster(c), c.Colour}, quality - 2);
            DrawThinLine(expected, QPoint(Nearest(a.X), Nearest(a.Y)),
                         QPoint(Nearest(b.X), Nearest(b.Y)), QtRgb(LINE_COLOUR));
            ASSERT_EQ(drawn, expected);
        }
    }
}
