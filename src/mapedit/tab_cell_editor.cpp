/*
 * Runs the in-place editor of one table item and the keyboard movement of the table cursor. An
 * edit starts by formatting the item's raw value into EditorText, is measured again by
 * DrawCellEditor, and ends when the commit parses the text and writes a raw integer back between
 * two ChangeTransaction calls. Index -1 stands for a header: row -1 addresses the X axis values,
 * column -1 the Y axis values, and -2 means that nothing is selected. Painting is not done here;
 * the methods leave geometry and RepaintRequest flags behind.
 */
#include "mapedit/int32_conversion.h"
#include "mapedit/tab.h"
#include "mapedit/typed_number.h"
#include "mapedit/value_format.h"

#include <algorithm>

namespace {

constexpr double EDITOR_FONT_GROWTH = 1.4;
// An absolute move is sent as this base plus the wanted index, so base + 7 means item 7 and base -
// 1 the header.
constexpr int ABSOLUTE_TARGET = TTab::CURSOR_TO_ITEM;
constexpr int ABSOLUTE_THRESHOLD = 9000; // deltas above it are absolute targets
constexpr int CARET_WIDTH = 2;
constexpr int EDITOR_INSET = 3; // pixels between a long editor text and its item's edges

// The raw value a typed value stands for: half a unit goes away from zero;
// it is held within the axis limits before it becomes an integer.
std::int32_t rawFromTyped(double typed, const CAxe& axis)
{
    double raw = typed / axis.Scale;
    raw += raw < 0 ? -0.5 : 0.5;
    // Clamping while still a double keeps huge typed numbers away from the integer conversion.
    // With Scale 0.5, a typed -1.25 gives -2.5, then -3.0, and is stored as -3 if the limits allow
    // it.
    raw = std::clamp(raw, static_cast<double>(axis.RawMin), static_cast<double>(axis.RawMax));
    return TruncateToInt32(raw);
}

// The next cursor index along one axis (see MoveCursorByKey).
int moveIndex(int index, int delta, bool extend, int lowest, const CAxe& axis)
{
    const int last = axis.ItemCount - 1;
    if (extend) {
        // A range that lies in a header stays in it: extending never moves a negative index.
        if (index < 0) {
            return index;
        }
        if (delta >= ABSOLUTE_TARGET) {
            return delta - ABSOLUTE_TARGET;
        }
        // Extending stops at the ends instead of wrapping, and a collapsed axis offers just its
        // kept item.
        return axis.Collapsed != 0 ? axis.KeptIndex : std::clamp(index + delta, 0, last);
    }
    if (delta > ABSOLUTE_THRESHOLD) {
        return delta - ABSOLUTE_TARGET;
    }
    // With one item showing, any relative step toggles between that item and the header, whatever
    // its size or sign.
    if (axis.Collapsed != 0) {
        return index < 0 ? axis.KeptIndex : -1;
    }
    // Overshooting either end lands on the opposite one, not on a remainder. With 5 items and
    // lowest -1, stepping on from 4 gives -1, and stepping back from -1 gives 4.
    index += delta;
    if (index < lowest) {
        return last;
    }
    if (index > last) {
        return lowest;
    }
    return index;
}

} // namespace

bool TTab::itemEditable(int column, int row) const
{
    // The corner, where both indices are negative, holds no value. Otherwise the negative index
    // tells which axis owns the item, and so whose Editable flag decides.
    if (CurrentSheet == nullptr || (column < 0 && row < 0)) {
        return false;
    }
    if (row < 0) {
        return CurrentSheet->AxisX.Editable != 0;
    }
    if (column < 0) {
        return CurrentSheet->AxisY.Editable != 0;
    }
    return CurrentSheet->AxisZ.Editable != 0;
}

