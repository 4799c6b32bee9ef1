/*
 * Scrolls the current sheet's table, by a relative amount or just far enough to bring one cell
 * into view. Both entry points work out a wished first column and row and pass them to showFrom,
 * which clamps them and returns early when nothing changes. On a change it stores them in the
 * axes, lays the table out again and commits the cell edit.
 */
#include "mapedit/tab.h"

#include <algorithm>

namespace {

int clampFirst(int first, int itemCount, int visible)
{
    // The max comes last, so a table with fewer items than places starts at 0; 20 items with 8
    // visible stop at 12.
    return std::max(std::min(first, itemCount - visible), 0);
}

// The first item that shows `index` with as little scrolling as possible.
int firstShowing(int index, int first, int visible, const CAxe& axis)
{
    if (axis.Collapsed != 0) {
        return first;
    }
    if (index >= 0 && index < first) {
        first = index;
    }
    if (index >= first + visible) {
        first = index - visible + 1;
    }
    return first;
}

} // namespace

void TTab::ScrollBy(int columns, int rows)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    showFrom(x.FirstVisible + (x.Collapsed != 0 ? 0 : columns),
             y.FirstVisible + (y.Collapsed != 0 ? 0 : rows));
}

void TTab::EnsureCellVisible(int column, int row)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    showFrom(firstShowing(column, x.FirstVisible, VisibleColumns, x),
             firstShowing(row, y.FirstVisible, VisibleRows, y));
}

void TTab::showFrom(int firstColumn, int firstRow)
{
    CAxe& x = CurrentSheet->AxisX;
    CAxe& y = CurrentSheet->AxisY;
    firstColumn = clampFirst(firstColumn, x.ItemCount, VisibleColumns);
    firstRow = clampFirst(firstRow, y.ItemCount, VisibleRows);
    if (firstColumn == x.FirstVisible && firstRow == y.FirstVisible) {
        return;
    }
    x.FirstVisible = firstColumn;
    y.FirstVisible = firstRow;
    HScroll.Position = firstColumn;
    VScroll.Position = firstRow;
    LayoutTable();
    HoverValid = 0;
    CommitCellEdit();
    RepaintRequest |= REPAINT_REDRAW;
}
