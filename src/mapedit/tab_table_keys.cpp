/*
 * Handles key presses for the table and for the cell editor opened on it. KeyPressTable gets the
 * key first: a typing key on an editable current cell opens the editor, and while the editor is
 * open its keys go to editorKey. Otherwise keys move the cursor, with Shift extending the
 * selection, open the editor or clear the selection. Both return 1 for a key they took and 0 for
 * one left to the caller.
 */
#include "mapedit/tab.h"
#include "mapedit/tab_keys.h"

#include <algorithm>

namespace {

bool typingKey(int code)
{
    return (code >= '0' && code <= '9') || code == ',' || code == '-' || code == '.' ||
           code == KEY_SPACE;
}

} // namespace

void TTab::deleteEditorSelection()
{
    // The anchor may lie on either side of the end, and both must be 0 or more. Anchor 5 and end 2
    // erase three characters from 2 and leave the caret at 2.
    const int low = std::min(EditorSelAnchor, EditorSelEnd);
    const int high = std::max(EditorSelAnchor, EditorSelEnd);
    EditorText.erase(static_cast<std::size_t>(low), static_cast<std::size_t>(high - low));
    EditorCaret = low;
    ClearEditorSelection(true);
}

// A key for the open cell editor; 1 when taken.
int TTab::editorKey(int code)
{
    const int length = static_cast<int>(EditorText.size());
    const bool hasSelection =
        EditorSelAnchor != EditorSelEnd && EditorSelAnchor >= 0 && EditorSelEnd >= 0;
    switch (code) {
    case KEY_ENTER:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case KEY_UP:
    case KEY_DOWN:
        CommitCellEdit();
        return 1;
    case KEY_ESCAPE:
        // Closes without CommitCellEdit, so the typed text is not stored.
        EditorOpen = 0;
        RepaintRequest |= REPAINT_REDRAW;
        return 1;
    case KEY_BACKSPACE:
        if (hasSelection) {
            deleteEditorSelection();
        } else if (EditorCaret > 0) {
            EditorText.erase(static_cast<std::size_t>(EditorCaret - 1), 1);
            --EditorCaret;
        }
        break;
    case KEY_DELETE:
        if (hasSelection) {
            deleteEditorSelection();
        } else if (EditorCaret < length) {
            EditorText.erase(static_cast<std::size_t>(EditorCaret), 1);
        }
        break;
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_RIGHT: {
        // An empty selection (both ends equal) starts at the caret.
        if (ShiftDown != 0 && EditorSelAnchor == EditorSelEnd) {
            EditorSelAnchor = EditorCaret;
        }
        // The anchor stays where the Shift run began while the caret moves, and the end is then
        // set to the caret; without Shift a move drops the selection.
        if (code == KEY_END) {
            EditorCaret = length;
        } else if (code == KEY_HOME) {
            EditorCaret = 0;
        } else {
            EditorCaret = std::clamp(EditorCaret + (code == KEY_LEFT ? -1 : 1), 0, length);
        }
        if (ShiftDown != 0) {
            EditorSelEnd = EditorCaret;
        } else {
            ClearEditorSelection(true);
        }
        break;
    }
    default:
        if (!typingKey(code)) {
            return 0;
        }
        if (length >= EDITOR_TEXT_LIMIT) {
            return 1; // the text is full: the key is dropped
        }
        if (hasSelection) {
            deleteEditorSelection();
        }
        EditorText.insert(static_cast<std::size_t>(EditorCaret), 1, static_cast<char>(code));
        ++EditorCaret;
        break;
    }
    DrawCellEditor();
    RepaintRequest |= REPAINT_REDRAW;
    return 1;
}

int TTab::KeyPressTable(int code)
{
    if (CurrentSheet == nullptr) {
        return 0;
    }
    CSheet& sheet = *CurrentSheet;
    int column = 0, row = 0;
    const bool current = GetCurrentCell(column, row);
    if (EditorOpen == 0 && typingKey(code)) {
        if (!current || !itemEditable(column, row)) {
            return 0;
        }
        // The key is not used up here: with the editor now open, editorKey below inserts it.
        StartCellEdit(column, row, true);
    }
    if (EditorOpen != 0) {
        return editorKey(code);
    }
    const bool extend = ShiftDown != 0;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    switch (code) {
    case KEY_ENTER: {
        // On the last row, or the one row of a collapsed axis, the move also goes one column
        // right; with 16 rows that is row 15.
        const bool lastRow = row == y.ItemCount - 1 || y.Collapsed != 0;
        MoveCursorByKey(lastRow ? 1 : 0, 1, false);
        return 1;
    }
    case KEY_ESCAPE:
        // Escape without a selection is left to the caller.
        if (sheet.Selection.Count == 0) {
            return 0;
        }
        sheet.Selection.Clear();
        RepaintRequest |= REPAINT_REDRAW;
        return 1;
    case KEY_BACKSPACE:
    case KEY_DELETE:
    case KEY_INSERT:
        if (current && itemEditable(column, row)) {
            StartCellEdit(column, row, code != KEY_INSERT);
            RepaintRequest |= REPAINT_REDRAW;
        }
        return 1;
    case KEY_PAGE_UP:
        MoveCursorByKey(0, CURSOR_TO_ITEM, extend);
        return 1;
    case KEY_PAGE_DOWN:
        // CURSOR_TO_ITEM plus an index names a target item, where small numbers are relative
        // moves. 16 rows give index 15; a collapsed axis gives its kept item, the one shown.
        MoveCursorByKey(0, CURSOR_TO_ITEM + (y.Collapsed != 0 ? y.KeptIndex : y.ItemCount - 1),
                        extend);
        return 1;
    case KEY_HOME:
        MoveCursorByKey(CURSOR_TO_ITEM, 0, extend);
        return 1;
    case KEY_END:
        MoveCursorByKey(CURSOR_TO_ITEM + (x.Collapsed != 0 ? x.KeptIndex : x.ItemCount - 1), 0,
                        extend);
        return 1;
    case KEY_LEFT:
        MoveCursorByKey(-1, 0, extend);
        return 1;
    case KEY_RIGHT:
        MoveCursorByKey(1, 0, extend);
        return 1;
    case KEY_UP:
        MoveCursorByKey(0, -1, extend);
        return 1;
    case KEY_DOWN:
        MoveCursorByKey(0, 1, extend);
        return 1;
    default:
        return 0;
    }
}
