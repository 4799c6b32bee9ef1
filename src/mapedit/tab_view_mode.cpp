/*
 * Turns a view request into the view the tab shows, and works out the margins its graph is drawn
 * within. The request is reduced to one view bit, moved on to a view the options permit, and kept
 * in RequestedView; View starts as a copy and may gain a second bit for a graph drawn along with
 * the table. The same pass points Graph at the current sheet's axes and selection.
 */
#include "mapedit/tab.h"

#include <algorithm>

namespace {

constexpr int TABLE_TO_GRAPH_GAP = 5;
constexpr int SCROLL_BAR_THICKNESS = 15;
// A graph is added beside or below the table when each column or row
// would get more room than this.
constexpr double ROOM_FOR_GRAPH = 100;

// The request's highest view bit among table, 2D and 3D, or keep.
std::uint32_t requestedView(std::uint32_t request, std::uint32_t kept)
{
    // Later bits in the list win, so a request holding both table and 3D gives 3D.
    std::uint32_t view = kept;
    for (std::uint32_t bit : {TAB_VIEW_TABLE, TAB_VIEW_2D, TAB_VIEW_3D}) {
        if ((request & bit) != 0) {
            view = bit;
        }
    }
    return view;
}

} // namespace

// Falls through the allowed views: table, 2D, 3D, then back to the first
// allowed one; 0 when none is.
std::uint32_t AllowedView(std::uint32_t view, std::uint32_t options)
{
    if ((options & TAB_OPT_CELL_GRID) != 0) {
        return TAB_VIEW_TABLE; // the grid's lines hang from the table's headers
    }
    // The order of these tests matters, as each may hand its result to the next. With only
    // TAB_OPT_2D set, a 3D request becomes TAB_VIEW_GRID, used here as a marker for having run
    // past 3D, and then wraps round to 2D.
    if (view == TAB_VIEW_TABLE && (options & TAB_OPT_TABLE) == 0) {
        view = TAB_VIEW_2D;
    }
    if (view == TAB_VIEW_2D && (options & TAB_OPT_2D) == 0) {
        view = TAB_VIEW_3D;
    }
    if (view == TAB_VIEW_3D && (options & TAB_OPT_3D) == 0) {
        view = TAB_VIEW_GRID;
    }
    if (view == TAB_VIEW_GRID) {
        if ((options & TAB_OPT_TABLE) != 0) {
            view = TAB_VIEW_TABLE;
        } else if ((options & TAB_OPT_2D) != 0) {
            view = TAB_VIEW_2D;
        } else {
            view = 0;
        }
    }
    return view;
}

// A cell grid counts as one view because AllowedView then answers table to every request.
int SelectableViewCount(std::uint32_t options)
{
    if ((options & TAB_OPT_CELL_GRID) != 0) {
        return 1;
    }
    int views = 0;
    for (std::uint32_t option : {TAB_OPT_TABLE, TAB_OPT_2D, TAB_OPT_3D}) {
        views += (options & option) != 0 ? 1 : 0;
    }
    return views;
}

