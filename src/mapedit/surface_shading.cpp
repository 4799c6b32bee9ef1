#include "mapedit/surface_shading.h"

#include "common/qt_colour.h"
#include "mapedit/direct_raster.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/graph_view.h"
#include "mapedit/tab_graph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor FRONT_COLOUR = 0xFF8888;
constexpr TColor BACK_COLOUR = 0xC0C0C0;
constexpr double MIN_SPLIT_EXTENT =
    8; // pixels: the halves of a smaller triangle show no finer shade

// A facet corner on the raster: its position in subpixels, a multiple of
// 2^EXACT_HALVINGS so that the corners of the finest shading, found by
// halving edges, lie exactly on the edges they split; its colour index; and
// its place on the facet's finest grid (see FillSubdividedTriangle).
struct RasterCorner {
    SubpixelPoint At;
    double Colour;
    int I = 0;
    int J = 0;
};
constexpr int EXACT_HALVINGS = 3;
static_assert(QUALITY_MAX - 2 <= EXACT_HALVINGS, "the finest shading halves an edge three times");
static_assert(QUALITY_MAX - 2 <= SUBDIVISION_DEPTH_MAX, "the finest shading fits the grid");

RasterCorner onRaster(const FacetCorner& corner)
{
    constexpr double STEPS_PER_PIXEL = SUBPIXELS >> EXACT_HALVINGS;
    constexpr double LIMIT = 1e6;
    const auto snap = [&](double v) {
        const double held = std::isfinite(v) ? std::clamp(v, -LIMIT, LIMIT) : 0;
        return std::llround(held * STEPS_PER_PIXEL) * (std::int64_t{1} << EXACT_HALVINGS);
    };
    return {{snap(corner.X), snap(corner.Y)}, corner.Colour};
}

QPoint nearestPixel(SubpixelPoint p)
{
    return {Nearest(static_cast<double>(p.X) / SUBPIXELS),
            Nearest(static_cast<double>(p.Y) / SUBPIXELS)};
}

void fillTriangle(GdiCanvas& canvas, const RasterCorner& a, const RasterCorner& b,
                  const RasterCorner& c, TColor colour)
{
    if (FillTriangle(canvas.Image(), a.At, b.At, c.At, QtRgb(colour))) {
        return;
    }
    canvas.Pen = GdiPen{colour, 1, false};
    canvas.Brush = GdiBrush{colour};
    canvas.Polygon(
        std::array<QPoint, 3>{nearestPixel(a.At), nearestPixel(b.At), nearestPixel(c.At)});
}

RasterCorner midpoint(const RasterCorner& a, const RasterCorner& b)
{
    return {{(a.At.X + b.At.X) / 2, (a.At.Y + b.At.Y) / 2},
            (a.Colour + b.Colour) / 2,
            (a.I + b.I) / 2,
            (a.J + b.J) / 2};
}

// Whether a shaded triangle splits into four: while grain is left, its
// colour changes along the first two edges, and its halves would still be
// more than single pixels (no finer shade could show there).
bool splits(const RasterCorner& k1, const RasterCorner& k2, const RasterCorner& k3, int grain)
{
    if (grain < 1) {
        return false;
    }
    if (std::abs(Trunc(k1.Colour - k2.Colour)) < 1 && std::abs(Trunc(k2.Colour - k3.Colour)) < 1) {
        return false;
    }
    const std::int64_t extentX =
        std::max({k1.At.X, k2.At.X, k3.At.X}) - std::min({k1.At.X, k2.At.X, k3.At.X});
    const std::int64_t extentY =
        std::max({k1.At.Y, k2.At.Y, k3.At.Y}) - std::min({k1.At.Y, k2.At.Y, k3.At.Y});
    return std::max(extentX, extentY) >= MIN_SPLIT_EXTENT * SUBPIXELS;
}

// The triangles a shaded facet is filled with, each in the palette colour
// of its mean index: the facet is refined where the colour changes, and
// only the finest level is filled, as the four parts cover the whole.
template <class Fill>
void forEachShade(const RasterCorner& k1, const RasterCorner& k2, const RasterCorner& k3, int grain,
                  const Fill& fill)
{
    if (grain < 0) {
        return;
    }
    if (!splits(k1, k2, k3, grain)) {
        const int k = Trunc(std::floor((k1.Colour + k2.Colour + k3.Colour) / 3 + 0.5));
        fill(k1, k2, k3, HeightColour(k));
        return;
    }
    const RasterCorner m12 = midpoint(k1, k2);
    const RasterCorner m13 = midpoint(k1, k3);
    const RasterCorner m23 = midpoint(k2, k3);
    forEachShade(k1, m12, m13, grain - 1, fill);
    forEachShade(k2, m12, m23, grain - 1, fill);
    forEachShade(k3, m13, m23, grain - 1, fill);
    forEachShade(m12, m23, m13, grain - 1, fill);
}

