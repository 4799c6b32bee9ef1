/*
 * Inserts and deletes rows or columns of the current sheet and reports what is selected.
 * SheetLines maps both directions onto one set of indices, so each edit is written once. An
 * insertion opens and closes its own change block and redraws, whereas DeleteRowsOrColumns leaves
 * the block open and only requests a repaint. DeleteSelectedRowsOrColumns calls it line by line,
 * then rebuilds the selection, closes the block and redraws.
 */
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "mapedit/tab.h"
#include "mapedit/whole_lines.h"

#include <algorithm>

namespace {

constexpr const char* ROW_COUNT_AT_MAXIMUM =
    "###Row count is on maximum !\nDelete some first...##Zeilenanzahl ist auf maximal !\nLöschen "
    "einige erste...##Dosaženo maximálního počtu řádků !\nNejprve nějaký vymažte...";
constexpr const char* COLUMN_COUNT_AT_MAXIMUM =
    "###Column count is on maximum !\nDelete some first...##Spaltenanzahl ist auf maximal "
    "!\nLöschen einige erste...##Dosaženo maximálního počtu sloupců !\nNejprve nějaký vymažte...";

// The rows (along Y) or the columns (along X) of a sheet, so that one routine
// serves both: item i of the edited axis, k across it.
class SheetLines {
public:
    SheetLines(CSheet& sheet, bool rows) : sheet_(sheet), rows_(rows) {}

    CAxe& axis() { return rows_ ? sheet_.AxisY : sheet_.AxisX; }
    const CAxe& across() const { return rows_ ? sheet_.AxisX : sheet_.AxisY; }
    // Items the grid holds along the edited axis and across it.
    int capacity() { return std::min(rows_ ? GRID_ROWS : GRID_COLUMNS, int(axis().Values.size())); }
    int acrossCapacity() const { return rows_ ? GRID_COLUMNS : GRID_ROWS; }
    // Clamped because the loops across the axis use it directly as their bound into the fixed
    // grid.
    int acrossCount() const { return std::clamp(across().ItemCount, 0, acrossCapacity()); }
    int changeFlags() const { return rows_ ? CHANGE_Y | CHANGE_VALUES : CHANGE_X | CHANGE_VALUES; }

    // Cell takes the column first and the row second, so the two indices swap places when rows are
    // edited.
    std::int32_t& cell(int i, int k) { return rows_ ? sheet_.Cell(k, i) : sheet_.Cell(i, k); }
    std::uint16_t& cellFlags(int i, int k)
    {
        return sheet_.Selection.CellFlags[rows_ ? GridIndex(k, i) : GridIndex(i, k)];
    }
    std::uint16_t& flags(int i)
    {
        return rows_ ? sheet_.Selection.RowFlags[i] : sheet_.Selection.ColumnFlags[i];
    }
    static bool selected(std::uint16_t word) { return (word & SEL_ITEM_SELECTED) != 0; }

private:
    CSheet& sheet_;
    bool rows_;
};

std::int32_t mean(std::int32_t a, std::int32_t b)
{
    // The sum is formed in 64 bits so that two large values cannot overflow. Division drops the
    // fraction towards zero: 3 and 4 give 3, -3 and -4 give -3.
    return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
}

} // namespace

