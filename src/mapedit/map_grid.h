#pragma once

// Fixed sizes of a map: every sheet stores its cells in one grid of
// MAP_COLUMNS x MAP_ROWS values, cell (column c, row r) at r * GRID_STRIDE + c,
// whatever its item counts.
constexpr int MAP_COLUMNS = 50;
constexpr int MAP_ROWS = 30;
constexpr int GRID_STRIDE = MAP_COLUMNS;
constexpr int GRID_CELLS = MAP_COLUMNS * MAP_ROWS;

constexpr int GridIndex(int column, int row)
{
    return row * GRID_STRIDE + column;
}
