#include "mapedit/graph_view.h"

#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/value_format.h"
#include "platform/cursor_warp.h"

#include <string_view>

namespace {

constexpr std::string_view RPM_CAPTION = "RPM";

} // namespace

GraphView::GraphView(TTab& tab) : tab_(tab), g_(tab.Graph), sheet_(*tab.CurrentSheet) {}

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
    const QPoint global = tab_.mapToGlobal(QPoint(tab_.MouseX, tab_.MouseY));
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
    ForEachStep(axis.ShownMin, axis.ShownMax, labelStep / scale, [&](double v) {
        const int x = Nearest((v - axis.ShownMin) * g_.ScaleH) + g_.PlotLeft;
        std::string text;
        if (axis.ValueAxis != 0) {
            text = FormatTickLabel(labelStep, v * scale);
        } else {
            const int index = Nearest(v);
            if (index < 0 || index >= static_cast<int>(axis.Values.size())) {
                return;
            }
            text = FormatValue(axis.Values[index], scale, axis.Unit, axis.ShowUnit);
        }
        const int width = metrics->textWidth(text);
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
           g_.HorizontalAxis->Caption == RPM_CAPTION;
}

int GraphView::axisFlag(const CAxe* axis) const
{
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
    tab_.RepaintRequest |= REPAINT_REDRAW;
}
