/*
 * Keeps a selection of columns, rows or cells as mark words and builds it from a rubber band. A
 * press picks the band's kind, Extend marks the items the band touches and has UpdateBounds
 * refresh count and limits, and Analyse turns band marks into lasting ones, looks for a solid
 * rectangle and ends the band. Until then band marks sit beside those of earlier bands, which lets
 * a selection grow. SelectItem and SelectRangeTo set band marks directly and go through the same
 * last two steps.
 */
#include "mapedit/selection.h"

#include "mapedit/corner_marks.h"

#include <algorithm>

namespace {

constexpr std::uint16_t BAND_AND_CORNER = SEL_ITEM_BAND | SEL_ITEM_CORNER;

// A band in pixels with all four edges inside, so an item touched along a single pixel counts.
// Left must not exceed right, nor top bottom, which Extend sees to.
struct Band {
    int left, top, right, bottom;

    bool overlapsX(const HitRect& rect) const { return rect.Left <= right && rect.Right >= left; }
    bool overlapsY(const HitRect& rect) const { return rect.Top <= bottom && rect.Bottom >= top; }
    bool overlaps(const HitRect& rect) const { return overlapsX(rect) && overlapsY(rect); }
};

// Sets or clears the band mark; true when the word changed.
bool markBand(std::uint16_t& word, bool touched)
{
    const std::uint16_t before = word;
    // Only the band bit changes, so an item selected by an earlier band keeps its own mark when
    // this band moves off it.
    word = touched ? word | SEL_ITEM_BAND : word & ~SEL_ITEM_BAND;
    return word != before;
}

// The selection kind a band of these kind bits builds: strips select cells.
int modeOfBand(int kind)
{
    // This lets a strip band add to an existing cell selection without clearing it.
    if (kind & (SEL_COLUMN_STRIP | SEL_ROW_STRIP)) {
        kind = (kind & ~(SEL_COLUMN_STRIP | SEL_ROW_STRIP)) | SEL_CELLS;
    }
    return kind;
}

bool inRange(int index, int count)
{
    return index >= 0 && index < count;
}

// Marks items lo..hi of one axis, cut to its used count.
void markRange(std::span<std::uint16_t> flags, int from, int to, int used)
{
    // The ends may come in either order: 7 and 2 with 5 used items mark 2, 3 and 4. With no used
    // items hi is -1 and nothing is marked.
    const int lo = std::max(std::min(from, to), 0);
    const int hi = std::min(std::max(from, to), used - 1);
    for (int i = lo; i <= hi; ++i) {
        flags[static_cast<std::size_t>(i)] = SEL_ITEM_BAND;
    }
}

} // namespace

// Press and corner positions are left alone, because SelectRangeTo clears first and then still
// measures from PressColumn and PressRow. The bounds use -2 for nothing, as -1 already stands for
// a header.
void TSel::Clear()
{
    BandKind = 0;
    Mode = 0;
    ColumnFlags.fill(0);
    RowFlags.fill(0);
    CellFlags.fill(0);
    IsRectangle = 0;
    AnchorX = -1;
    AnchorY = -1;
    BandEndX = -1;
    BandEndY = -1;
    MinColumn = -2;
    MinRow = -2;
    MaxColumn = -2;
    MaxRow = -2;
    Count = 0;
}

void TSel::BeginBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl)
{
    startBand(table, x, y, shift, ctrl, 0);
}

// Opens a cell band without asking what lies under the point, so it may start where no cell is.
void TSel::BeginCellBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl)
{
    startBand(table, x, y, shift, ctrl, SEL_CELLS);
}

