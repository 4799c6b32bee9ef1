/*
 * Raises or lowers break points and cell values by n steps. ApplyStep acts on the hovered item, or
 * on the selected items of its kind when the hovered one is selected; StepSelection acts on the
 * whole selection and, without one, on the live cell or the base advance. Both run their changes
 * through stepEdit, which brackets them with two ChangeTransaction calls under the same key.
 * Selected cells are stepped in stepSelectedCells for both, and additions to items saturate
 * instead of wrapping.
 */
#include "mapedit/int32_conversion.h"
#include "mapedit/tab.h"

#include <algorithm>
#include <span>

namespace {

// Step keys: repeated steps of one item merge into one change.
constexpr int STEP_KEY_COLUMN = 0x110001;           // + column
constexpr int STEP_KEY_ROW = 0x120000;              // + row x 256
// Row x 256 leaves the low byte to the column: column 3 in row 2 gives 0x140203.
constexpr int STEP_KEY_CELL = 0x140000;             // + column + row x 256
constexpr int STEP_KEY_SELECTED_COLUMNS = 0x510000; // + selection count
constexpr int STEP_KEY_SELECTED_ROWS = 0x520000;
constexpr int STEP_KEY_SELECTED_CELLS = 0x540000;
constexpr int STEP_KEY_SELECTION = 0x600000; // + change flag x 0x10000 + selection count
constexpr int STEP_KEY_LIVE = 0x240000;      // Base advance; + column + row x 256 for the live cell

void add(std::int32_t& value, int n)
{
    // The sum is formed in 64 bits, so a value near the int32 limit stops at it instead of
    // overflowing: 2147483647 + 1 stays 2147483647.
    value = SaturateToInt32(std::int64_t{value} + n);
}

bool selected(std::uint16_t flags)
{
    return (flags & SEL_ITEM_SELECTED) != 0;
}

} // namespace

int TTab::StepSize(int, int, int n) const
{
    // One step is n for any cell. Callers still pass column and row, so a step size that depends
    // on the cell needs a change only here; break points add n directly.
    return n;
}

// Runs one step as an edit of its own key: open, change, report the change.
template <typename Change> void TTab::stepEdit(int key, int changeFlag, Change change)
{
    // The opening call carries flag 0 and comes before the change; the closing one names what
    // changed.
    ChangeTransaction(0, key);
    change();
    ChangeTransaction(changeFlag, key);
}

void TTab::ApplyStep(int n)
{
    if (HoverValid == 0 || CurrentSheet == nullptr) {
        return;
    }
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    const int column = HoverColumn;
    const int row = HoverRow;
    // A break point, or every selected one when the hovered one is selected.
    const auto stepBreakPoints = [&](CAxe& axis, std::span<const std::uint16_t> flags, int index,
                                     int singleKey, int selectedKey, int changeFlag) {
        if (axis.Editable == 0 || index < 0 || index >= static_cast<int>(flags.size())) {
            return;
        }
        // The flag decides the scope: a hovered item outside the selection is stepped alone and
        // the selected ones stay untouched.
        if (!selected(flags[index])) {
            stepEdit(singleKey, changeFlag, [&] { add(axis.Values[index], n); });
            return;
        }
        stepEdit(selectedKey + selection.Count, changeFlag, [&] {
            // ItemCount bounds the loop too, so flags left on items past the end of the axis step
            // nothing.
            for (int i = 0; i < std::min<int>(axis.ItemCount, static_cast<int>(flags.size()));
                 ++i) {
                if (selected(flags[i])) {
                    add(axis.Values[i], n);
                }
            }
        });
    };
    // Row -1 is the column header band and column -1 the row header band; anything else is a cell.
    if (row == -1) {
        stepBreakPoints(sheet.AxisX, selection.ColumnFlags, column, STEP_KEY_COLUMN + column,
                        STEP_KEY_SELECTED_COLUMNS, CHANGE_X);
    } else if (column == -1) {
        stepBreakPoints(sheet.AxisY, selection.RowFlags, row, STEP_KEY_ROW + row * 256,
                        STEP_KEY_SELECTED_ROWS, CHANGE_Y);
    } else {
        if (sheet.AxisZ.Editable == 0 || column < 0 || column >= GRID_COLUMNS || row < 0 ||
            row >= GRID_ROWS) {
            return;
        }
        if (!selected(selection.CellFlags[GridIndex(column, row)])) {
            stepEdit(STEP_KEY_CELL + column + row * 256, CHANGE_VALUES,
                     [&] { add(sheet.Cell(column, row), StepSize(column, row, n)); });
        } else {
            stepEdit(STEP_KEY_SELECTED_CELLS + selection.Count, CHANGE_VALUES,
                     [&] { stepSelectedCells(n); });
        }
    }
    RepaintRequest |= REPAINT_LAYOUT;
}

