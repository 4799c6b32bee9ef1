/*
 * Fills the rectangle a drag marked out from the block that was selected, either by repeating the
 * block at the new place or by continuing its edge slopes outwards. The source is read from a copy
 * in WorkBuffer while results go to the sheet, so overlapping areas do not disturb each other.
 * Columns, rows and cells share one loop, and the filled items become the new selection within a
 * single transaction.
 */
#include "mapedit/int32_conversion.h"
#include "mapedit/tab.h"

#include <algorithm>

namespace {

// A source block of a grid (stride GRID_STRIDE) and the value it gives an
// item outside it: the nearest source item, carried on by the slopes of
// the block's edge pairs (none for a block one item wide).
struct SourceBlock {
    const std::vector<std::int32_t>& values;
    int c0, r0, c1, r1;

    std::int64_t at(int c, int r) const
    {
        // The index is not checked, so callers must stay inside the grid.
        return values[static_cast<std::size_t>(GridIndex(c, r))];
    }

    std::int64_t extended(int c, int r) const
    {
        // With columns 2 to 4 holding 10, 20, 35, column 6 gives 35 + 2 * 15 = 65 and column 0
        // gives 10 - 2 * 10 = -10.
        const int kc = std::clamp(c, c0, c1);
        const int kr = std::clamp(r, r0, r1);
        std::int64_t value = at(kc, kr);
        if (c < c0 && c1 > c0) {
            value += std::int64_t{c - c0} * (at(c0 + 1, kr) - at(c0, kr));
        } else if (c > c1 && c1 > c0) {
            value += std::int64_t{c - c1} * (at(c1, kr) - at(c1 - 1, kr));
        }
        // Beyond a corner this adds to the column part, both slopes being taken at the nearest
        // corner item.
        if (r < r0 && r1 > r0) {
            value += std::int64_t{r - r0} * (at(kc, r0 + 1) - at(kc, r0));
        } else if (r > r1 && r1 > r0) {
            value += std::int64_t{r - r1} * (at(kc, r1) - at(kc, r1 - 1));
        }
        return value;
    }
};

} // namespace

void TTab::DragFill()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    // Index -1 stands for the break points: row -1 selects those of X, column -1 those of Y. Lower
    // bounds are refused below, before they can serve as indices.
    const bool columns = selection.MinRow == -1;
    const bool rows = selection.MinColumn == -1;
    CAxe& edited = columns ? sheet.AxisX : rows ? sheet.AxisY : sheet.AxisZ;
    if (edited.Editable == 0 || selection.MinColumn < -1 || selection.MinRow < -1) {
        return;
    }
    // Break points are a one-row grid: a column selection's run along
    // columns, a row selection's run laid along columns too.
    std::fill(WorkBuffer.begin(), WorkBuffer.end(), 0);
    std::copy(edited.Values.begin(), edited.Values.end(), WorkBuffer.begin());
    int s0 = std::min(selection.MinColumn, selection.MaxColumn);
    int s1 = std::max(selection.MinColumn, selection.MaxColumn);
    int sr0 = std::min(selection.MinRow, selection.MaxRow);
    int sr1 = std::max(selection.MinRow, selection.MaxRow);
    // DragTarget holds left, top, right, bottom; unlike the selection bounds it is not sorted
    // here, and a reversed pair fills nothing.
    int t0 = DragTarget[0], t1 = DragTarget[2], tr0 = DragTarget[1], tr1 = DragTarget[3];
    if (rows) {
        // Rows 3 to 5 become c = 3 to 5. This must happen before the row bounds are zeroed below.
        s0 = sr0, s1 = sr1, t0 = tr0, t1 = tr1;
    }
    if (columns || rows) {
        sr0 = sr1 = tr0 = tr1 = 0;
    }
    const SourceBlock source{WorkBuffer, s0, sr0, s1, sr1};
    const int kind = columns ? SEL_COLUMNS : rows ? SEL_ROWS : SEL_CELLS;
    const int change = columns ? CHANGE_X : rows ? CHANGE_Y : CHANGE_VALUES;

    // The old bounds have been copied out by now; the loop marks the new selection item by item.
    selection.Clear();
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    selection.BandKind = kind;
    for (int c = t0; c <= t1; ++c) {
        for (int r = tr0; r <= tr1; ++r) {
            // A target reaching over the grid's edge is filled only as far as the grid goes.
            if (c < 0 || r < 0 || c >= GRID_COLUMNS || r >= GRID_ROWS) {
                continue;
            }
            const bool inSource = s0 <= c && c <= s1 && sr0 <= r && r <= sr1;
            std::int64_t value = 0;
            if (DragMode == 2) {
                // Keeps each item's offset from the corner: with s0 = 2 and t0 = 5, column 6 takes
                // the value of column 3.
                value = source.at(s0 + c - t0, sr0 + r - tr0);
            } else if (inSource) {
                value = source.at(c, r);
            } else {
                value = source.extended(c, r);
            }
            // A steep slope carried far can leave the 32-bit range, so the 64-bit sum is held at
            // the limit instead of wrapping.
            const std::int32_t stored = SaturateToInt32(value);
            if (columns) {
                edited.Values.at(static_cast<std::size_t>(c)) = stored;
                selection.ColumnFlags[static_cast<std::size_t>(c)] = SEL_ITEM_BAND;
            } else if (rows) {
                edited.Values.at(static_cast<std::size_t>(c)) = stored;
                selection.RowFlags.at(static_cast<std::size_t>(c)) = SEL_ITEM_BAND;
            } else {
                sheet.Cell(c, r) = stored;
                selection.CellFlags[static_cast<std::size_t>(GridIndex(c, r))] = SEL_ITEM_BAND;
            }
        }
    }
    ChangeTransaction(change, EDIT_COMMIT_NOW);
    // The loop wrote the flags directly, so bounds and analysis have to be renewed from them.
    selection.UpdateBounds(VisibleAreas);
    selection.Analyse(VisibleAreas);
    RepaintRequest |= REPAINT_LAYOUT;
}
