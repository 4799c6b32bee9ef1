#pragma once

#include "mapedit/map_grid.h"

#include <array>

// A screen rectangle whose right and bottom edges belong to it, so that two
// neighbours share the pixels of their common edge.
struct HitRect {
    static constexpr int EMPTY = 65535; // on all four sides: never hit inside a control

    int Left = EMPTY;
    int Top = EMPTY;
    int Right = EMPTY;
    int Bottom = EMPTY;

    bool Contains(int x, int y) const { return Left <= x && x <= Right && Top <= y && y <= Bottom; }
};

// The screen rectangles of the clickable items of one view (column and row
// headers, the two strips and the cells) and which item lies under a pixel.
// The view clears it and fills it whenever its layout changes; groups take
// part in hit tests only while enabled.
class HitAreaTable {
public:
    HitAreaTable() { Clear(); }

    // Counts and enable flags to 0, every rectangle empty; the size and the
    // last hit stay.
    void Clear();

    // Every enabled group that contains the point, as SEL_ bits. A cell hit
    // sets HitColumn and HitRow, a column header or strip hit HitColumn, a
    // row header or strip hit HitRow. On a vertical edge shared by two cells
    // the right-hand one is reported, on a horizontal edge the upper one;
    // headers and strips report their lowest index.
    int HitTestAll(int x, int y);

    // The first item under the point, lowest index first, trying the cells,
    // then the column headers, then the row headers (not the strips): a cell
    // gives SEL_CELLS with (column, row), a column header SEL_COLUMNS with
    // (column, -1), a row header SEL_ROWS with (-1, row), nothing 0 with
    // (-2, -2).
    int HitTest(int x, int y, int& column, int& row) const;

    // Columns and Rows cut to the grid.
    int UsedColumns() const;
    int UsedRows() const;

    int Width = 0; // band end points stay inside 0..Width-1, 0..Height-1
    int Height = 0;
    int Columns = 0;
    int Rows = 0;
    int ColumnHeadersOn = 0;
    int RowHeadersOn = 0;
    int ColumnStripOn = 0;
    int RowStripOn = 0;
    int CellsOn = 0;
    int HitColumn = -2;
    int HitRow = -2;
    std::array<HitRect, GRID_COLUMNS> ColumnHeaderRect;
    std::array<HitRect, GRID_ROWS> RowHeaderRect;
    std::array<HitRect, GRID_COLUMNS> ColumnStripRect;
    std::array<HitRect, GRID_ROWS> RowStripRect;
    std::array<HitRect, GRID_CELLS> CellRect; // cell (c, r) at GridIndex(c, r)
};