void TTab::SetViewMode(std::uint32_t request)
{
    // The kept view passes through AllowedView again, so changed Options take effect even when
    // request is 0.
    RequestedView = AllowedView(requestedView(request, RequestedView), Options);
    View = RequestedView;
    // Set before View gains extra bits, so a table with a graph beside it presses only the table
    // button.
    Buttons[TAB_CMD_VIEW_TABLE].Down = (View & TAB_VIEW_TABLE) != 0 ? 1 : 0;
    Buttons[TAB_CMD_VIEW_2D].Down = (View & TAB_VIEW_2D) != 0 ? 1 : 0;
    Buttons[TAB_CMD_VIEW_3D].Down = (View & TAB_VIEW_3D) != 0 ? 1 : 0;
    if (request != 0) {
        RepaintRequest |= REPAINT_LAYOUT;
    }
    if (CurrentSheet == nullptr) {
        return;
    }
    CSheet& sheet = *CurrentSheet;
    const bool swap = (sheet.Flags & SHEET_SWAP_XY) != 0;
    // These are addresses inside the sheet, so they must be set again when CurrentSheet or its
    // SHEET_SWAP_XY flag changes.
    Graph.GraphAxisX = swap ? &sheet.AxisY : &sheet.AxisX;
    Graph.GraphAxisY = swap ? &sheet.AxisX : &sheet.AxisY;
    Graph.GraphAxisZ = &sheet.AxisZ;
    Graph.SheetSelection = &sheet.Selection;

    const auto setMargins = [this](int left, int right, int top, int bottom) {
        Graph.MarginLeft = left;
        Graph.MarginRight = right;
        Graph.MarginTop = top;
        Graph.MarginBottom = bottom;
    };
    bool presetsShown = false;
    if ((Options & TAB_OPT_CELL_GRID) != 0) {
        setMargins(static_cast<int>(CellLeft - CellWidth / 2), 0,
                   static_cast<int>(CellTop - CellHeight / 2), 0);
        View |= TAB_VIEW_GRID;
    } else if (View == TAB_VIEW_TABLE) {
        const CAxe& x = sheet.AxisX;
        const CAxe& y = sheet.AxisY;
        // A collapsed axis takes one column or row, and an empty one counts as one too, which
        // keeps the divisions below off zero.
        const int columns = x.Collapsed != 0 ? 1 : std::max(x.ItemCount, 1);
        const int rows = y.Collapsed != 0 ? 1 : std::max(y.ItemCount, 1);
        int right = static_cast<int>(CellLeft + CellWidth * columns + TABLE_TO_GRAPH_GAP);
        if (y.Collapsed == 0 && MaxVisibleRows < y.ItemCount) {
            right += SCROLL_BAR_THICKNESS;
        }
        int bottom = static_cast<int>(CellTop + CellHeight * rows + TABLE_TO_GRAPH_GAP);
        if (x.Collapsed == 0 && MaxVisibleColumns < x.ItemCount) {
            bottom += SCROLL_BAR_THICKNESS;
        }
        // Either room is negative when the table overflows the tab; both tests then fail and the
        // table stands alone.
        const double roomBeside = width() - right - EdgeMarginRight;
        const double roomBelow = height() - bottom - EdgeMarginBottom;
        const double perColumn = roomBeside / columns;
        // Rows count two thirds each, in floating point: a one-row sheet
        // would otherwise divide by zero.
        const double perRow = roomBelow / (rows * 2.0 / 3.0);
        // Below is tried first and wins when both fit. Six rows count as 4, so 450 pixels below
        // give 112.5 each and the graph goes there.
        if (perRow > ROOM_FOR_GRAPH) {
            setMargins(EdgeMarginLeft, EdgeMarginRight, bottom, EdgeMarginBottom);
            View |= TAB_VIEW_2D;
        } else if (perColumn > ROOM_FOR_GRAPH) {
            setMargins(right, EdgeMarginRight, EdgeMarginTop, EdgeMarginBottom);
            View |= TAB_VIEW_2D;
        }
    } else if (View == TAB_VIEW_2D) {
        setMargins(EdgeMarginLeft, EdgeMarginRight, EdgeMarginTop, EdgeMarginBottom);
    } else if (View == TAB_VIEW_3D) {
        setMargins(EdgeMarginLeft, EdgeMarginRight, EdgeMarginTop, EdgeMarginBottom);
        presetsShown = true;
        // One offset, taken before the loop moves the first button, shifts all three and keeps
        // their spacing. Once they are in place it is 0, so repeated calls don't make them drift.
        const int dx = EdgeMarginLeft - Buttons[TAB_CMD_VIEW_TOP].Rect.Left;
        const int dy = EdgeMarginTop - Buttons[TAB_CMD_VIEW_TOP].Rect.Top;
        for (int index : {TAB_CMD_VIEW_TOP, TAB_CMD_VIEW_ISO1, TAB_CMD_VIEW_ISO2}) {
            PixelBox& box = Buttons[index].Rect;
            box = {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
        }
    }
    for (int index : {TAB_CMD_VIEW_TOP, TAB_CMD_VIEW_ISO1, TAB_CMD_VIEW_ISO2}) {
        Buttons[index].State = presetsShown ? BUTTON_ALL_VIEWS : 0;
    }
}
