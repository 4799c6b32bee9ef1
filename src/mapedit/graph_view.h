#pragma once

#include "common/colors.h"
#include "mapedit/int32_conversion.h"
#include "mapedit/tab_graph.h"
#include "mapedit/text_measure.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <cmath>
#include <cstdint>
#include <memory>

class CAxe;
class CSheet;
class GdiCanvas;
class TTab;

// Toward zero, held within int32 (NaN gives 0).
inline int Trunc(double value)
{
    return TruncateToInt32(value);
}

// The nearest integer, halves rounded up.
inline int Nearest(double value)
{
    return TruncateToInt32(std::floor(value + 0.5));
}

// a / b, or 0 when b is 0: the graph layouts divide by spans and sizes that
// a tiny control or an empty range can bring to 0.
inline double Ratio(double a, double b)
{
    return b != 0 ? a / b : 0;
}

// Calls draw(v) for v = from, from + step, ... while v <= to. Nothing for a
// step that is not positive, and never more than a screen's worth of steps.
template <typename Draw> void ForEachStep(double from, double to, double step, Draw draw)
{
    constexpr int MAX_STEPS = 4000;
    if (!(step > 0)) {
        return;
    }
    int steps = 0;
    for (double v = from; v <= to && steps < MAX_STEPS; v += step, ++steps) {
        draw(v);
    }
}

// One of the graph views of a map editor: the 2D curves, the 3D surface or
// the on/off cell grid. A view keeps nothing of its own; all its state lives
// in the editor and its TTabGraph, so a view object is made for each call.
class GraphView {
public:
    explicit GraphView(TTab& tab);
    virtual ~GraphView() = default;

    // Plot rectangle, scales and screen positions, after the graph ranges.
    virtual void Layout() = 0;
    virtual void Paint(GdiCanvas& canvas) = 0;
    virtual void MouseMove() = 0;
    // 1 when the press was taken.
    virtual int MouseDown() = 0;
    virtual int MouseUp() = 0;
    // 0: the popup menu follows.
    virtual int RightDown() = 0;
    // 1 when the notch was used.
    virtual int Wheel(int step) = 0;
    virtual int Key(int /*key*/) { return 0; }
    // Adds where the live point's marks lie to `area`; false when the view
    // cannot draw them again alone, over its kept picture.
    virtual bool LiveMarks(QRegion& /*area*/) { return false; }
    // Draws those marks over the finished picture, where a view tells them.
    virtual void PaintLiveMarks(GdiCanvas& /*canvas*/) {}

protected:
    int top() const;
    bool bandRuns() const;
    // Moves the mouse pointer to the editor's mouse position.
    void warpCursor();
    std::unique_ptr<TextMeasure> measure(const QFont& font) const;
    QFont fontOfSize(int size) const;
    // Fills the editor's work buffer with the interpolation that a press on
    // the selection's corner mark would give.
    void computeInterpolationPreview();
    // The horizontal tick labels under the plot, each where it does not
    // run into the previous one.
    void drawHorizontalTickLabels(GdiCanvas& canvas, const CAxe& axis, TColor colour);
    // True when the sheet has the flag and its horizontal axis is the rpm axis.
    bool showsRpmLine(std::uint32_t flag) const;
    // The sheet's axis flag (CHANGE_X, CHANGE_Y) of a graph axis.
    int axisFlag(const CAxe* axis) const;
    // Ends a drag or band the right button cut short: its edit block is closed.
    void closeOpenBlock();
    // Moves the pointer where a rescale warped the editor's mouse position,
    // and asks for the layout that goes with it.
    void followRescale();
    // Starts a graph band at the pointer (kept inside the plot), reruns the
    // mouse-move routing and asks for a redraw.
    void beginBand();
    // The pointer kept one pixel inside the plot, where a band may run.
    void clampToPlot(int& x, int& y) const;
    void fillGraphArea(GdiCanvas& canvas);
    // The axes along the left and bottom edges of the plot, two pixels wide.
    void paintAxes(GdiCanvas& canvas);
    // The live rpm as a green line over the plot, on a live sheet whose
    // horizontal axis is the rpm axis and when it lies in the shown range.
    void paintLiveRpmLine(GdiCanvas& canvas);
    // Where that line is drawn; false when it is not.
    bool liveRpmLine(QRect& line) const;
    // The red outline of a running graph band.
    void paintBand(GdiCanvas& canvas);

    TTab& tab_;
    TTabGraph& g_;
    CSheet& sheet_;
};
