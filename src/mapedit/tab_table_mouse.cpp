/*
 * Turns mouse input over the table into hovering, selecting, dragging, scrolling and stepping.
 * MouseMoveTable works out what lies under the pointer and leaves it in shared state such as
 * HotGlyph, EdgeHot, FillHandleHot and InterpolationHot; the press handlers act on that state, so
 * a move has to precede a press. LeftDownTable starts a glyph hold, a drag, a scroll or a
 * selection band, further moves carry it on, and LeftUpTable finishes it. Right presses adjust the
 * selection, double clicks open the cell editor, and the wheel steps the hovered item. The
 * handlers expect CurrentSheet to be set.
 */
#include "mapedit/tab.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int EDGE_TOP = 1;
constexpr int EDGE_LEFT = 2;
constexpr int EDGE_RIGHT = 4;
constexpr int EDGE_BOTTOM = 8;
constexpr int EDGE_REACH = 2;   // pixels either side of a selection edge
constexpr int HANDLE_REACH = 5; // pixels around the fill handle
constexpr int DRAG_FILL = 1;
constexpr int DRAG_COPY = 2;

int px(double value)
{
    return static_cast<int>(value);
}

} // namespace

// The caret position nearest to pointer x in the editor's text.
int TTab::editorCaretAt(int x) const
{
    const int length = static_cast<int>(EditorText.size());
    // EditorCharX needs one offset per caret place, length + 1 in all; while it is shorter the
    // caret goes to 0.
    if (x < EditorTextRect.Left || EditorCharX.size() < static_cast<std::size_t>(length) + 1) {
        return 0;
    }
    for (int i = 1; i <= length; ++i) {
        const auto at = [&](int k) { return EditorCharX[static_cast<std::size_t>(k)]; };
        // Compares with the middle of character i - 1. With offsets 0, 8, 16 and the text at 100,
        // x 103 gives caret 0, 105 gives 1, and 120 leaves the loop and gives 2.
        if (x < EditorTextRect.Left + (at(i - 1) + at(i)) / 2) {
            return i - 1;
        }
    }
    return length;
}

// The selection's bounding box in pixels, a collapsed axis's kept item at
// the first visible place; false without a box.
bool TTab::selectionBox(PixelBox& box) const
{
    const TSel& selection = CurrentSheet->Selection;
    if (selection.MinColumn < -1 || selection.MinRow < -1) {
        return false;
    }
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    int c0 = selection.MinColumn, c1 = selection.MaxColumn;
    int r0 = selection.MinRow, r1 = selection.MaxRow;
    if (x.Collapsed != 0 && c0 <= x.KeptIndex && x.KeptIndex <= c1) {
        c0 = c1 = x.FirstVisible;
    }
    if (y.Collapsed != 0 && r0 <= y.KeptIndex && y.KeptIndex <= r1) {
        r0 = r1 = y.FirstVisible;
    }
    const double w = CellWidth, h = CellHeight;
    // Not clipped to the view: with cells at 60, width 20 and first visible column 2, columns 3 to
    // 5 give 80 to 140, and a column before the first visible one lands left of the cells.
    box.Left = c0 == -1 ? TableLeft : px(CellLeft + (c0 - x.FirstVisible) * w);
    box.Right =
        c1 == -1 ? TableLeft + RowHeaderWidth : px(CellLeft + (c1 - x.FirstVisible + 1) * w);
    box.Top = r0 == -1 ? TableTop : px(CellTop + (r0 - y.FirstVisible) * h);
    box.Bottom =
        r1 == -1 ? TableTop + ColumnHeaderHeight : px(CellTop + (r1 - y.FirstVisible + 1) * h);
    return true;
}