void TSel::startBand(HitAreaTable& table, int x, int y, bool shift, bool ctrl, int fixedKind)
{
    // Both keys together count as none.
    if (shift && ctrl) {
        shift = ctrl = false;
    }
    if (!shift && !ctrl) {
        Clear();
    }
    BandEndX = x;
    BandEndY = y;
    // With Shift the band grows from the earlier anchor, if there is one; otherwise the anchor
    // moves to the press.
    if (!(shift && AnchorX != -1)) {
        AnchorX = x;
        AnchorY = y;
    }
    const int kind = fixedKind != 0 ? fixedKind : table.HitTestAll(x, y);
    // Nothing was hit: a plain press has already cleared the selection, while one with Shift or
    // Ctrl keeps it.
    if (kind == 0) {
        return;
    }
    BandKind = kind;
    // A press on another kind than the selection's starts afresh even with Shift or Ctrl. Clear
    // wipes the band's start as well, which is why kind, anchor and end are set again.
    if (modeOfBand(kind) != Mode) {
        Clear();
        BandKind = kind;
        AnchorX = BandEndX = x;
        AnchorY = BandEndY = y;
    }
    // Forced, because the end already equals this point and Extend would otherwise return without
    // marking the pressed item.
    Extend(table, x, y, 1);
    // Remembered for SelectRangeTo; a header gives -1 on its other axis, and a strip alone gives
    // -2 on both.
    table.HitTest(x, y, PressColumn, PressRow);
    CornerColumn = PressColumn;
    CornerRow = PressRow;
}

int TSel::Extend(const HitAreaTable& table, int x, int y, int force)
{
    if (BandKind == 0) {
        return 0;
    }
    if (x == BandEndX && y == BandEndY && force == 0) {
        return 0;
    }
    // The upper limit is applied first, so a width or height of 0 gives 0 and not -1.
    BandEndX = std::max(std::min(x, table.Width - 1), 0);
    BandEndY = std::max(std::min(y, table.Height - 1), 0);
    // The anchor is not clamped: after scrolling it may lie outside the area.
    const Band band{std::min(AnchorX, BandEndX), std::min(AnchorY, BandEndY),
                    std::max(AnchorX, BandEndX), std::max(AnchorY, BandEndY)};

    const int columns = table.UsedColumns();
    const int rows = table.UsedRows();
    bool changed = false;
    // One branch runs even when the press hit several groups; cells come before headers and
    // headers before strips.
    if (BandKind & SEL_CELLS) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                changed |= markBand(CellFlags[GridIndex(c, r)],
                                    band.overlaps(table.CellRect[GridIndex(c, r)]));
            }
        }
    } else if (BandKind & SEL_COLUMNS) {
        // Only the horizontal extent counts, so the pointer may leave the header row while
        // dragging.
        for (int c = 0; c < columns; ++c) {
            changed |= markBand(ColumnFlags[c], band.overlapsX(table.ColumnHeaderRect[c]));
        }
    } else if (BandKind & SEL_ROWS) {
        for (int r = 0; r < rows; ++r) {
            changed |= markBand(RowFlags[r], band.overlapsY(table.RowHeaderRect[r]));
        }
    } else if (BandKind & SEL_COLUMN_STRIP) {
        for (int c = 0; c < columns; ++c) {
            const bool touched = band.overlapsX(table.ColumnStripRect[c]);
            for (int r = 0; r < rows; ++r) {
                changed |= markBand(CellFlags[GridIndex(c, r)], touched);
            }
        }
    } else if (BandKind & SEL_ROW_STRIP) {
        for (int r = 0; r < rows; ++r) {
            const bool touched = band.overlapsY(table.RowStripRect[r]);
            for (int c = 0; c < columns; ++c) {
                changed |= markBand(CellFlags[GridIndex(c, r)], touched);
            }
        }
    }
    UpdateBounds(table);
    return changed ? 1 : 0;
}