// The pixels of a table item, its right and bottom edges one pixel inside
// the next item.
PixelBox TTab::itemBox(int column, int row) const
{
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    // Starts as the corner box; a non-negative column or row then replaces its own pair of edges,
    // so a header item keeps the header's extent in the other direction. CurrentSheet must be set.
    PixelBox box{TableLeft, TableTop, TableLeft + RowHeaderWidth - 1,
                 TableTop + ColumnHeaderHeight - 1};
    if (column >= 0) {
        const int k = x.Collapsed != 0 ? 0 : column - x.FirstVisible;
        // Both edges come from the full product, so fractional widths neither drift nor leave
        // gaps. With CellLeft 40 and CellWidth 20.5, item 1 spans 60 to 80 and item 2 starts at
        // 81.
        box.Left = static_cast<int>(CellLeft + k * static_cast<double>(CellWidth));
        box.Right = static_cast<int>(CellLeft + (k + 1) * static_cast<double>(CellWidth)) - 1;
    }
    if (row >= 0) {
        const int k = y.Collapsed != 0 ? 0 : row - y.FirstVisible;
        box.Top = static_cast<int>(CellTop + k * static_cast<double>(CellHeight));
        box.Bottom = static_cast<int>(CellTop + (k + 1) * static_cast<double>(CellHeight)) - 1;
    }
    return box;
}

void TTab::StartCellEdit(int column, int row, bool empty)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CSheet& sheet = *CurrentSheet;
    EditorColumn = column;
    EditorRow = row;
    EditorText.clear();
    // With empty set, the editor opens blank and the old value is not read, as when typing
    // replaces it.
    if (!empty) {
        if (row == -1) {
            EditorText = FormatValue(sheet.AxisX.Values.at(column), sheet.AxisX.Scale);
        } else if (column == -1) {
            EditorText = FormatValue(sheet.AxisY.Values.at(row), sheet.AxisY.Scale);
        } else {
            EditorText = FormatValue(sheet.Cell(column, row), sheet.AxisZ.Scale);
        }
    }
    EditorCaret = static_cast<int>(EditorText.size());
    EditorSelAnchor = 0;
    EditorSelEnd = 0;
    // Must be set before the call below, which returns at once while the editor is closed.
    EditorOpen = 1;
    DrawCellEditor();
}

void TTab::CommitCellEdit()
{
    if (EditorOpen == 0) {
        return;
    }
    EditorOpen = 0;
    const std::optional<double> typed = ParseTypedNumber(EditorText);
    // Text that is no number, a vanished sheet or a read-only item drops the edit; the old value
    // stays and only a redraw is requested.
    if (!typed || CurrentSheet == nullptr || !itemEditable(EditorColumn, EditorRow)) {
        RepaintRequest |= REPAINT_REDRAW;
        return;
    }
    CSheet& sheet = *CurrentSheet;
    // The block has to be open before the value is written; the closing call then reports which
    // kind of value changed.
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    int change = CHANGE_VALUES;
    if (EditorRow == -1) {
        sheet.AxisX.Values.at(EditorColumn) = rawFromTyped(*typed, sheet.AxisX);
        change = CHANGE_X;
    } else if (EditorColumn == -1) {
        sheet.AxisY.Values.at(EditorRow) = rawFromTyped(*typed, sheet.AxisY);
        change = CHANGE_Y;
    } else {
        sheet.Cell(EditorColumn, EditorRow) = rawFromTyped(*typed, sheet.AxisZ);
    }
    ChangeTransaction(change, EDIT_COMMIT_NOW);
    RepaintRequest |= REPAINT_LAYOUT;
}

