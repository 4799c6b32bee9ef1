/*
 * Shared base of the graph views: turns pointer positions, axis ranges and the running edit state
 * into drawing and repaint requests. Nothing is cached here: the methods read the plot rectangle
 * and scales from the tab's graph and the band from the sheet's selection at each call, so layout
 * must have filled these in first. A band begun in beginBand carries a flag in the selection that
 * bandRuns tests, paintBand draws by and closeOpenBlock ends.
 */
#include "mapedit/graph_view.h"

#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/value_format.h"
#include "platform/cursor_warp.h"

#include <algorithm>

// The sheet is bound here, so the tab must have a current one, and a later change of sheet is not
// followed.
GraphView::GraphView(TTab& tab) : tab_(tab), g_(tab.graph()), sheet_(*tab.currentSheet()) {}

int GraphView::top() const
{
    return g_.PlotBottom - g_.PlotHeight;
}

bool GraphView::bandRuns() const
{
    return (sheet_.Selection.BandKind & SEL_GRAPH_DRAG) != 0;
}

void GraphView::warpCursor()
{
    const QPoint global = tab_.mapToGlobal(tab_.mousePos());
    platform::cursorWarp().warpTo(global.x(), global.y());
}

std::unique_ptr<TextMeasure> GraphView::measure(const QFont& font) const
{
    return tab_.measure(font);
}

QFont GraphView::fontOfSize(int size) const
{
    return tab_.fontOfSize(size);
}

void GraphView::computeInterpolationPreview()
{
    tab_.computeInterpolationPreview();
}

void GraphView::drawHorizontalTickLabels(GdiCanvas& canvas, const CAxe& axis, TColor colour)
{
    const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
    const double labelStep = axis.ActiveTick.LabelStep;
    const double scale = UsableScale(axis.Scale);
    bool drawn = false;
    int lastRight = 0;
    // LabelStep is in displayed units while the axis runs in raw ones. With a step of 500 and a
    // scale of 0.25, labels come every 2000 raw units, and v * scale turns them back for the text.
    ForEachStep(axis.ShownMin, axis.ShownMax, labelStep / scale, [&](double v) {
        const int x = Nearest((v - axis.ShownMin) * g_.ScaleH) + g_.PlotLeft;
        std::string text;
        if (axis.ValueAxis != 0) {
            text = FormatTickLabel(labelStep, v * scale);
        } else {
            const int index = Nearest(v);
            // Leaves out this label only; the walk goes on with the next step.
            if (index < 0 || index >= static_cast<int>(axis.Values.size())) {
                return;
            }
            text = FormatValue(axis.Values[index], scale, axis.Unit, axis.ShowUnit);
        }
        const int width = metrics->textWidth(text);
        // lastRight moves only when a label is drawn, so a skipped one blocks nothing. After a
        // right edge of 120, a 30 wide label centred at 134 starts at 119 and is skipped; at 136
        // it starts at 121 and is drawn.
        if (!drawn || x - width / 2 > lastRight) {
            DrawTextAt(canvas, x - width / 2, g_.PlotBottom + 4, text, colour);
            lastRight = x + width / 2;
            drawn = true;
        }
    });
}

bool GraphView::showsRpmLine(std::uint32_t flag) const
{
    return (sheet_.Flags & flag) != 0 && g_.HorizontalAxis != nullptr &&
           g_.HorizontalAxis->IsRpmAxis();
}

int GraphView::axisFlag(const CAxe* axis) const
{
    // Compared by address: a copy of an axis, or null, gives 0.
    if (axis == &sheet_.AxisX) {
        return CHANGE_X;
    }
    if (axis == &sheet_.AxisY) {
        return CHANGE_Y;
    }
    return 0;
}

void GraphView::closeOpenBlock()
{
    const bool band = bandRuns();
    if (g_.Dragging == 0 && !band) {
        return;
    }
    g_.Dragging = 0;
    if (band) {
        sheet_.Selection.Clear();
    }
    tab_.ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    tab_.requestRepaint(REPAINT_REDRAW);
}