// Recounts the marks and finds the limits of the open band. For cells, Count covers every marked
// cell, earlier selections included, while the limits follow band marks alone; for headers both
// come from band marks.
void TSel::UpdateBounds(const HitAreaTable& table)
{
    const int columns = table.UsedColumns();
    const int rows = table.UsedRows();
    const auto resetBounds = [this] { MinColumn = MinRow = MaxColumn = MaxRow = -2; };

    if (BandKind & SEL_CELL_KINDS) {
        resetBounds();
        Count = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::uint16_t word = CellFlags[GridIndex(c, r)];
                if (word != 0) {
                    ++Count;
                }
                if ((word & SEL_ITEM_BAND) == 0) {
                    continue;
                }
                if (MinColumn == -2) {
                    MinColumn = MaxColumn = c;
                    MinRow = MaxRow = r;
                }
                MinColumn = std::min(MinColumn, c);
                MaxColumn = std::max(MaxColumn, c);
                MinRow = std::min(MinRow, r);
                MaxRow = std::max(MaxRow, r);
            }
        }
        return;
    }
    const bool columnBand = (BandKind & SEL_COLUMNS) != 0;
    if (!columnBand && (BandKind & SEL_ROWS) == 0) {
        return;
    }
    resetBounds();
    Count = 0;
    const std::span<const std::uint16_t> flags = columnBand
                                                     ? std::span<const std::uint16_t>(ColumnFlags)
                                                     : std::span<const std::uint16_t>(RowFlags);
    int& first = columnBand ? MinColumn : MinRow;
    int& last = columnBand ? MaxColumn : MaxRow;
    for (int i = 0; i < (columnBand ? columns : rows); ++i) {
        if ((flags[static_cast<std::size_t>(i)] & SEL_ITEM_BAND) == 0) {
            continue;
        }
        ++Count;
        if (first == -2) {
            first = i;
        }
        last = i;
    }
    if (Count > 0) {
        // Columns 2 to 4 give minimum (2, -1) and maximum (4, -1); an empty band leaves -2
        // everywhere.
        int& otherFirst = columnBand ? MinRow : MinColumn;
        int& otherLast = columnBand ? MaxRow : MaxColumn;
        otherFirst = otherLast = -1;
    }
}

// Ends the open band: its marks become selections and Mode is set from what was found. A second
// call finds BandKind at 0 and changes nothing.
void TSel::Analyse(const HitAreaTable& table)
{
    if (BandKind & SEL_CELL_KINDS) {
        analyseCells(table);
    } else if (BandKind & SEL_COLUMNS) {
        analyseRun(ColumnFlags, table.UsedColumns(), true);
    } else if (BandKind & SEL_ROWS) {
        analyseRun(RowFlags, table.UsedRows(), false);
    }
}

void TSel::analyseCells(const HitAreaTable& table)
{
    const int columns = table.UsedColumns();
    const int rows = table.UsedRows();
    for (int r = 0; r < GRID_ROWS; ++r) {
        for (int c = 0; c < GRID_COLUMNS; ++c) {
            std::uint16_t& word = CellFlags[GridIndex(c, r)];
            // Marks beyond the counts can only be left over from larger counts.
            if (c >= columns || r >= rows) {
                word = 0;
            } else if (word & SEL_ITEM_BAND) {
                word |= SEL_ITEM_SELECTED;
            }
            // Must follow the band test above. In the scan below a non-zero word counts as
            // selected.
            word &= ~BAND_AND_CORNER;
        }
    }

    // Scan row by row for one solid block: any cell outside the block that
    // the first row and the first column gap set up is a defect.
    int left = -2, right = -2, top = -2, bottom = -2;
    // For columns 1 to 3 in rows 1 and 2 of a larger grid, the gap at column 4 sets right to 3,
    // and the gap at row 3, column 1 sets bottom to 2.
    int selected = 0;
    bool defect = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (CellFlags[GridIndex(c, r)] != 0) {
                ++selected;
                if (left == -2) {
                    left = c;
                    top = r;
                }
                if (c < left || (right != -2 && c > right) || (bottom != -2 && r > bottom)) {
                    defect = true;
                }
            } else if (left != -2) {
                if (right == -2) {
                    right = c - 1;
                }
                if (bottom == -2 && r > top && c >= left && c <= right) {
                    bottom = r - 1;
                    if (c > left) {
                        defect = true; // a row selected only in part
                    }
                }
            }
        }
        // The top row ran to the last column without a gap; right must be known before the next
        // row is compared with it.
        if (left != -2 && right == -2) {
            right = columns - 1;
        }
    }
    if (left != -2 && bottom == -2) {
        bottom = rows - 1;
    }

    // Corners need a side of three or more cells: a 3 by 1 block qualifies, a 2 by 2 block does
    // not.
    if (selected > 0 && !defect && (right - left >= 2 || bottom - top >= 2)) {
        IsRectangle = 1;
        for (const int c : {left, right}) {
            for (const int r : {top, bottom}) {
                CellFlags[GridIndex(c, r)] |= SEL_ITEM_CORNER;
            }
        }
        RectLeft = left;
        RectRight = right;
        RectTop = top;
        RectBottom = bottom;
    } else {
        IsRectangle = 0;
    }
    Count = selected;
    BandKind = 0;
    Mode = selected > 0 ? SEL_CELLS : 0;
}