void TTab::stepSelectedCells(int n)
{
    CSheet& sheet = *CurrentSheet;
    for (int c = 0; c < std::min(sheet.AxisX.ItemCount, GRID_COLUMNS); ++c) {
        for (int r = 0; r < std::min(sheet.AxisY.ItemCount, GRID_ROWS); ++r) {
            // Cells hidden by a collapsed axis keep their value even when their flag is set.
            if (sheet.CellShown(c, r) && selected(sheet.Selection.CellFlags[GridIndex(c, r)])) {
                add(sheet.Cell(c, r), StepSize(c, r, n));
            }
        }
    }
}

void TTab::StepSelection(int n)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    if (selection.Count >= 1) {
        const int columns = std::min(sheet.AxisX.ItemCount, GRID_COLUMNS);
        const int rows = std::min(sheet.AxisY.ItemCount, GRID_ROWS);
        // Only what the views show is stepped: a collapsed axis hides its
        // break points and all cells but those of its kept item.
        bool anyCell = false, anyRow = false, anyColumn = false;
        for (int c = 0; c < columns; ++c) {
            anyColumn = anyColumn || selected(selection.ColumnFlags[c]);
            for (int r = 0; r < rows; ++r) {
                anyCell = anyCell ||
                          (sheet.CellShown(c, r) && selected(selection.CellFlags[GridIndex(c, r)]));
            }
        }
        for (int r = 0; r < rows; ++r) {
            anyRow = anyRow || selected(selection.RowFlags[r]);
        }
        anyColumn = anyColumn && sheet.AxisX.Collapsed == 0;
        anyRow = anyRow && sheet.AxisY.Collapsed == 0;
        // A kind is stepped when something of it is selected in view and its axis is editable.
        const bool cells = anyCell && sheet.AxisZ.Editable != 0;
        const bool rowsStepped = anyRow && sheet.AxisY.Editable != 0;
        const bool columnsStepped = anyColumn && sheet.AxisX.Editable != 0;
        const int flag = cells            ? CHANGE_VALUES
                         : rowsStepped    ? CHANGE_Y
                         : columnsStepped ? CHANGE_X
                                          : 0;
        stepEdit(STEP_KEY_SELECTION + flag * 0x10000 + selection.Count, flag, [&] {
            for (int c = 0; c < columns && columnsStepped; ++c) {
                if (selected(selection.ColumnFlags[c])) {
                    add(sheet.AxisX.Values[c], n);
                }
            }
            for (int r = 0; r < rows && rowsStepped; ++r) {
                if (selected(selection.RowFlags[r])) {
                    add(sheet.AxisY.Values[r], n);
                }
            }
            if (cells) {
                stepSelectedCells(n);
            }
        });
        RepaintRequest |= REPAINT_LAYOUT;
        return;
    }
    // Reached without a selection: the step then goes to the live position, provided the sheet
    // tracks one and LiveState is at least 1.
    if ((sheet.Flags & SHEET_LIVE) == 0 || sheet.LiveState < 1) {
        return;
    }
    const int column = sheet.LiveColumn;
    const int row = sheet.LiveRow;
    if (column == LIVE_BELOW_FIRST && (sheet.Flags & SHEET_BASE_ADV) != 0) {
        // BaseAdvance holds a scaled value, so a step is n x Scale: with Scale 10, one step takes
        // 100 to 110.
        stepEdit(STEP_KEY_LIVE, CHANGE_VALUES,
                 [&] { BaseAdvance = TruncateToInt32(BaseAdvance + n * sheet.AxisZ.Scale); });
    } else if (column >= 0 && column < std::min(sheet.AxisX.ItemCount, GRID_COLUMNS) && row >= 0 &&
               row < std::min(sheet.AxisY.ItemCount, GRID_ROWS) && sheet.AxisZ.Editable != 0) {
        stepEdit(STEP_KEY_LIVE + column + row * 256, CHANGE_VALUES,
                 [&] { add(sheet.Cell(column, row), StepSize(column, row, n)); });
    }
    RepaintRequest |= REPAINT_LAYOUT;
}