void TTab::DrawCellEditor()
{
    if (EditorOpen == 0 || CurrentSheet == nullptr) {
        return;
    }
    const int base = BASE_FONT_SIZE;
    QFont editorFont = fontOfSize(static_cast<int>(base * EDITOR_FONT_GROWTH));
    editorFont.setBold(true);
    const auto measured = measure(editorFont);
    const PixelBox box = itemBox(EditorColumn, EditorRow);
    // A cell or a column header carries the step glyphs inside its right
    // edge; the text ends left of them.
    const int right = box.Right - EDITOR_INSET - (EditorColumn >= 0 ? STEP_GLYPH_INSET : 0);
    const int width = measured->textWidth(EditorText);
    const int height = measured->textHeight();
    int x = (box.Left + box.Right - width) / 2 + 2; // where the table writes its values
    const int y = (box.Top + box.Bottom - height) / 2;
    // Entry k is the width of the first k characters, with entry 0 at zero, so a caret after the
    // last character also has an entry. Whole prefixes are measured rather than single widths
    // added up.
    EditorCharX.assign(EditorText.size() + 1, 0);
    for (std::size_t k = 1; k <= EditorText.size(); ++k) {
        EditorCharX[k] = measured->textWidth(std::string_view(EditorText).substr(0, k));
    }
    EditorCaret = std::clamp(EditorCaret, 0, static_cast<int>(EditorText.size()));
    // A text reaching past that moves left; one wider than its room
    // scrolls within it: its end in view, or as much as keeps the caret in
    // view. The table clips it to the item.
    if (x + width > right) {
        const int caretAt = EditorCharX[static_cast<std::size_t>(EditorCaret)];
        // With box.Left 100, right 150 and a text 80 wide, a caret at the end gives x = 70, so the
        // text ends at 150. A caret at the start gives x = 103, which shows the beginning instead.
        x = std::max(right - width, box.Left + EDITOR_INSET - caretAt);
    }
    CaretRect = {x + EditorCharX[static_cast<std::size_t>(EditorCaret)], y, height, CARET_WIDTH};
    EditorTextRect = {x, y, width, height};
    CaretBlink = 0;
}

void TTab::ClearEditorSelection(bool redraw)
{
    // An empty selection is left as it is; a real one becomes -1, which the clipboard code reads
    // as no selection.
    if (EditorSelAnchor != EditorSelEnd) {
        EditorSelAnchor = -1;
        EditorSelEnd = -1;
        if (redraw) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    }
}

bool TTab::GetCurrentCell(int& column, int& row) const
{
    const TSel* selection = CurrentSheet != nullptr ? &CurrentSheet->Selection : nullptr;
    // The current cell is the top left of the selection's bounds. Without one, both outputs become
    // -2, so callers must test the result before using them as indices.
    if (selection == nullptr || selection->Count == 0 || selection->MinColumn == -2 ||
        selection->MinRow == -2) {
        column = row = -2;
        return false;
    }
    column = selection->MinColumn;
    row = selection->MinRow;
    return true;
}

void TTab::EnsureCurrentVisible()
{
    int column = 0, row = 0;
    if (GetCurrentCell(column, row)) {
        EnsureCellVisible(column, row);
    }
}

int TTab::MoveCursorByKey(int dx, int dy, bool extend)
{
    if (CurrentSheet == nullptr) {
        return 0;
    }
    CSheet& sheet = *CurrentSheet;
    int column = 0, row = 0;
    // Without a current cell there is nothing to step from, so only a move that is absolute on
    // both axes goes on.
    if (!GetCurrentCell(column, row) && !(dx > ABSOLUTE_THRESHOLD && dy > ABSOLUTE_THRESHOLD)) {
        return 0;
    }
    // Extending continues from the corner moved last, not from the top left of the range.
    if (extend) {
        column = sheet.Selection.CornerColumn;
        row = sheet.Selection.CornerRow;
    }
    const int oldColumn = column, oldRow = row;
    if (dx != 0) {
        const int lowest = row == -1 || sheet.AxisY.Collapsed != 0 ? 0 : -1;
        column = moveIndex(column, dx, extend, lowest, sheet.AxisX);
    }
    if (dy != 0) {
        // Uses the column as just moved: once that is in the header, an uncollapsed row axis wraps
        // at 0, which keeps a diagonal step out of the corner.
        const int lowest = column == -1 || sheet.AxisX.Collapsed != 0 ? 0 : -1;
        row = moveIndex(row, dy, extend, lowest, sheet.AxisY);
    }
    // An unchanged position returns 0 and requests no repaint.
    if (column == oldColumn && row == oldRow) {
        return 0;
    }
    if (extend) {
        sheet.Selection.SelectRangeTo(VisibleAreas, column, row);
        EnsureCellVisible(column, row);
    } else {
        sheet.Selection.SelectItem(VisibleAreas, column, row);
        EnsureCurrentVisible();
    }
    RepaintRequest |= REPAINT_REDRAW;
    return 1;
}
