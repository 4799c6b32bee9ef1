/*
 * Routes layout, painting and input for the graph area to the one graph view that the View bits
 * select. Each call builds a fresh view over this tab and drops it on return, so whatever must
 * outlast the call, such as a running drag, lives in the tab's Graph and in the sheet's Selection.
 * Without a view, painting and moves do nothing, while presses, releases, wheel and keys answer 0,
 * which lets the caller try something else.
 */
#include "mapedit/cell_grid_view.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/graph_2d_view.h"
#include "mapedit/graph_3d_view.h"
#include "mapedit/tab.h"

// The graph view in View: the on/off grid wins over the 3D graph, which
// wins over the 2D graph; none without a current sheet.
std::unique_ptr<GraphView> TTab::graphView()
{
    if (CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return nullptr;
    }
    if ((View & TAB_VIEW_GRID) != 0) {
        return std::make_unique<CellGridView>(*this);
    }
    if ((View & TAB_VIEW_3D) != 0) {
        return std::make_unique<Graph3DView>(*this);
    }
    if ((View & TAB_VIEW_2D) != 0) {
        return std::make_unique<Graph2DView>(*this);
    }
    return nullptr;
}

bool TTab::graphBusy() const
{
    return CurrentSheet != nullptr &&
           (Graph.Dragging != 0 || (CurrentSheet->Selection.BandKind & SEL_GRAPH_DRAG) != 0);
}

void TTab::layoutGraph()
{
    if (const auto view = graphView()) {
        view->Layout();
    }
}

void TTab::paintGraph(GdiCanvas& canvas)
{
    if (const auto view = graphView()) {
        view->Paint(canvas);
    }
}

bool TTab::liveMarks(QRegion& area)
{
    area = QRegion();
    if (CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return true; // nothing of a sheet is drawn
    }
    if ((View & TAB_VIEW_TABLE) != 0) {
        // The rings of the table go in first and the view then gets the same region, so a tab
        // showing table and graph reports both through one area.
        for (const QRect& box : liveRingBoxes()) {
            area += RingReach(box.x(), box.y(), box.width(), box.height());
        }
    }
    if ((View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) == 0) {
        return true;
    }
    const auto view = graphView();
    return view != nullptr && view->LiveMarks(area);
}

void TTab::paintLiveMarks(GdiCanvas& canvas)
{
    if (CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return;
    }
    if ((View & TAB_VIEW_TABLE) != 0) {
        paintLivePoint(canvas);
    }
    if ((View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0) {
        if (const auto view = graphView()) {
            view->PaintLiveMarks(canvas);
        }
    }
}

void TTab::mouseMoveGraph()
{
    if (const auto view = graphView()) {
        view->MouseMove();
    }
}

int TTab::leftDownGraph()
{
    const auto view = graphView();
    // A running drag or band keeps the buttons even when the mouse has left the graph, so it can
    // still be ended there.
    return view != nullptr && (graphBusy() || OverGraph != 0) ? view->MouseDown() : 0;
}

int TTab::leftUpGraph()
{
    const auto view = graphView();
    return view != nullptr && (graphBusy() || OverGraph != 0) ? view->MouseUp() : 0;
}

int TTab::rightDownGraph()
{
    const auto view = graphView();
    return view != nullptr && (graphBusy() || OverGraph != 0) ? view->RightDown() : 0;
}

int TTab::wheelGraph(int step)
{
    const auto view = graphView();
    // Unlike the buttons, the wheel needs the mouse over the graph even during a drag; the 0 lets
    // WheelTurned scroll the table.
    return view != nullptr && OverGraph != 0 ? view->Wheel(step) : 0;
}

int TTab::keyGraph(int key)
{
    const auto view = graphView();
    return view != nullptr ? view->Key(key) : 0;
}

void TTab::warpMouse(QPoint at)
{
    // SetMousePos recognises the echo of the warp by these exact coordinates, so they must be
    // stored before the echo comes.
    MouseX = at.x();
    MouseY = at.y();
    IgnoreNextMove = 1;
}

void TTab::stepItemAt(int column, int row, int n)
{
    const int savedColumn = HoverColumn;
    const int savedRow = HoverRow;
    const int savedValid = HoverValid;
    // The given cell poses as the hover cell while ApplyStep runs; the real hover is put back
    // afterwards.
    HoverColumn = column;
    HoverRow = row;
    HoverValid = 1;
    ApplyStep(n);
    HoverColumn = savedColumn;
    HoverRow = savedRow;
    HoverValid = savedValid;
}

TTab::TableGeometry TTab::tableGeometry() const
{
    // Values go to the fields of TableGeometry by position, so both orders must change together.
    return {TableLeft, TableTop,  RowHeaderWidth, ColumnHeaderHeight, CellLeft,
            CellTop,   CellWidth, CellHeight,     MaxVisibleRows};
}
