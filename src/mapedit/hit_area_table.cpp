/*
 * Finds which header, strip or cell lies under a pixel by scanning the rectangles of each group.
 * Both hit tests look only at the used columns and rows, so a count larger than the grid does not
 * lead past an array. HitTestAll gathers the groups as bits and leaves the indexes in the object,
 * while HitTest stops at its first match and answers through its parameters.
 */
#include "mapedit/hit_area_table.h"

#include "mapedit/selection_kinds.h"

#include <algorithm>
#include <span>

namespace {

// Index of the first of the first `count` rectangles that contains the point, or -1.
int firstContaining(std::span<const HitRect> rects, int count, int x, int y)
{
    // first() needs a count within 0..rects.size(), which UsedColumns and UsedRows provide.
    const auto used = rects.first(static_cast<std::size_t>(count));
    const auto found = std::find_if(used.begin(), used.end(),
                                    [x, y](const HitRect& rect) { return rect.Contains(x, y); });
    return found == used.end() ? -1 : static_cast<int>(found - used.begin());
}

} // namespace

void HitAreaTable::Clear()
{
    Columns = 0;
    Rows = 0;
    ColumnHeadersOn = 0;
    RowHeadersOn = 0;
    ColumnStripOn = 0;
    RowStripOn = 0;
    CellsOn = 0;
    ColumnHeaderRect.fill({});
    RowHeaderRect.fill({});
    ColumnStripRect.fill({});
    RowStripRect.fill({});
    CellRect.fill({});
}

int HitAreaTable::UsedColumns() const
{
    return std::clamp(Columns, 0, GRID_COLUMNS);
}

int HitAreaTable::UsedRows() const
{
    return std::clamp(Rows, 0, GRID_ROWS);
}

int HitAreaTable::HitTestAll(int x, int y)
{
    int hits = 0;
    if (CellsOn) {
        // Column by column, so that a later column wins a shared vertical
        // edge; the first row of a column wins a horizontal one.
        for (int c = 0; c < UsedColumns(); ++c) {
            for (int r = 0; r < UsedRows(); ++r) {
                if (CellRect[GridIndex(c, r)].Contains(x, y)) {
                    hits |= SEL_CELLS;
                    HitColumn = c;
                    HitRow = r;
                    // Ends only this column; the outer loop goes on, so a hit in a later column
                    // overwrites this one.
                    break;
                }
            }
        }
    }
    // An index is stored only on a hit, so a miss keeps the previous HitColumn or HitRow. Later
    // groups overwrite earlier ones: a column strip hit replaces the column a cell had set.
    const auto test = [&](bool on, int found, int bit, int& hit) {
        if (on && found >= 0) {
            hits |= bit;
            hit = found;
        }
    };
    test(ColumnHeadersOn, firstContaining(ColumnHeaderRect, UsedColumns(), x, y), SEL_COLUMNS,
         HitColumn);
    test(RowHeadersOn, firstContaining(RowHeaderRect, UsedRows(), x, y), SEL_ROWS, HitRow);
    test(ColumnStripOn, firstContaining(ColumnStripRect, UsedColumns(), x, y), SEL_COLUMN_STRIP,
         HitColumn);
    test(RowStripOn, firstContaining(RowStripRect, UsedRows(), x, y), SEL_ROW_STRIP, HitRow);
    return hits;
}

int HitAreaTable::HitTest(int x, int y, int& column, int& row) const
{
    if (CellsOn) {
        for (int r = 0; r < UsedRows(); ++r) {
            // Rows lie one after another in CellRect, so each row is a slice of GRID_COLUMNS
            // rectangles.
            const auto cellRow = std::span(CellRect).subspan(GridIndex(0, r), GRID_COLUMNS);
            const int c = firstContaining(cellRow, UsedColumns(), x, y);
            if (c >= 0) {
                column = c;
                row = r;
                return SEL_CELLS;
            }
        }
    }
    if (ColumnHeadersOn) {
        if (const int c = firstContaining(ColumnHeaderRect, UsedColumns(), x, y); c >= 0) {
            column = c;
            row = -1;
            return SEL_COLUMNS;
        }
    }
    if (RowHeadersOn) {
        if (const int r = firstContaining(RowHeaderRect, UsedRows(), x, y); r >= 0) {
            column = -1;
            row = r;
            return SEL_ROWS;
        }
    }
    column = -2;
    row = -2;
    return 0;
}