// The same steps as analyseCells for one axis: promote band marks, look for a single unbroken run
// and mark its ends. With items 1 to 3 selected, first is 1 and last is 3; a further item 5 would
// be a second run.
void TSel::analyseRun(std::span<std::uint16_t> flags, int used, bool columns)
{
    for (std::size_t i = 0; i < flags.size(); ++i) {
        std::uint16_t& word = flags[i];
        if (static_cast<int>(i) >= used) {
            word = 0;
        } else if (word & SEL_ITEM_BAND) {
            word |= SEL_ITEM_SELECTED;
        }
        word &= ~BAND_AND_CORNER;
    }

    int first = -2, last = -2;
    int selected = 0;
    bool defect = false;
    for (int i = 0; i < used; ++i) {
        const bool isSelected = flags[static_cast<std::size_t>(i)] != 0;
        if (isSelected) {
            ++selected;
            if (first == -2) {
                first = i;
            } else if (last != -2) {
                defect = true; // a second run
            }
        } else if (first != -2 && last == -2) {
            last = i - 1;
        }
    }
    if (first != -2 && last == -2) {
        last = used - 1;
    }

    if (selected > 0 && !defect && last - first >= 2) {
        IsRectangle = 1;
        flags[static_cast<std::size_t>(first)] |= SEL_ITEM_CORNER;
        flags[static_cast<std::size_t>(last)] |= SEL_ITEM_CORNER;
        // The axis without a run gets -1, the index that stands for its headers.
        RectLeft = columns ? first : -1;
        RectRight = columns ? last : -1;
        RectTop = columns ? -1 : first;
        RectBottom = columns ? -1 : last;
    } else {
        IsRectangle = 0;
    }
    Count = selected;
    BandKind = 0;
    Mode = selected == 0 ? 0 : columns ? SEL_COLUMNS : SEL_ROWS;
}

void TSel::SelectItem(const HitAreaTable& table, int column, int row)
{
    Clear();
    // The row is tested first, so (-1, -1) counts as a column outside the range and selects
    // nothing.
    if (row == -1) {
        BandKind = SEL_COLUMNS;
        if (inRange(column, table.UsedColumns())) {
            ColumnFlags[column] = SEL_ITEM_BAND;
        }
    } else if (column == -1) {
        BandKind = SEL_ROWS;
        if (inRange(row, table.UsedRows())) {
            RowFlags[row] = SEL_ITEM_BAND;
        }
    } else {
        BandKind = SEL_CELLS;
        if (inRange(column, table.UsedColumns()) && inRange(row, table.UsedRows())) {
            CellFlags[GridIndex(column, row)] = SEL_ITEM_BAND;
        }
    }
    UpdateBounds(table);
    Analyse(table);
    // The item becomes the fixed end of a later SelectRangeTo; an index out of range leaves -2
    // here.
    PressColumn = CornerColumn = MinColumn;
    PressRow = CornerRow = MinRow;
}

