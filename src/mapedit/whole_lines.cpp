/*
 * Tests a line by walking the axis across it and counts lines by walking the axis along it. Both
 * clamp the item count to the grid, which keeps the indexes into the selection flags in range.
 */
#include "mapedit/whole_lines.h"

#include <algorithm>

bool LineWhollySelected(const CSheet& sheet, bool rows, int index)
{
    const CAxe& across = rows ? sheet.AxisX : sheet.AxisY;
    const int count = std::clamp(across.ItemCount, 0, rows ? GRID_COLUMNS : GRID_ROWS);
    if (index < 0 || index >= (rows ? GRID_ROWS : GRID_COLUMNS)) {
        return false;
    }
    const auto selected = [&](int k) {
        return sheet.Selection.CellFlags[rows ? GridIndex(k, index) : GridIndex(index, k)] != 0;
    };
    if (across.Collapsed != 0) {
        // A kept index outside the item count makes the line count as not selected.
        return across.KeptIndex >= 0 && across.KeptIndex < count && selected(across.KeptIndex);
    }
    for (int k = 0; k < count; ++k) {
        if (!selected(k)) {
            return false;
        }
    }
    // With no items the loop finds nothing unselected, yet an empty line must not count as
    // selected.
    return count > 0;
}

int WhollySelectedLines(const CSheet& sheet, bool rows)
{
    const CAxe& along = rows ? sheet.AxisY : sheet.AxisX;
    int lines = 0;
    for (int i = 0; i < std::clamp(along.ItemCount, 0, rows ? GRID_ROWS : GRID_COLUMNS); ++i) {
        lines += LineWhollySelected(sheet, rows, i) ? 1 : 0;
    }
    return lines;
}
