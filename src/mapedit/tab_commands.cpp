/*
 * Turns a command code into an action on the current sheet, and does nothing when no sheet is
 * shown. Commands that change sheet data directly open a block with ChangeTransaction, write, and
 * then commit with a mask of what changed, so the owner hears of one edit. View changes set flags
 * or angles and leave the drawing to RepaintRequest. Hiding an axis also trims the selection,
 * because later commands act on whatever it still holds.
 */
#include "mapedit/interpolation.h"
#include "mapedit/tab.h"

#include <algorithm>

namespace {

// The 3D view's angles (X, XY, XYZ) of the preset buttons.
struct Angles {
    int x, xy, xyz;
};
// Angles count steps of 5 degrees, so -18 tilts the view by -90 degrees.
constexpr Angles VIEW_TOP{-18, 0, 0};
constexpr Angles VIEW_ISO1{-5, 4, 0};
constexpr Angles VIEW_ISO2{-5, 24, 0};

} // namespace

void TTab::ExecuteCommand(int code)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    switch (code) {
    case TAB_CMD_COPY:
        copySelection();
        break;
    case TAB_CMD_COPY_TABLE:
        copyTable();
        break;
    case TAB_CMD_PASTE:
        paste();
        break;
    case TAB_CMD_INCREMENT:
        StepSelection(1);
        break;
    case TAB_CMD_DECREMENT:
        StepSelection(-1);
        break;
    case TAB_CMD_VIEW_TABLE:
        SetViewMode(TAB_VIEW_TABLE);
        break;
    case TAB_CMD_VIEW_2D:
        SetViewMode(TAB_VIEW_2D);
        break;
    case TAB_CMD_VIEW_3D:
        SetViewMode(TAB_VIEW_3D);
        break;
    case TAB_CMD_ONLY_X:
    case TAB_CMD_ONLY_Y:
    case TAB_CMD_BOTH_XY:
        setAxisUse(code);
        break;
    case TAB_CMD_VIEW_TOP:
    case TAB_CMD_VIEW_ISO1:
    case TAB_CMD_VIEW_ISO2: {
        const Angles angles = code == TAB_CMD_VIEW_TOP    ? VIEW_TOP
                              : code == TAB_CMD_VIEW_ISO1 ? VIEW_ISO1
                                                          : VIEW_ISO2;
        Graph.AngleX = angles.x;
        Graph.AngleXY = angles.xy;
        Graph.AngleXYZ = angles.xyz;
        // The three buttons act as one radio group: the pressed preset goes down and the other two
        // come up.
        for (int preset : {TAB_CMD_VIEW_TOP, TAB_CMD_VIEW_ISO1, TAB_CMD_VIEW_ISO2}) {
            Buttons[preset].Down = preset == code ? 1 : 0;
        }
        RepaintRequest |= REPAINT_LAYOUT;
        break;
    }
    case TAB_CMD_ENABLE:
        // Opening the block first commits a run of steps still pending under another key, so that
        // run is reported apart from this toggle.
        ChangeTransaction(0, EDIT_OPEN_BLOCK);
        CurrentSheet->Enabled = CurrentSheet->Enabled != 0 ? 0 : 1;
        RepaintRequest |= REPAINT_LAYOUT;
        ChangeTransaction(CHANGE_ALL, EDIT_COMMIT_NOW);
        break;
    case TAB_CMD_ADD_COLUMN:
    case TAB_CMD_REMOVE_COLUMN:
        if (code == TAB_CMD_ADD_COLUMN) {
            // Columns come and go at the right end: with 8 columns the new one gets index 8, while
            // removal takes index 7.
            InsertRowOrColumn(EDIT_COLUMNS, CurrentSheet->AxisX.ItemCount);
        } else {
            DeleteRowsOrColumns(EDIT_COLUMNS, CurrentSheet->AxisX.ItemCount - 1);
        }
        // The selection holds grid positions, which may no longer fit the changed column count.
        CurrentSheet->Selection.Clear();
        BuildButtonBar();
        break;
    case TAB_CMD_COPY_GRAPH:
        copyGraph();
        break;
    case TAB_CMD_INTERPOLATE:
        interpolateSelection();
        break;
    case TAB_CMD_HSCROLL:
    case TAB_CMD_VSCROLL:
        if (code == TAB_CMD_HSCROLL) {
            CurrentSheet->AxisX.FirstVisible = HScroll.Position;
        } else {
            CurrentSheet->AxisY.FirstVisible = VScroll.Position;
        }
        LayoutTable();
        // After scrolling, another cell may lie under a pointer that has not moved, so the
        // remembered hover no longer holds.
        HoverValid = 0;
        RepaintRequest |= REPAINT_REDRAW;
        break;
    default:
        break;
    }
}