void TTab::InsertRowOrColumn(int what, int index)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    SheetLines lines(*CurrentSheet, what == EDIT_ROWS);
    CAxe& axis = lines.axis();
    const int count = axis.ItemCount;
    // An index equal to the count is allowed and means appending after the last line.
    if (axis.Resizable == 0 || index < 0 || index > count) {
        return;
    }
    // Beyond this test the count is below the capacity, so the slot at index count, the highest
    // one written, exists.
    if (count >= axis.MaxItems || count >= lines.capacity()) {
        ErrorMessageBox(
            SelectLanguageText(what == EDIT_ROWS ? ROW_COUNT_AT_MAXIMUM : COLUMN_COUNT_AT_MAXIMUM));
        return;
    }
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    TSel& selection = CurrentSheet->Selection;
    // The old marks are dropped instead of being moved along with the lines, since the new line
    // becomes the selection below.
    selection.Clear();
    // Runs from the end downwards so that each line is copied before it is overwritten. Inserting
    // at 1 into 10, 20, 30 first gives 10, 20, 20, 30.
    for (int i = count; i > index; --i) {
        axis.Values[i] = axis.Values[i - 1];
        for (int k = 0; k < lines.acrossCount(); ++k) {
            lines.cell(i, k) = lines.cell(i - 1, k);
        }
    }
    axis.ItemCount = count + 1;
    LayoutTable();

    // The new line takes the mean of its neighbours; at either end the one
    // neighbour it has counts twice.
    const bool appended = index == count;
    // The indices refer to the lines after the shift. For 10, 20, 20, 30 and index 1 they are 0
    // and 2, and the new value is 15. At index 0 both are 1, so the new line repeats the old first
    // one.
    const int a = index == 0 ? index + 1 : index - 1;
    const int b = appended ? index - 1 : index + 1;
    // An appended line keeps the break point already stored in its slot if that lies above the
    // last one. After 10, 20, 30 a stored 40 stays, while a stored 25 is replaced by 30. The cells
    // below get no such exception.
    if (!appended || axis.Values[index] <= axis.Values[index - 1]) {
        axis.Values[index] = mean(axis.Values[a], axis.Values[b]);
    }
    for (int k = 0; k < lines.acrossCount(); ++k) {
        lines.cell(index, k) = mean(lines.cell(a, k), lines.cell(b, k));
    }

    selection.BandKind = SEL_CELLS;
    for (int k = 0; k < lines.acrossCount(); ++k) {
        // With the other axis collapsed, only the cell at its kept index is marked.
        if (lines.across().Collapsed == 0 || k == lines.across().KeptIndex) {
            lines.cellFlags(index, k) = SEL_ITEM_BAND;
        }
    }
    selection.UpdateBounds(VisibleAreas);
    selection.Analyse(VisibleAreas);
    EnsureCurrentVisible();
    // The points moved: what the last normalisation remembers of them is stale.
    axis.LastEdited = CAxe::FORGET_EDIT;
    ChangeTransaction(lines.changeFlags(), EDIT_CLOSE_BLOCK);
    RepaintRequest |= REPAINT_LAYOUT;
    Redraw();
}

void TTab::DeleteRowsOrColumns(int what, int index)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    SheetLines lines(*CurrentSheet, what == EDIT_ROWS);
    CAxe& axis = lines.axis();
    // Limited to the capacity, as the loop below reads the line after each one it writes.
    const int count = std::min(axis.ItemCount, lines.capacity());
    // Refusals are silent: the count stays as it was, and that is how DeleteSelectedRowsOrColumns
    // notices them.
    if (axis.Resizable == 0 || axis.Collapsed != 0 || axis.ItemCount <= axis.MinItems ||
        index < 0 || index >= count) {
        return;
    }
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    // Selection marks move together with values and cells, so a caller deleting several lines can
    // still test the marks of those that follow.
    for (int i = index; i < count - 1; ++i) {
        axis.Values[i] = axis.Values[i + 1];
        lines.flags(i) = lines.flags(i + 1);
        for (int k = 0; k < lines.acrossCount(); ++k) {
            lines.cell(i, k) = lines.cell(i + 1, k);
            lines.cellFlags(i, k) = lines.cellFlags(i + 1, k);
        }
    }
    // The vacated line keeps its values, so that a line added back there
    // finds its old break point; its selection marks go.
    const int vacated = count - 1;
    lines.flags(vacated) = 0;
    // Covers the whole grid width, not just the cells in use, so no mark remains beyond the
    // current count of the other axis.
    for (int k = 0; k < lines.acrossCapacity(); ++k) {
        lines.cellFlags(vacated, k) = 0;
    }
    axis.ItemCount = count - 1;
    axis.LastEdited = CAxe::FORGET_EDIT;
    LayoutTable();
    // Under the block's own key the edit stays open for a caller to close.
    ChangeTransaction(lines.changeFlags(), EDIT_OPEN_BLOCK);
    // No redraw happens here, and the selection's count and bounds still describe the old lines; a
    // caller has to see to both once its last deletion is done.
    RepaintRequest |= REPAINT_LAYOUT;
}

