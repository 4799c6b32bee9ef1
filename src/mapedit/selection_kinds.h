#pragma once

// Kinds of map editor items. One set of bits names both the group of a hit
// area and the kind of a selection band.
constexpr int SEL_CELLS = 1;
constexpr int SEL_COLUMNS = 2; // column headers: the X break points
constexpr int SEL_ROWS = 4;    // row headers: the Y break points
constexpr int SEL_COLUMN_STRIP =
    8; // the strip between column headers and cells: whole columns of cells
constexpr int SEL_ROW_STRIP = 16; // the strip between row headers and cells: whole rows of cells
constexpr int SEL_KINDS = SEL_CELLS | SEL_COLUMNS | SEL_ROWS | SEL_COLUMN_STRIP | SEL_ROW_STRIP;
constexpr int SEL_CELL_KINDS = SEL_CELLS | SEL_COLUMN_STRIP | SEL_ROW_STRIP;

// Added to a band's kind while the mouse button drags it.
constexpr int SEL_TABLE_DRAG = 0x100;
constexpr int SEL_GRAPH_DRAG = 0x200;
