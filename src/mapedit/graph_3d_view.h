#pragma once

#include "mapedit/graph_view.h"
#include "mapedit/surface_shading.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <string>

using Basis3 = std::array<std::array<double, 3>, 3>;
// The unit vectors.
Basis3 ResetBasis();
// Turns all three vectors about axis 0, 1 or 2 by the angle in radians.
void RotateBasis(int axis, Basis3& basis, double angle);

// Angles are kept in -35..36 steps of 5 degrees.
int WrapAngle(int angle);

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
    struct LivePoint;
    struct Frame;
    struct CellCorner;
    struct ScreenPoint {
        double X = 0;
        double Y = 0;
        double Depth = 0;
    };

    void buildSurface(Surface& s) const;
    void fillSurfaceValues(Surface& s, bool swapped) const;
    LivePoint findLivePoint() const;
    void paintScene(GdiCanvas& canvas, const Surface& s);
    QRect keptArea() const;
    std::string sceneKey(GdiCanvas& canvas, const Surface& s) const;
    QFont labelFont() const;
    Frame paintAxesBehind(GdiCanvas& canvas);
    void paintAxesInFront(GdiCanvas& canvas, const Frame& f);
    void paintAxis(GdiCanvas& canvas, const Frame& f, const ScreenPoint& end, const CAxe& axis);
    void paintAxisLine(GdiCanvas& canvas, const Frame& f, const ScreenPoint& end);
    void paintAxisCaption(GdiCanvas& canvas, double x, double y, const CAxe& axis);
    void paintCells(GdiCanvas& canvas, const Surface& s, const Frame& f);
    void paintCell(GdiCanvas& canvas, const TextMeasure& metrics, const Surface& s, int i, int j);
    double colourIndex(const Surface& s, double v) const;
    TColor gridLineColour(int flag1, int flag2) const;
    std::string valueText(const Surface& s, int i, int j) const;
    void paintCornerLabel(GdiCanvas& canvas, const TextMeasure& metrics, const Surface& s,
                          const CellCorner& c);
    void paintLivePoint(GdiCanvas& canvas, const Surface& s, const LivePoint& live);
    void paintLiveMarker(GdiCanvas& canvas, const TextMeasure& metrics, TColor colour, int x, int y,
                         const std::string& label);
    bool isLabelledPoint(const Surface& s, const LivePoint& live, int i, int j) const;
    bool isLocalExtreme(const Surface& s, int i, int j) const;
    // The legend's bands: x from Left to Right, y from Bottom up by Height.
    struct LegendBox {
        int Left;
        int Right;
        int Bottom;
        int Height;
    };
    LegendBox legendBox() const;
    void paintLegend(GdiCanvas& canvas, const Surface& surface);
    void paintLiveArrow(GdiCanvas& canvas, const Surface& s, const LivePoint& live);
    void paintAngleText(GdiCanvas& canvas);
};