// Shows only X, only Y or both, where the axes' policies allow it.
void TTab::setAxisUse(int code)
{
    CAxe& x = CurrentSheet->AxisX;
    CAxe& y = CurrentSheet->AxisY;
    const bool xMay = x.CollapsePolicy != CAxe::COLLAPSE_NEVER;
    const bool yMay = y.CollapsePolicy != CAxe::COLLAPSE_NEVER;
    // The comparison relies on COLLAPSE_ALWAYS ranking above the policies that let an axis open.
    const bool xOpenable = x.CollapsePolicy < CAxe::COLLAPSE_ALWAYS;
    const bool yOpenable = y.CollapsePolicy < CAxe::COLLAPSE_ALWAYS;
    // Each choice needs the axis it shows to be openable and the axis it hides to be collapsible;
    // ONLY_X therefore asks xOpenable and yMay. A refusal leaves buttons, flags and pending edits
    // untouched.
    const bool allowed = (code == TAB_CMD_ONLY_X && xOpenable && yMay) ||
                         (code == TAB_CMD_ONLY_Y && xMay && yOpenable) ||
                         (code == TAB_CMD_BOTH_XY && xOpenable && yOpenable);
    if (!allowed) {
        return;
    }
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    for (int button : {TAB_CMD_ONLY_X, TAB_CMD_ONLY_Y, TAB_CMD_BOTH_XY}) {
        Buttons[button].Down = button == code ? 1 : 0;
    }
    x.Collapsed = code == TAB_CMD_ONLY_Y ? 1 : 0;
    y.Collapsed = code == TAB_CMD_ONLY_X ? 1 : 0;
    SelectSheet(CurrentSheetIndex);
    // Must follow the new Collapsed flags, which decide what counts as hidden.
    dropHiddenSelection();
    ChangeTransaction(CHANGE_ALL, EDIT_COMMIT_NOW);
    RepaintRequest |= REPAINT_REDRAW;
}

// A collapsed axis hides all but its kept item: what the selection holds
// there leaves it, so that no step or paste changes cells out of sight.
void TTab::dropHiddenSelection()
{
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    bool dropped = false;
    // Remembers whether a set flag was really cleared, so that an unaffected selection is not
    // committed again.
    const auto drop = [&dropped](std::uint16_t& word) {
        dropped = dropped || word != 0;
        word = 0;
    };
    for (int c = 0; c < GRID_COLUMNS; ++c) {
        // Column flags go for the whole axis, the kept column included; cell flags go only where
        // CellShown denies the cell.
        if (sheet.AxisX.Collapsed != 0) {
            drop(selection.ColumnFlags[c]);
        }
        for (int r = 0; r < GRID_ROWS; ++r) {
            if (!sheet.CellShown(c, r)) {
                drop(selection.CellFlags[GridIndex(c, r)]);
            }
        }
    }
    // The test of Collapsed sits in the loop condition, so an open Y axis keeps its row flags.
    for (int r = 0; r < GRID_ROWS && sheet.AxisY.Collapsed != 0; ++r) {
        drop(selection.RowFlags[r]);
    }
    if (dropped) {
        recommitSelection();
    }
}

// Refills the selection rectangle from its corners (break points from their
// ends), as the table's preview shows it.
void TTab::interpolateSelection()
{
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    // A rectangle left from an earlier selection must not be refilled.
    if (selection.IsRectangle == 0 || selection.Count <= 2) {
        return;
    }
    // The result is read from WorkBuffer, which DragFill overwrites too, so it has to be computed
    // afresh right before use.
    computeInterpolationPreview();
    // Copies from and to the same index, with the ends cut to the list: from -1 to 4 copies items
    // 0 to 4.
    const auto take = [&](std::vector<std::int32_t>& values, int from, int to) {
        to = std::min(to, static_cast<int>(values.size()) - 1);
        for (int i = std::max(from, 0); i <= to; ++i) {
            values[static_cast<std::size_t>(i)] = WorkBuffer[static_cast<std::size_t>(i)];
        }
    };
    int change = CHANGE_VALUES;
    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    if (selection.Mode == SEL_COLUMNS) {
        take(sheet.AxisX.Values, selection.RectLeft, selection.RectRight);
        change = CHANGE_X;
    } else if (selection.Mode == SEL_ROWS) {
        take(sheet.AxisY.Values, selection.RectTop, selection.RectBottom);
        change = CHANGE_Y;
    } else {
        // Goes row by row, since only the cells of one row lie next to each other in the grid.
        for (int r = std::max(selection.RectTop, 0); r <= selection.RectBottom; ++r) {
            take(sheet.AxisZ.Values, GridIndex(selection.RectLeft, r),
                 GridIndex(selection.RectRight, r));
        }
    }
    ChangeTransaction(change, EDIT_COMMIT_NOW);
    selection.Clear();
    RepaintRequest |= REPAINT_LAYOUT;
}
