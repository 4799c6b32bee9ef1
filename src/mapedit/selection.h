#pragma once

#include "mapedit/hit_area_table.h"
#include "mapedit/map_grid.h"
#include "mapedit/selection_kinds.h"

#include <array>
#include <cstdint>
#include <span>

// Flag bits of one column, row or cell; an item with any bit counts as selected.
constexpr std::uint16_t SEL_ITEM_SELECTED = 1; // part of the committed selection
constexpr std::uint16_t SEL_ITEM_BAND = 2;     // under the band being dragged
constexpr std::uint16_t SEL_ITEM_CORNER = 4;   // a corner of the selection rectangle

// The selection of one sheet: cells, columns (X break points) or rows
// (Y break points), and the rubber band that adds to it. A band runs from
// a fixed anchor pixel to a moving end pixel; every item whose rectangle in
// the given HitAreaTable touches the band is marked, and when the band ends
// the marks join the selection. Items beyond the table's column and row
// counts are never marked.
//
// Column -1 stands for the row headers, row -1 for the column headers and
// -2 for none.
class TSel {
public:
    TSel() = default;

    // Empties the selection. The press item, the corner item and the
    // rectangle stay for the next band or selection to set.
    void Clear();

    // Starts a band of the kind of the area under (x, y). Without
    // modifiers it replaces the selection; with Ctrl it adds to a selection
    // of the same kind; with Shift it also restarts from the previous
    // anchor. Shift and Ctrl together count as neither. A band of another
    // kind than the selection starts afresh.
    void BeginBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl);
    // The same with a cell band whatever lies under (x, y) (the graphs).
    void BeginCellBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl);

    // Moves the band end to (x, y), kept inside the table's area, and marks
    // what the band touches; 1 when a mark changed. Without force nothing
    // happens while the end stays where it is.
    int Extend(const HitAreaTable& table, int x, int y, int force);

    // Count and bounding box of the band marks within the table's counts.
    void UpdateBounds(const HitAreaTable& table);

    // Ends the band: its marks join the selection, which is counted and
    // checked for one solid rectangle of at least 3 columns or 3 rows.
    void Analyse(const HitAreaTable& table);

    // Selects exactly one column (row -1), row (column -1) or cell.
    void SelectItem(const HitAreaTable& table, int column, int row);
    // Selects from the press item to the given item; the press item stays,
    // so repeated calls move only the corner.
    void SelectRangeTo(const HitAreaTable& table, int column, int row);

    // The flags of a cell, of a column (row -1) or of a row (column -1);
    // 0 outside the grid.
    int GetFlags(int column, int row) const;

    // The MARK_ bits (corner_marks.h) to draw on an item of the selection
    // rectangle. On a collapsed axis the rectangle's corners meet on its
    // single item.
    int CornerMarks(int column, int row, int xCollapsed, int yCollapsed) const;

    int BandKind = 0; // kind bits of the band, plus a drag bit; 0 when there is no band
    int Mode = 0;     // kind of the committed selection: 0, SEL_CELLS, SEL_COLUMNS or SEL_ROWS
    std::array<std::uint16_t, GRID_COLUMNS> ColumnFlags{};
    std::array<std::uint16_t, GRID_ROWS> RowFlags{};
    std::array<std::uint16_t, GRID_CELLS> CellFlags{}; // cell (c, r) at GridIndex(c, r)
    int IsRectangle = 0;
    // The rectangle: first and last column and row; -1 in the dimension a
    // column or row selection lacks.
    int RectLeft = -1;
    int RectRight = -1;
    int RectTop = -1;
    int RectBottom = -1;
    int AnchorX = -1; // band anchor in pixels; -1 when none
    int AnchorY = -1;
    int BandEndX = -1;
    int BandEndY = -1;
    // Bounding box of the band marks; -2 when none, -1 in the dimension a
    // column or row band lacks. Its top-left item is the table's cursor.
    int MinColumn = -2;
    int MinRow = -2;
    int MaxColumn = -2;
    int MaxRow = -2;
    int PressColumn = -2; // item under the band's start, or of the last SelectItem
    int PressRow = -2;
    int CornerColumn = -2; // the moving corner of a keyboard range
    int CornerRow = -2;
    int Count = 0; // selected items

private:
    void startBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl, int fixedKind);
    void analyseCells(const HitAreaTable& table);
    void analyseRun(std::span<std::uint16_t> flags, int used, bool columns);
};