void GraphView::followRescale()
{
    if (tab_.mouseWarpPending()) {
        warpCursor();
        tab_.requestRepaint(REPAINT_LAYOUT);
    }
}

void GraphView::clampToPlot(int& x, int& y) const
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the plot has no size. PlotLeft 40 and width 100 give 41 to 139.
    x = std::clamp(x, g_.PlotLeft + 1, std::max(g_.PlotLeft + 1, g_.PlotLeft + g_.PlotWidth - 1));
    y = std::clamp(y, top() + 1, std::max(top() + 1, g_.PlotBottom - 1));
}

void GraphView::fillGraphArea(GdiCanvas& canvas)
{
    FillBox(canvas, g_.MarginLeft, g_.MarginTop, tab_.width() - g_.MarginRight - g_.MarginLeft,
            tab_.height() - g_.MarginBottom - g_.MarginTop, tab_.controlColour());
}

void GraphView::paintAxes(GdiCanvas& canvas)
{
    const int right = g_.PlotLeft + g_.PlotWidth;
    canvas.Pen = GdiPen{clBlack, 1, false};
    for (const int x : {g_.PlotLeft, g_.PlotLeft - 1}) {
        canvas.MoveTo(x, g_.PlotBottom);
        canvas.LineTo(x, top() - 1);
    }
    for (const int y : {g_.PlotBottom, g_.PlotBottom + 1}) {
        canvas.MoveTo(g_.PlotLeft, y);
        canvas.LineTo(right, y);
    }
}

void GraphView::paintBand(GdiCanvas& canvas)
{
    if (!bandRuns()) {
        return;
    }
    const TSel& s = sheet_.Selection;
    canvas.Pen = GdiPen{clRed, 1, false};
    canvas.Brush = GdiBrush{clWhite, true};
    // A band may be dragged in any direction, so the corners are sorted first.
    canvas.Rectangle(std::min(s.AnchorX, s.BandEndX), std::min(s.AnchorY, s.BandEndY),
                     std::max(s.AnchorX, s.BandEndX) + 1, std::max(s.AnchorY, s.BandEndY) + 1);
    canvas.Brush = GdiBrush{};
}

void GraphView::paintLiveRpmLine(GdiCanvas& canvas)
{
    QRect line;
    if (liveRpmLine(line)) {
        canvas.Pen = GdiPen{clLime, 1, false};
        canvas.MoveTo(line.left(), line.bottom());
        canvas.LineTo(line.left(), line.top());
    }
}

// From the plot's bottom up to its top, which the line leaves out.
bool GraphView::liveRpmLine(QRect& line) const
{
    const CAxe& h = *g_.HorizontalAxis;
    if ((sheet_.Flags & SHEET_LIVE) == 0 || !h.IsRpmAxis()) {
        return false;
    }
    const double live = tab_.liveRpm() / UsableScale(h.Scale);
    // Written as a negation so that NaN is rejected too.
    if (!(h.ShownMin <= live && live <= h.ShownMax)) {
        return false;
    }
    const int x = Trunc(g_.PlotLeft + (live - h.ShownMin) * g_.ScaleH);
    line = QRect(QPoint(x, top()), QPoint(x, g_.PlotBottom));
    return true;
}

void GraphView::beginBand()
{
    TSel& selection = sheet_.Selection;
    const QPoint mouse = tab_.mousePos();
    int x = mouse.x();
    int y = mouse.y();
    clampToPlot(x, y);
    selection.BeginCellBand(g_.HitAreas, x, y, tab_.shiftHeld(), tab_.ctrlHeld());
    // BandKind stays 0 when no band began, and adding the flag then would make bandRuns report
    // one.
    if (selection.BandKind != 0) {
        selection.BandKind |= SEL_GRAPH_DRAG;
    }
    tab_.MouseMoved();
    tab_.requestRepaint(REPAINT_REDRAW);
}