void TTab::DeleteSelectedRowsOrColumns(int what)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    SheetLines lines(*CurrentSheet, what == EDIT_ROWS);
    CAxe& axis = lines.axis();
    TSel& selection = CurrentSheet->Selection;
    const bool cells = selection.Mode == SEL_CELLS;
    const bool wholeLines = selection.Mode == (what == EDIT_ROWS ? SEL_ROWS : SEL_COLUMNS);
    if (axis.Resizable == 0 || axis.Collapsed != 0 || (!cells && !wholeLines)) {
        return;
    }
    for (int i = 0; i < std::min(axis.ItemCount, lines.capacity());) {
        const bool covered = cells ? LineWhollySelected(*CurrentSheet, what == EDIT_ROWS, i)
                                   : SheetLines::selected(lines.flags(i));
        const int before = axis.ItemCount;
        if (covered) {
            DeleteRowsOrColumns(what, i);
        }
        if (axis.ItemCount == before) {
            ++i; // kept, or refused at the minimum count
        }
    }
    // Lines refused at the minimum count still carry their marks and therefore stay selected.
    recommitSelection();
    ChangeTransaction(0, EDIT_CLOSE_BLOCK);
    if (RepaintRequest != 0) {
        Redraw();
    }
}

// What is left of the selection after its lines moved becomes the selection
// afresh: counted, bounded and checked for a rectangle again.
void TTab::recommitSelection()
{
    // CurrentSheet must not be null here.
    TSel& selection = CurrentSheet->Selection;
    const auto asBand = [](std::uint16_t& word) {
        // Committed marks become band marks and all others are cleared, so a half-drawn band does
        // not enter the new selection.
        word = (word & SEL_ITEM_SELECTED) != 0 ? SEL_ITEM_BAND : 0;
    };
    std::ranges::for_each(selection.ColumnFlags, asBand);
    std::ranges::for_each(selection.RowFlags, asBand);
    std::ranges::for_each(selection.CellFlags, asBand);
    selection.BandKind = selection.Mode;
    selection.Mode = 0;
    selection.IsRectangle = 0;
    // The old anchor and band end may point at lines that have moved or gone.
    selection.AnchorX = selection.AnchorY = selection.BandEndX = selection.BandEndY = -1;
    selection.Count = 0;
    selection.UpdateBounds(VisibleAreas);
    selection.Analyse(VisibleAreas);
}

int TTab::GetSelectionInfo(int& n, int& e) const
{
    // Both outputs are zeroed first, so a return of 0 leaves them at 0. Otherwise the result is 1
    // for cells, 2 for columns and 4 for rows, n is the number of items, and e equals n if the
    // axis concerned is editable and 0 if not.
    n = e = 0;
    if (CurrentSheet == nullptr) {
        return 0;
    }
    const CSheet& sheet = *CurrentSheet;
    const TSel& selection = sheet.Selection;
    // A committed selection takes precedence; the band's kind counts only while there is none.
    const int kind = selection.Mode != 0 ? selection.Mode : selection.BandKind;
    if (selection.Count == 0 || kind == 0) {
        return 0;
    }
    const auto report = [&](int items, int editable, int result) {
        n = items;
        e = editable != 0 ? items : 0;
        return items != 0 ? result : 0;
    };
    if (kind == SEL_COLUMNS) {
        return sheet.AxisX.Collapsed != 0 ? 0 : report(selection.Count, sheet.AxisX.Editable, 2);
    }
    if (kind == SEL_ROWS) {
        return sheet.AxisY.Collapsed != 0 ? 0 : report(selection.Count, sheet.AxisY.Editable, 4);
    }
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    if (x.Collapsed == 0 && y.Collapsed == 0) {
        return report(selection.Count, sheet.AxisZ.Editable, 1);
    }
    // Only the cells the collapsed view shows count.
    int shown = 0;
    const int columns = std::clamp(x.ItemCount, 0, GRID_COLUMNS);
    const int rows = std::clamp(y.ItemCount, 0, GRID_ROWS);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Any mark counts here, band or committed. If 3 columns by 4 rows are marked and the
            // view shows one column, n is 4 and not 12.
            if (sheet.CellShown(c, r) && selection.CellFlags[GridIndex(c, r)] != 0) {
                ++shown;
            }
        }
    }
    return report(shown, sheet.AxisZ.Editable, 1);
}
