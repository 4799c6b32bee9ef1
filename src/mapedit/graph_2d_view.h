#pragma once

#include "mapedit/graph_view.h"

#include <QPoint>
#include <string>

// HoverItem values of the 2D graph besides the points (curve * 50 + index).
constexpr int HOVER_BASE_ADVANCE = -1;
constexpr int HOVER_LIMITER = -2;
constexpr int HOVER_START_LIMITER = -3;

// The 2D graph: the sheet as one curve or a family of stacked curves over
// the horizontal axis. Points, the Base advance level and the rpm lines are
// dragged with the mouse; a band selects points; the wheel steps values.
class Graph2DView : public GraphView {
public:
    using GraphView::GraphView;

    void Layout() override;
    void Paint(GdiCanvas& canvas) override;
    void MouseMove() override;
    int MouseDown() override;
    int MouseUp() override;
    int RightDown() override;
    int Wheel(int step) override;
    bool LiveMarks(QRegion& area) override;
    void PaintLiveMarks(GdiCanvas& canvas) override;

    // Cell index of point p of curve c.
    int CellIndex(int point, int curve) const;
    void StatusText();

private:
    void placePoints();
    bool livePoint(int& point, int& curve) const;
    int firstPoint() const;
    QPoint pointAt(int point, int curve) const;
    // While an interpolation corner is hot, the selected points stand
    // where the interpolation would put them.
    bool previewShown() const;
    QPoint shownAt(int point, int curve, bool preview) const;
    void placeCompanions();
    double lift(int curve) const;
    int rpmLineX(std::int32_t rpm) const;
    void paintBackground(GdiCanvas& canvas, double activeLift);
    void paintGrid(GdiCanvas& canvas, double activeLift);
    void paintValueLabels(GdiCanvas& canvas, double activeLift);
    void paintCurve(GdiCanvas& canvas, const std::int32_t* xs, const std::int32_t* ys, int count,
                    int curve, TColor colour, bool selectionColours);
    void paintPoints(GdiCanvas& canvas, bool preview);
    void paintHoverMarks(GdiCanvas& canvas);
    bool pointMoves(int point, int curve, int dragPoint, int dragCurve) const;
    void dragPoint(int rx, int ry);
    void hover();
    // Makes item the hover item, a point's curve the active one, and says so.
    void setHoverItem(int item);
    void snapCursor(double h, double z, int curve, bool moveX, bool moveY);
};