// The colours of a facet's shades, on the facet's finest grid: a shade
// covers the grid cells inside it, upright like the facet or inverted.
class ShadeCells {
public:
    void paint(const RasterCorner& k1, const RasterCorner& k2, const RasterCorner& k3,
               TColor colour)
    {
        const QRgb pixel = QtRgb(colour);
        const int i0 = std::min({k1.I, k2.I, k3.I});
        const int j0 = std::min({k1.J, k2.J, k3.J});
        const int size = std::max({k1.I, k2.I, k3.I}) - i0;
        const bool upright =
            (k1.I == i0 && k1.J == j0) || (k2.I == i0 && k2.J == j0) || (k3.I == i0 && k3.J == j0);
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                // Cells (i, j) up to the shade's far edge i + j = size - 1,
                // their inverted twins one short of it; an inverted shade
                // holds the rest of its square.
                const bool uprightCellInside = upright ? i + j <= size - 1 : i + j >= size;
                const bool invertedCellInside = upright ? i + j <= size - 2 : i + j >= size - 1;
                if (uprightCellInside) {
                    pixels_[SubdividedCell(i0 + i, j0 + j, false)] = pixel;
                }
                if (invertedCellInside) {
                    pixels_[SubdividedCell(i0 + i, j0 + j, true)] = pixel;
                }
            }
        }
    }

    const std::array<QRgb, SUBDIVIDED_CELL_SLOTS>& pixels() const { return pixels_; }

private:
    std::array<QRgb, SUBDIVIDED_CELL_SLOTS> pixels_{};
};

// A front facet in height colours: in one pass over its grid where it is
// refined and the image allows, else shade by shade.
void shadeFacet(GdiCanvas& canvas, RasterCorner a, RasterCorner b, RasterCorner c, int grain)
{
    if (splits(a, b, c, grain)) {
        b.I = 1 << grain;
        c.J = 1 << grain;
        ShadeCells shades;
        forEachShade(a, b, c, grain, [&shades](const auto&... shade) { shades.paint(shade...); });
        if (FillSubdividedTriangle(canvas.Image(), a.At, b.At, c.At, grain, shades.pixels())) {
            return;
        }
    }
    forEachShade(a, b, c, grain,
                 [&canvas](const auto&... shade) { fillTriangle(canvas, shade...); });
}

} // namespace

HeightPaletteTable BuildHeightPalette()
{
    struct Key {
        int Index;
        std::uint32_t Colour;
    };
    constexpr std::array<Key, 7> KEYS{{{0, 0x000055},
                                       {15, 0x0000FF},
                                       {25, 0x00FF00},
                                       {32, 0xFFFF00},
                                       {40, 0xCCCC00},
                                       {52, 0xFF0000},
                                       {61, 0xFF00FF}}};
    HeightPaletteTable palette{};
    for (std::size_t k = 0; k + 1 < KEYS.size(); ++k) {
        const Key& from = KEYS[k];
        const Key& to = KEYS[k + 1];
        for (int i = from.Index; i < to.Index; ++i) {
            const double t = static_cast<double>(i - from.Index) / (to.Index - from.Index);
            std::uint32_t colour = 0;
            for (int shift : {0, 8, 16}) {
                const double a = (from.Colour >> shift) & 0xFF;
                const double b = (to.Colour >> shift) & 0xFF;
                colour |= (static_cast<std::uint32_t>((1 - t) * a + t * b) & 0xFF) << shift;
            }
            palette[i] = colour;
        }
    }
    palette[61] = palette[62] = KEYS.back().Colour;
    return palette;
}

TColor HeightColour(int index)
{
    // Turned into drawing colours once: the finest shading asks for one
    // per shade, a hundred thousand a frame.
    static const HeightPaletteTable COLOURS = [] {
        HeightPaletteTable colours = BuildHeightPalette();
        for (std::uint32_t& rgb : colours) {
            rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        }
        return colours;
    }();
    return COLOURS[std::clamp(index, 0, HEIGHT_COLOURS)];
}

void DrawFacet(GdiCanvas& canvas, FacetCorner a, FacetCorner b, FacetCorner c, TColor lineColour,
               int quality)
{
    for (FacetCorner* corner : {&a, &b, &c}) {
        corner->Colour = std::clamp(corner->Colour, 0.0, static_cast<double>(HEIGHT_COLOURS));
    }
    if (quality >= 1) {
        const double e = (a.X - c.X) * (b.Y - c.Y) - (a.Y - c.Y) * (b.X - c.X);
        const RasterCorner ra = onRaster(a);
        const RasterCorner rb = onRaster(b);
        const RasterCorner rc = onRaster(c);
        if (e < 0) {
            if (quality == 1) {
                fillTriangle(canvas, ra, rb, rc, FRONT_COLOUR);
            } else {
                shadeFacet(canvas, ra, rb, rc, quality - 2);
            }
        } else if (e > 0) {
            fillTriangle(canvas, ra, rb, rc, BACK_COLOUR);
        }
    }
    const QPoint from(Nearest(a.X), Nearest(a.Y));
    const QPoint to(Nearest(b.X), Nearest(b.Y));
    if (!DrawThinLine(canvas.Image(), from, to, QtRgb(lineColour))) {
        canvas.Pen = GdiPen{lineColour, 1, false};
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    }
}
