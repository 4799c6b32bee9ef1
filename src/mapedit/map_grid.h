#pragma once

// Fixed sizes of a map: every sheet stores its cells in one grid of
// GRID_COLUMNS x GRID_ROWS values, cell (column c, row r) at r * GRID_STRIDE + c,
// whatever its item counts.
constexpr int GRID_COLUMNS = 50;
constexpr int GRID_ROWS = 30;
constexpr int GRID_STRIDE = GRID_COLUMNS;
constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;

constexpr int GridIndex(int column, int row)
{
    return row * GRID_STRIDE + column;
}
