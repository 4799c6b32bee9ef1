#pragma once

#include "mapedit/graph_view.h"

#include <array>
#include <cstdint>

// Height colours of the 3D surface, 0xRRGGBB; entries 0..61 are drawn.
constexpr int HEIGHT_PALETTE_SIZE = 63;
constexpr int HEIGHT_COLOURS = 61; // colour index range 0..61
using HeightPaletteTable = std::array<std::uint32_t, HEIGHT_PALETTE_SIZE>;

// Seven key colours blended in between.
HeightPaletteTable BuildHeightPalette();

using Basis3 = std::array<std::array<double, 3>, 3>;
// The unit vectors.
Basis3 ResetBasis();
// Turns all three vectors about axis 0, 1 or 2 by the angle in radians.
void RotateBasis(int axis, Basis3& basis, double angle);

// Angles are kept in -35..36 steps of 5 degrees.
int WrapAngle(int angle);

// One corner of a facet on screen with its height colour index.
struct FacetCorner {
    double X;
    double Y;
    double Colour;
};

// The 3D graph: the sheet as a surface over its two axes, turned with the
// mouse (drag for two angles, wheel for the third), drawn as a wire model,
// in one colour or in height colours with recursive shading, with value
// labels and a colour legend whose wheel steps the live value.
class Graph3DView : public GraphView {
public:
    using GraphView::GraphView;

    void Layout() override;
    void Paint(GdiCanvas& canvas) override;
    void MouseMove() override;
    int MouseDown() override;
    int MouseUp() override;
    int RightDown() override;
    int Wheel(int step) override;
    int Key(int key) override;

    // Screen position and depth of a point given as raw offsets from the
    // shown minimums.
    void Project(double& sx, double& sy, double& depth, double x, double v, double y) const;
    // Shows the preset button of the angles pressed.
    void SyncViewPresetButtons();

private:
    struct Surface;
    void paintAxisCaption(GdiCanvas& canvas, double x, double y, const CAxe& axis);
    void paintLegend(GdiCanvas& canvas, const Surface& surface);
};
