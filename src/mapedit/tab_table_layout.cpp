/*
 * Computes where the parts of the table lie on screen. LayoutTable first settles how many columns
 * and rows are shown, then clamps the scroll positions, places both scroll bars and runs
 * BuildCellRects, which writes the hit rectangles of headers, strips and cells. AllAreas gets
 * items scrolled out of view as well, VisibleAreas just those shown. BuildCellRects relies on the
 * visible counts, FirstVisible and KeptIndex, so a change to any of them needs LayoutTable again.
 */
#include "mapedit/tab.h"

#include <algorithm>

namespace {

constexpr int SCROLL_BAR_THICKNESS = 15;

int toPixel(double value)
{
    return static_cast<int>(value);
}

// Pixel span of item k (counted from the first shown) along one axis.
struct Span {
    int from;
    int to;
};

Span spanOf(int origin, float size, int k)
{
    // Both ends are computed from the origin, not from the previous span, so fractions do not add
    // up over many items. Origin 50, size 20.5 and k 3 give 111.5 to 132, hence pixels 111 to 132,
    // and item 4 starts at 132.
    const double start = origin + static_cast<double>(k) * size;
    return {toPixel(start), toPixel(start + size)};
}

} // namespace

void TTab::LayoutTable()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    CAxe& x = CurrentSheet->AxisX;
    CAxe& y = CurrentSheet->AxisY;
    VisibleColumns = x.Collapsed != 0 ? 1 : std::min(MaxVisibleColumns, x.ItemCount);
    VisibleRows = y.Collapsed != 0 ? 1 : std::min(MaxVisibleRows, y.ItemCount);
    x.KeptIndex = x.ResolveKeptIndex();
    y.KeptIndex = y.ResolveKeptIndex();
    // The inner max keeps the upper bound at 0 or more, as std::clamp needs. After a shrink to 16
    // items with 10 visible, a first item of 9 becomes 6.
    x.FirstVisible = std::clamp(x.FirstVisible, 0, std::max(x.ItemCount - VisibleColumns, 0));
    y.FirstVisible = std::clamp(y.FirstVisible, 0, std::max(y.ItemCount - VisibleRows, 0));

    const int cellsRight = toPixel(CellLeft + VisibleColumns * static_cast<double>(CellWidth));
    const int cellsBottom = toPixel(CellTop + VisibleRows * static_cast<double>(CellHeight));

    HScroll.Horizontal = 1;
    // A collapsed axis shows its one kept item: nothing to scroll.
    HScroll.Shown =
        x.Collapsed == 0 && VisibleColumns == MaxVisibleColumns && VisibleColumns < x.ItemCount ? 1
                                                                                                : 0;
    const int hTop = toPixel(CellTop + VisibleRows * static_cast<double>(CellHeight) + 1);
    HScroll.Rect = {CellLeft, hTop, cellsRight, hTop + SCROLL_BAR_THICKNESS};
    HScroll.Total = x.ItemCount;
    // The bar is shown only when VisibleColumns equals this page, so its last position, Total -
    // Page, matches the clamp on FirstVisible above: 16 - 10 = 6.
    HScroll.Page = MaxVisibleColumns;
    HScroll.Position = x.FirstVisible;

    VScroll.Horizontal = 0;
    VScroll.Shown =
        y.Collapsed == 0 && VisibleRows == MaxVisibleRows && VisibleRows < y.ItemCount ? 1 : 0;
    const int vLeft = toPixel(CellLeft + VisibleColumns * static_cast<double>(CellWidth) + 1);
    VScroll.Rect = {vLeft, CellTop, vLeft + SCROLL_BAR_THICKNESS, cellsBottom};
    VScroll.Total = y.ItemCount;
    VScroll.Page = MaxVisibleRows;
    VScroll.Position = y.FirstVisible;

    BuildCellRects();
    SetViewMode(0);
}

void TTab::BuildCellRects()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    for (HitAreaTable* table : {&VisibleAreas, &AllAreas}) {
        table->Clear();
        table->Width = width();
        table->Height = height();
        table->Columns = x.ItemCount;
        table->Rows = y.ItemCount;
        table->ColumnHeadersOn = table->RowHeadersOn = table->ColumnStripOn = table->RowStripOn =
            table->CellsOn = 1;
    }
    const int columns = std::min(x.ItemCount, GRID_COLUMNS);
    const int rows = std::min(y.ItemCount, GRID_ROWS);
    // A collapsed axis shows only its kept item, at the origin of the cells.
    const auto columnShown = [&](int c) {
        return x.Collapsed != 0 ? c == x.KeptIndex
                                : c >= x.FirstVisible && c < x.FirstVisible + VisibleColumns;
    };
    const auto rowShown = [&](int r) {
        return y.Collapsed != 0 ? r == y.KeptIndex
                                : r >= y.FirstVisible && r < y.FirstVisible + VisibleRows;
    };
    const auto columnSpan = [&](int c) {
        // The kept item takes place 0 whatever its index is, since it is the one column shown.
        return spanOf(CellLeft, CellWidth, x.Collapsed != 0 ? 0 : c - x.FirstVisible);
    };
    const auto rowSpan = [&](int r) {
        return spanOf(CellTop, CellHeight, y.Collapsed != 0 ? 0 : r - y.FirstVisible);
    };
    // Items out of view are entered in AllAreas alone; in VisibleAreas they keep what Clear left.
    const auto put = [&](auto member, int index, HitRect rect, bool shown) {
        (AllAreas.*member)[index] = rect;
        if (shown) {
            (VisibleAreas.*member)[index] = rect;
        }
    };

    for (int c = 0; c < columns; ++c) {
        // The place is negative for items before the first visible one, which puts their
        // rectangles left of the cells: first 4 and column 1 give -3.
        const Span span = spanOf(CellLeft, CellWidth, c - x.FirstVisible);
        const bool shown = c >= x.FirstVisible && c < x.FirstVisible + VisibleColumns;
        if (x.Collapsed == 0) {
            put(&HitAreaTable::ColumnHeaderRect, c,
                {span.from, TableTop, span.to, TableTop + ColumnHeaderHeight}, shown);
        }
        put(&HitAreaTable::ColumnStripRect, c,
            {span.from, TableTop + ColumnHeaderHeight, span.to, CellTop}, shown);
    }
    for (int r = 0; r < rows; ++r) {
        const Span span = spanOf(CellTop, CellHeight, r - y.FirstVisible);
        const bool shown = r >= y.FirstVisible && r < y.FirstVisible + VisibleRows;
        if (y.Collapsed == 0) {
            put(&HitAreaTable::RowHeaderRect, r,
                {TableLeft, span.from, TableLeft + RowHeaderWidth, span.to}, shown);
        }
        put(&HitAreaTable::RowStripRect, r,
            {TableLeft + RowHeaderWidth, span.from, CellLeft, span.to}, shown);
    }
    for (int c = 0; c < columns; ++c) {
        // Hidden items of a collapsed axis get a cell rectangle in neither table.
        if (x.Collapsed != 0 && c != x.KeptIndex) {
            continue;
        }
        const Span across = columnSpan(c);
        for (int r = 0; r < rows; ++r) {
            if (y.Collapsed != 0 && r != y.KeptIndex) {
                continue;
            }
            const Span down = rowSpan(r);
            put(&HitAreaTable::CellRect, GridIndex(c, r),
                {across.from, down.from, across.to, down.to}, columnShown(c) && rowShown(r));
        }
    }
}