// Whether the selected kind may be edited and the point lies within the
// visible part of that kind, give or take margin pixels.
bool TTab::overSelectedKind(int margin) const
{
    const TSel& selection = CurrentSheet->Selection;
    const CSheet& sheet = *CurrentSheet;
    int left = CellLeft, right = px(CellLeft + VisibleColumns * CellWidth);
    int top = CellTop, bottom = px(CellTop + VisibleRows * CellHeight);
    bool editable = sheet.AxisZ.Editable != 0;
    // Row headers carry the Y break points and column headers those of X, so editability comes
    // from the axis that owns the selected kind.
    if (selection.MinColumn == -1) {
        left = TableLeft;
        right = TableLeft + RowHeaderWidth;
        editable = sheet.AxisY.Editable != 0;
    } else if (selection.MinRow == -1) {
        top = TableTop;
        bottom = TableTop + ColumnHeaderHeight;
        editable = sheet.AxisX.Editable != 0;
    }
    return editable && left - margin <= MouseX && MouseX <= right + margin &&
           top - margin <= MouseY && MouseY <= bottom + margin;
}

// Whether the pointer lies in one of the corner triangles of the selection
// rectangle, where a press interpolates the items between the corners.
bool TTab::overInterpolationCorner() const
{
    const TSel& selection = CurrentSheet->Selection;
    if (selection.IsRectangle == 0) {
        return false;
    }
    // First and last pixel of the rectangle along one axis; a header
    // rectangle lies in the header band, a collapsed axis shows one item.
    const auto span = [](const CAxe& axis, int first, int last, int origin, double size,
                         int headerStart, int headerSize, int& low, int& high) {
        if (first == -1) {
            low = headerStart;
            high = headerStart + headerSize - 1;
        } else if (axis.Collapsed != 0 && first <= axis.KeptIndex && axis.KeptIndex <= last) {
            low = origin;
            high = px(origin + size - 1);
        } else {
            low = px(origin + (first - axis.FirstVisible) * size);
            high = px(origin + (last - axis.FirstVisible + 1) * size - 1);
        }
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    span(CurrentSheet->AxisX, selection.RectLeft, selection.RectRight, CellLeft, CellWidth,
         TableLeft, RowHeaderWidth, left, right);
    span(CurrentSheet->AxisY, selection.RectTop, selection.RectBottom, CellTop, CellHeight,
         TableTop, ColumnHeaderHeight, top, bottom);
    // Each triangle has legs of one cell height, measured as the sum of the x and y distances.
    // With s 20 and a top left corner at 100, 50, the point 108, 60 has 18 and counts; 112, 60 has
    // 22 and does not count for that corner.
    const int s = px(CellHeight);
    const int x = MouseX, y = MouseY;
    const bool inCorner = (x >= left && y >= top && (x - left) + (y - top) <= s) ||
                          (x <= right && y >= top && (right - x) + (y - top) <= s) ||
                          (x >= left && y <= bottom && (x - left) + (bottom - y) <= s) ||
                          (x <= right && y <= bottom && (right - x) + (bottom - y) <= s);
    return inCorner && overSelectedKind(0);
}

// The drag target: the selection's box grown (fill) or moved (copy) by
// whole cells as far as the mouse went, kept inside the grid.
void TTab::updateDragTarget()
{
    const TSel& selection = CurrentSheet->Selection;
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    // Truncation towards zero means a whole cell must be crossed in either direction: at width 40,
    // 70 pixels right count as 1 and 30 left as 0.
    const int dc = px((MouseX - DragStartX) / static_cast<double>(CellWidth));
    const int dr = px((MouseY - DragStartY) / static_cast<double>(CellHeight));
    int c0 = std::min(selection.MinColumn, selection.MaxColumn);
    int c1 = std::max(selection.MinColumn, selection.MaxColumn);
    int r0 = std::min(selection.MinRow, selection.MaxRow);
    int r1 = std::max(selection.MinRow, selection.MaxRow);
    // The start stays put and the end follows the mouse; passing the start swaps the two. Columns
    // 2 to 4 dragged by 3 become 2 to 7, dragged by -4 they become 0 to 2. Neither lambda may
    // capture anything: choosing between them below relies on both converting to the same function
    // pointer type.
    const auto fill = [](int& first, int& last, int delta, int count) {
        last += delta;
        if (last < first) {
            std::swap(first, last);
        }
        first = std::clamp(first, 0, count - 1);
        last = std::clamp(last, 0, count - 1);
    };
    // Keeps the width: what sticks out at one end is taken off both. In 16 columns, 2 to 4 moved
    // by 13 give 15 to 17, excess 2, so 13 to 15; moved by -4 they give -2 to 0 and end as 0 to 2.
    const auto move = [](int& first, int& last, int delta, int count) {
        first += delta;
        last += delta;
        const int excess = last > count - 1 ? last - (count - 1) : (first < 0 ? first : 0);
        first -= excess;
        last -= excess;
    };
    // A header selection has -1 on this axis and stays in its band, moving along the other axis
    // alone.
    if (selection.MinColumn != -1) {
        (DragMode == DRAG_FILL ? fill : move)(c0, c1, dc, x.ItemCount);
    }
    if (selection.MinRow != -1) {
        (DragMode == DRAG_FILL ? fill : move)(r0, r1, dr, y.ItemCount);
    }
    const std::array<int, 4> target{c0, r0, c1, r1};
    if (target != DragTarget) {
        DragTarget = target;
        RepaintRequest |= REPAINT_REDRAW;
    }
}

void TTab::MouseMoveTable()
{
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    // Cleared before the early returns, so none of these stays hot from the last move during a
    // drag.
    EdgeHot = FillHandleHot = HotGlyph = OverEditorText = 0;
    if (DragMode != 0) {
        updateDragTarget();
        return;
    }
    for (const auto& [bar, command] :
         {std::pair{&HScroll, TAB_CMD_HSCROLL}, std::pair{&VScroll, TAB_CMD_VSCROLL}}) {
        // A dragged thumb keeps the pointer even when it leaves the bar, so nothing further is
        // tested until the release.
        if (bar->DraggingThumb != 0) {
            bar->PointerX = MouseX;
            bar->PointerY = MouseY;
            const int result = bar->MouseMove();
            if ((result & SCROLL_MOVED) != 0) {
                ExecuteCommand(command);
            }
            if ((result & SCROLL_REDRAW) != 0) {
                RepaintRequest |= REPAINT_REDRAW;
            }
            return;
        }
    }
    int column = 0, row = 0;
    if (EditorOpen != 0) {
        VisibleAreas.HitTest(MouseX, MouseY, column, row);
        OverEditorText = column == EditorColumn && row == EditorRow ? 1 : 0;
        if ((QGuiApplication::mouseButtons() & Qt::LeftButton) != 0) {
            EditorCaret = editorCaretAt(MouseX);
            DrawCellEditor();
            if (EditorSelEnd != EditorCaret) {
                EditorSelEnd = EditorCaret;
                RepaintRequest |= REPAINT_REDRAW;
            }
            return;
        }
    }
    PixelBox box;
    if (selection.BandKind == 0 && selection.Count != 0 && selectionBox(box)) {
        FillHandleHot = std::abs(MouseX - box.Right) <= HANDLE_REACH &&
                        std::abs(MouseY - box.Bottom) <= HANDLE_REACH;
        const bool acrossX = box.Left - EDGE_REACH <= MouseX && MouseX <= box.Right + EDGE_REACH;
        const bool acrossY = box.Top - EDGE_REACH <= MouseY && MouseY <= box.Bottom + EDGE_REACH;
        // At a corner two tests match and the later one wins: left beats top at the top left,
        // bottom beats left at the bottom left.
        if (acrossX && std::abs(MouseY - box.Top) <= EDGE_REACH) {
            EdgeHot = EDGE_TOP;
        }
        if (acrossY && std::abs(MouseX - box.Left) <= EDGE_REACH) {
            EdgeHot = EDGE_LEFT;
        }
        if (acrossY && std::abs(MouseX - box.Right) <= EDGE_REACH) {
            EdgeHot = EDGE_RIGHT;
        }
        if (acrossX && std::abs(MouseY - box.Bottom) <= EDGE_REACH) {
            EdgeHot = EDGE_BOTTOM;
        }
        // The box may reach out of view or cover items that can't be edited; neither may start a
        // drag.
        if (!overSelectedKind(EDGE_REACH)) {
            EdgeHot = FillHandleHot = 0;
        }
        if (FillHandleHot != 0) {
            EdgeHot = 0;
        }
    }
    if (overInterpolationCorner()) {
        InterpolationHot = 1;
        EdgeHot = FillHandleHot = 0;
    }
    if (InterpolationHot != 0 || PreviousInterpolationHot != 0) {
        RepaintRequest |= REPAINT_REDRAW; // the interpolation preview comes or goes
    }
    if ((selection.BandKind & SEL_TABLE_DRAG) != 0) {
        // The pointer is held one pixel inside the visible cells, so a band still reaches the
        // border cell when the mouse leaves the table. CellLeft 60 with 10 columns of 20 gives x
        // in 61..259.
        const int x =
            std::clamp(MouseX, CellLeft + 1, px(CellLeft + VisibleColumns * CellWidth) - 1);
        const int y = std::clamp(MouseY, CellTop + 1, px(CellTop + VisibleRows * CellHeight) - 1);
        if (selection.Extend(AllAreas, x, y, 0) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    }
    // Whichever comes first decides: a band hides the hovered item, then comes the fill handle,
    // then the step glyphs, and a new item is hovered only when none of these nor an edge or
    // corner is hot.
    if (selection.BandKind != 0) {
        if (HoverValid != 0) {
            HoverValid = 0;
            RepaintRequest |= REPAINT_REDRAW;
        }
    } else if (FillHandleHot != 0) {
        // The fill handle wins over the corner cell's step glyphs, which
        // would cover it: they go while the pointer is on the handle.
        if (HoverValid != 0 || PlusHeld != 0 || MinusHeld != 0) {
            HoverValid = PlusHeld = MinusHeld = 0;
            RepaintRequest |= REPAINT_REDRAW;
        }
    } else {
        if (HoverValid != 0) {
            HotGlyph = PlusGlyphRect.Contains(MouseX, MouseY)    ? 1
                       : MinusGlyphRect.Contains(MouseX, MouseY) ? 2
                                                                 : 0;
            if (HotGlyph != 0) {
                EdgeHot = FillHandleHot = InterpolationHot = 0;
            }
        }
        if (HotGlyph == 0 && EdgeHot == 0 && FillHandleHot == 0 && InterpolationHot == 0) {
            if (PlusHeld != 0 || MinusHeld != 0) {
                PlusHeld = MinusHeld = 0; // moved off the glyph: no step
                RepaintRequest |= REPAINT_REDRAW;
                return;
            }
            const bool hit =
                VisibleAreas.HitTest(MouseX, MouseY, column, row) != 0 && itemEditable(column, row);
            if (!hit) {
                if (HoverValid != 0) {
                    HoverValid = 0;
                    RepaintRequest |= REPAINT_REDRAW;
                }
            } else if (HoverValid == 0 || column != HoverColumn || row != HoverRow) {
                RepaintRequest |= REPAINT_REDRAW;
                PlaceStepGlyphs(column, row);
            }
        }
    }
    // A bar with a dragged thumb returned above, so a move here can change the hot part but not
    // the position, and SCROLL_MOVED needs no test.
    if (HotGlyph == 0) {
        for (TTabScrollBar* bar : {&HScroll, &VScroll}) {
            bar->PointerX = MouseX;
            bar->PointerY = MouseY;
            if ((bar->MouseMove() & SCROLL_REDRAW) != 0) {
                RepaintRequest |= REPAINT_REDRAW;
            }
        }
    }
}

// Selects every column (SEL_COLUMNS), every row (SEL_ROWS) or every cell.
void TTab::selectAll(int kind)
{
    TSel& selection = CurrentSheet->Selection;
    const int columns = std::min(CurrentSheet->AxisX.ItemCount, GRID_COLUMNS);
    const int rows = std::min(CurrentSheet->AxisY.ItemCount, GRID_ROWS);
    selection.Clear();
    selection.BandKind = kind;
    for (int c = 0; c < columns && kind != SEL_ROWS; ++c) {
        if (kind == SEL_COLUMNS) {
            selection.ColumnFlags[static_cast<std::size_t>(c)] = SEL_ITEM_BAND;
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            selection.CellFlags[static_cast<std::size_t>(GridIndex(c, r))] = SEL_ITEM_BAND;
        }
    }
    for (int r = 0; r < rows && kind == SEL_ROWS; ++r) {
        selection.RowFlags[static_cast<std::size_t>(r)] = SEL_ITEM_BAND;
    }
    selection.UpdateBounds(VisibleAreas);
    selection.Analyse(VisibleAreas);
    RepaintRequest |= REPAINT_REDRAW;
}

// The corner boxes above the row headers: select all cells, or by the
// diagonal all columns or all rows. True when the point was on one.
bool TTab::pressCornerBoxes(bool rightPress)
{
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    const int L = TableLeft, T = TableTop, RW = RowHeaderWidth, CH = ColumnHeaderHeight;
    const int x0 = CellLeft, y0 = CellTop, w = px(CellWidth), h = px(CellHeight);
    const int mx = MouseX, my = MouseY;
    const bool xc = x.Collapsed != 0, yc = y.Collapsed != 0;
    // The select-all box lies between the row headers and the first cell, below the column
    // headers. For a left press a collapsed axis widens it: over the row headers and the one row
    // when Y is collapsed, else over the one column when X is.
    bool inSelectAll = L + RW + 2 < mx && mx < x0 && T + CH + 2 < my && my < y0;
    if (!rightPress && yc) {
        inSelectAll = L < mx && mx < x0 && T + CH + 2 < my && my < y0 + h;
    } else if (!rightPress && xc) {
        inSelectAll = L + RW + 2 < mx && mx < x0 + w && y0 - 30 < my && my < y0;
    }
    const auto selectAllCells = [&] {
        const TSel& selection = CurrentSheet->Selection;
        if (!rightPress && selection.Count >= x.ItemCount * y.ItemCount) {
            CurrentSheet->Selection.Clear();
            RepaintRequest |= REPAINT_REDRAW;
        } else {
            selectAll(SEL_CELLS);
        }
    };
    if (!rightPress && inSelectAll) {
        selectAllCells();
        return true;
    }
    if (!xc && !yc && L < mx && mx < x0 && T < my && my < y0) {
        if (!inSelectAll) {
            // The corner is split by the diagonal from its top left, tested by products instead of
            // slopes. With RW 60 and CH 20, offset 45, 10 gives 900 > 600, above the line, so all
            // columns; offset 15, 10 gives 300, so all rows. The 64-bit products cannot overflow.
            selectAll(static_cast<long long>(CH) * (mx - L) > static_cast<long long>(RW) * (my - T)
                          ? SEL_COLUMNS
                          : SEL_ROWS);
            return true;
        }
    } else if (xc && L < mx && mx < L + RW && y0 - 30 < my && my < y0) {
        selectAll(SEL_ROWS);
        return true;
    } else if (yc && L + 1 < mx && mx < x0 && T < my && my < T + CH) {
        selectAll(SEL_COLUMNS);
        return true;
    }
    if (rightPress && inSelectAll) {
        selectAllCells();
        return true;
    }
    return false;
}

// Gives a press to the scroll bars; true when one took it.
bool TTab::pressScrollBars()
{
    for (const auto& [bar, command] :
         {std::pair{&HScroll, TAB_CMD_HSCROLL}, std::pair{&VScroll, TAB_CMD_VSCROLL}}) {
        bar->PointerX = MouseX;
        bar->PointerY = MouseY;
        // MouseDown presses the part an earlier MouseMove found hot, so the bars must have seen
        // the pointer here before. A moved bar is reported through its command; once one bar has
        // taken the press, the other is not asked.
        const int result = bar->MouseDown();
        if ((result & SCROLL_MOVED) != 0) {
            ExecuteCommand(command);
        }
        if ((result & SCROLL_REDRAW) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
        if ((result & SCROLL_TAKEN) != 0) {
            return true;
        }
    }
    return false;
}

int TTab::LeftDownTable()
{
    // The order of the tests is the order of precedence: glyphs, interpolation corner, open
    // editor, selection edges, corner boxes, scroll bars, then a new band.
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    if (HoverValid != 0 && HotGlyph != 0) {
        CommitCellEdit();
        // Nothing is stepped yet: the step comes on release, unless a repeat has set GlyphRepeated
        // meanwhile. GlyphPressTick marks when the hold began.
        PlusHeld = HotGlyph == 1 ? 1 : 0;
        MinusHeld = HotGlyph == 2 ? 1 : 0;
        GlyphRepeated = 0;
        GlyphPressTick = TickCounter;
        RepaintRequest |= REPAINT_REDRAW;
        return 1;
    }
    if (InterpolationHot != 0) {
        ExecuteCommand(TAB_CMD_INTERPOLATE);
        return 1;
    }
    if (EditorOpen != 0) {
        int column = 0, row = 0;
        VisibleAreas.HitTest(MouseX, MouseY, column, row);
        if (column == EditorColumn && row == EditorRow) {
            EditorCaret = editorCaretAt(MouseX);
            // Both ends at the caret make an empty selection, which a move with the button held
            // then stretches.
            EditorSelAnchor = EditorSelEnd = EditorCaret;
            DrawCellEditor();
            RepaintRequest |= REPAINT_REDRAW;
            return 1;
        }
        CommitCellEdit();
    }
    if (FillHandleHot != 0 || EdgeHot != 0) {
        DragMode = FillHandleHot != 0 ? DRAG_FILL : DRAG_COPY;
        DragStartX = MouseX;
        DragStartY = MouseY;
        // The target starts as the selection itself, so updateDragTarget asks for a repaint only
        // once it differs.
        DragTarget = {std::min(selection.MinColumn, selection.MaxColumn),
                      std::min(selection.MinRow, selection.MaxRow),
                      std::max(selection.MinColumn, selection.MaxColumn),
                      std::max(selection.MinRow, selection.MaxRow)};
        MouseMoved();
        return 1;
    }
    if (pressCornerBoxes(false)) {
        MouseMoved();
        return 1;
    }
    if (pressScrollBars()) {
        return 1;
    }
    if (MouseX < TableLeft || MouseX > CellLeft + VisibleColumns * CellWidth || MouseY < TableTop ||
        MouseY > CellTop + VisibleRows * CellHeight) {
        return 0;
    }
    selection.BeginBand(VisibleAreas, MouseX, MouseY, ShiftDown != 0, CtrlDown != 0);
    // The extra bit lets MouseMoveTable extend this band; selectAll does not add it, so its bands
    // stay as they are while the mouse moves.
    if (selection.BandKind != 0) {
        selection.BandKind |= SEL_TABLE_DRAG;
    }
    RepaintRequest |= REPAINT_REDRAW;
    MouseMoved();
    return 1;
}

int TTab::LeftUpTable()
{
    if (HoverValid != 0 && (PlusHeld != 0 || MinusHeld != 0)) {
        PlusHeld = MinusHeld = 0;
        // After auto-repeat the release adds no further step, and a pointer that is off the glyph
        // adds none either.
        if (GlyphRepeated == 0 && HotGlyph != 0) {
            ApplyStep(HotGlyph == 1 ? 1 : -1);
        }
        RepaintRequest |= REPAINT_REDRAW;
        return 1;
    }
    if (DragMode != 0) {
        // DragMode is still set while DragFill runs and is cleared right after, or the next move
        // would go on dragging.
        DragFill();
        DragMode = 0;
        UpdateCursor();
        return 1;
    }
    for (TTabScrollBar* bar : {&HScroll, &VScroll}) {
        const int result = bar->MouseUp();
        if ((result & SCROLL_REDRAW) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
        if ((result & SCROLL_TAKEN) != 0) {
            return 1;
        }
    }
    TSel& selection = CurrentSheet->Selection;
    if (selection.BandKind != 0) {
        selection.Analyse(VisibleAreas);
        RepaintRequest |= REPAINT_REDRAW;
    }
    MouseMoved();
    return 0;
}

int TTab::RightDownTable()
{
    TSel& selection = CurrentSheet->Selection;
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    if (selection.BandKind != 0) {
        selection.Analyse(VisibleAreas);
    }
    const int hit = VisibleAreas.HitTestAll(MouseX, MouseY);
    if (hit == 0) {
        selection.Clear();
    }
    if (!pressCornerBoxes(true) && hit != 0) {
        const int column = VisibleAreas.HitColumn, row = VisibleAreas.HitRow;
        // True when every shown cell along the strip is flagged: a column strip walks the rows, a
        // row strip the columns, and a collapsed axis stands for its kept item at each step.
        const auto stripFull = [&](bool columnStrip) {
            const int count = columnStrip ? y.ItemCount : x.ItemCount;
            for (int k = 0; k < count; ++k) {
                const int c = columnStrip ? column : (x.Collapsed != 0 ? x.KeptIndex : k);
                const int r = columnStrip ? (y.Collapsed != 0 ? y.KeptIndex : k) : row;
                if (selection.GetFlags(c, r) == 0) {
                    return false;
                }
            }
            return true;
        };
        // A press inside the existing selection leaves it alone, so a group of items survives a
        // right click; a press on an unselected item selects that item instead.
        if ((hit & SEL_CELLS) != 0) {
            if (selection.GetFlags(column, row) == 0) {
                selection.SelectItem(VisibleAreas, column, row);
            }
        } else if ((hit & SEL_COLUMNS) != 0) {
            if (selection.GetFlags(column, -1) == 0) {
                selection.SelectItem(VisibleAreas, column, -1);
            }
        } else if ((hit & SEL_ROWS) != 0) {
            if (selection.GetFlags(-1, row) == 0) {
                selection.SelectItem(VisibleAreas, -1, row);
            }
        } else if ((hit & (SEL_COLUMN_STRIP | SEL_ROW_STRIP)) != 0) {
            const bool columnStrip = (hit & SEL_COLUMN_STRIP) != 0;
            if (!stripFull(columnStrip)) {
                const int last = columnStrip ? y.ItemCount - 1 : x.ItemCount - 1;
                if (columnStrip) {
                    const int first = y.Collapsed != 0 ? y.KeptIndex : 0;
                    // Picks the first cell and extends to the last, 0 to 15 with 16 rows; a
                    // collapsed axis has both ends on its kept item.
                    selection.SelectItem(VisibleAreas, column, first);
                    selection.SelectRangeTo(VisibleAreas, column, y.Collapsed != 0 ? first : last);
                } else {
                    const int first = x.Collapsed != 0 ? x.KeptIndex : 0;
                    selection.SelectItem(VisibleAreas, first, row);
                    selection.SelectRangeTo(VisibleAreas, x.Collapsed != 0 ? first : last, row);
                }
            }
        }
    }
    RepaintRequest |= REPAINT_REDRAW;
    return 0;
}

int TTab::DoubleClickTable()
{
    // The second press of a quick pair arrives here instead of at LeftDownTable, so it has to hold
    // the glyph again for its release to step.
    if (HoverValid != 0 && HotGlyph != 0) {
        PlusHeld = HotGlyph == 1 ? 1 : 0;
        MinusHeld = HotGlyph == 2 ? 1 : 0;
        GlyphPressTick = TickCounter;
        return 1;
    }
    int column = 0, row = 0;
    if (VisibleAreas.HitTest(MouseX, MouseY, column, row) != 0 && itemEditable(column, row)) {
        // An editor open on this very item is not started again; the double click then just
        // selects its text, from 0 to 4 for 12.5.
        if (EditorOpen == 0 || EditorColumn != column || EditorRow != row) {
            StartCellEdit(column, row, false);
        }
        EditorSelAnchor = 0;
        EditorSelEnd = static_cast<int>(EditorText.size());
        EditorCaret = editorCaretAt(MouseX);
        DrawCellEditor();
        RepaintRequest |= REPAINT_REDRAW;
        return 1;
    }
    // Fast clicks on an arrow or the track come in as double clicks and must scroll like single
    // ones.
    if (pressScrollBars()) {
        return 1;
    }
    return 0;
}

int TTab::WheelTable(int step)
{
    // The wheel steps values and does not scroll here; without a hovered item the result 0 leaves
    // the wheel to the caller.
    if (HoverValid == 0) {
        return 0;
    }
    ApplyStep(step);
    return 1;
}
