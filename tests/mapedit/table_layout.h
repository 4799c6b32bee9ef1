#pragma once

#include "mapedit/hit_area_table.h"

// A table view's hit areas as the layout fills them: column headers on top,
// row headers on the left, a strip between each of them and the cells.
// Neighbouring rectangles share their edges.

constexpr int AREA_WIDTH = 400;
constexpr int AREA_HEIGHT = 300;
constexpr int CELL_LEFT = 50; // row headers 0..40, row strip 40..50
constexpr int CELL_TOP = 30;  // column headers 0..20, column strip 20..30
constexpr int CELL_WIDTH = 30;
constexpr int CELL_HEIGHT = 20;

struct Point {
    int x, y;
};

inline int cellLeft(int column)
{
    return CELL_LEFT + column * CELL_WIDTH;
}

inline int cellTop(int row)
{
    return CELL_TOP + row * CELL_HEIGHT;
}

inline Point cellPoint(int column, int row)
{
    return {cellLeft(column) + CELL_WIDTH / 2, cellTop(row) + CELL_HEIGHT / 2};
}

inline Point columnHeaderPoint(int column)
{
    return {cellLeft(column) + CELL_WIDTH / 2, 10};
}

inline Point columnStripPoint(int column)
{
    return {cellLeft(column) + CELL_WIDTH / 2, 25};
}

inline Point rowHeaderPoint(int row)
{
    return {20, cellTop(row) + CELL_HEIGHT / 2};
}

inline HitAreaTable tableLayout(int columns, int rows)
{
    HitAreaTable table;
    table.Width = AREA_WIDTH;
    table.Height = AREA_HEIGHT;
    table.Columns = columns;
    table.Rows = rows;
    table.ColumnHeadersOn = table.RowHeadersOn = table.ColumnStripOn = table.RowStripOn =
        table.CellsOn = 1;
    for (int c = 0; c < columns; ++c) {
        const int left = cellLeft(c), right = cellLeft(c + 1);
        table.ColumnHeaderRect[c] = {left, 0, right, 20};
        table.ColumnStripRect[c] = {left, 20, right, CELL_TOP};
        for (int r = 0; r < rows; ++r) {
            table.CellRect[GridIndex(c, r)] = {left, cellTop(r), right, cellTop(r + 1)};
        }
    }
    for (int r = 0; r < rows; ++r) {
        table.RowHeaderRect[r] = {0, cellTop(r), 40, cellTop(r + 1)};
        table.RowStripRect[r] = {40, cellTop(r), CELL_LEFT, cellTop(r + 1)};
    }
    return table;
}