void TSel::SelectRangeTo(const HitAreaTable& table, int column, int row)
{
    Clear();
    CornerColumn = column;
    CornerRow = row;
    // A range that starts on a header stays on headers, whatever the target.
    if (PressColumn == -1) {
        CornerColumn = -1;
    }
    if (PressRow == -1) {
        CornerRow = -1;
    }
    // From a cell, a header as target means index 0: from (3, 4) to (-1, 6) selects columns 0 to 3
    // in rows 4 to 6.
    if (PressColumn != -1 && CornerColumn == -1) {
        CornerColumn = 0;
    }
    if (PressRow != -1 && CornerRow == -1) {
        CornerRow = 0;
    }

    const int columns = table.UsedColumns();
    const int rows = table.UsedRows();
    if (PressRow == -1) {
        BandKind = SEL_COLUMNS;
        markRange(ColumnFlags, PressColumn, CornerColumn, columns);
    } else if (PressColumn == -1) {
        BandKind = SEL_ROWS;
        markRange(RowFlags, PressRow, CornerRow, rows);
    } else {
        BandKind = SEL_CELLS;
        const int lo = std::max(std::min(PressRow, CornerRow), 0);
        const int hi = std::min(std::max(PressRow, CornerRow), rows - 1);
        for (int r = lo; r <= hi; ++r) {
            markRange(std::span(CellFlags).subspan(GridIndex(0, r), GRID_COLUMNS), PressColumn,
                      CornerColumn, columns);
        }
    }
    UpdateBounds(table);
    Analyse(table);
}

int TSel::GetFlags(int column, int row) const
{
    // An index of -1 on one axis asks for a header of the other; both negative gives 0.
    if (column < -1 || row < -1 || (column < 0 && row < 0) || column >= GRID_COLUMNS ||
        row >= GRID_ROWS) {
        return 0;
    }
    if (column == -1) {
        return static_cast<std::int16_t>(RowFlags[row]);
    }
    if (row == -1) {
        return static_cast<std::int16_t>(ColumnFlags[column]);
    }
    return static_cast<std::int16_t>(CellFlags[GridIndex(column, row)]);
}

int TSel::CornerMarks(int column, int row, int xCollapsed, int yCollapsed) const
{
    // The rectangle's edges hold only while IsRectangle is 1, as Clear does not reset them.
    if (IsRectangle != 1) {
        return 0;
    }
    constexpr int LEFT_MARKS = MARK_TOP_LEFT | MARK_BOTTOM_LEFT;
    constexpr int RIGHT_MARKS = MARK_TOP_RIGHT | MARK_BOTTOM_RIGHT;
    constexpr int TOP_MARKS = MARK_TOP_LEFT | MARK_TOP_RIGHT;
    constexpr int BOTTOM_MARKS = MARK_BOTTOM_LEFT | MARK_BOTTOM_RIGHT;
    int marks = 0;
    if (Mode == SEL_CELLS) {
        // The four tests are independent: in a single-row block the left cell gets both left
        // marks.
        if (row == RectTop && column == RectLeft) {
            marks |= MARK_TOP_LEFT;
        }
        if (row == RectTop && column == RectRight) {
            marks |= MARK_TOP_RIGHT;
        }
        if (row == RectBottom && column == RectLeft) {
            marks |= MARK_BOTTOM_LEFT;
        }
        if (row == RectBottom && column == RectRight) {
            marks |= MARK_BOTTOM_RIGHT;
        }
        // Here the column alone decides, so any row on an edge column carries both marks of that
        // side.
        if (yCollapsed) {
            if (column == RectLeft) {
                marks |= LEFT_MARKS;
            }
            if (column == RectRight) {
                marks |= RIGHT_MARKS;
            }
        }
        if (xCollapsed) {
            if (row == RectTop) {
                marks |= TOP_MARKS;
            }
            if (row == RectBottom) {
                marks |= BOTTOM_MARKS;
            }
        }
    } else if (Mode == SEL_COLUMNS && row == -1) {
        // A header takes both marks of its side, and a later column at the right end likewise.
        if (column == RectLeft) {
            marks |= LEFT_MARKS;
        }
        if (column == RectRight) {
            marks |= RIGHT_MARKS;
        }
    } else if (Mode == SEL_ROWS && column == -1) {
        if (row == RectTop) {
            marks |= TOP_MARKS;
        }
        if (row == RectBottom) {
            marks |= BOTTOM_MARKS;
        }
    }
    return marks;
}
