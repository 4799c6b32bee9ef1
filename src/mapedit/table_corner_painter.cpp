/*
 * Paints the boxes and captions in the table's upper left corner, where the column and row headers
 * meet. Each axis gets either a header corner with its own caption or, when collapsed, a box with
 * the value caption; a further box stands for the whole table when neither is collapsed. Each box
 * is filled according to how many of its cells are selected, and its caption is drawn over it
 * afterwards. The painter's font is shared by these steps, so one that shrinks it has to put it
 * back. A cell grid gets axis captions but no boxes.
 */
#include "mapedit/table_corner_painter.h"

#include "common/language_text.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

// The tab must have a current sheet, as it is dereferenced here.
TableCornerPainter::TableCornerPainter(GdiCanvas& canvas, const TTab& tab, bool printing)
    : canvas_(canvas), tab_(tab), sheet_(*tab.currentSheet()), x_(sheet_.AxisX), y_(sheet_.AxisY),
      table_(tab.tableGeometry()), printing_(printing),
      cellGrid_((tab.options() & TAB_OPT_CELL_GRID) != 0),
      width_(static_cast<int>(table_.CellWidth)), height_(static_cast<int>(table_.CellHeight)),
      tableFont_(std::abs(sheet_.TableFontSize)), captionFont_(tab.fontOfSize(tableFont_)),
      captionX_(SelectLanguageText(x_.Caption)), captionY_(SelectLanguageText(y_.Caption)),
      captionZ_(SelectLanguageText(sheet_.AxisZ.Caption))
{
    // The sign of TableFontSize carries the weight: 12 is bold, -12 is regular at the same size.
    // Bold changes text widths, so it has to be set before measuring.
    captionFont_.setBold(sheet_.TableFontSize > 0);
    measured_ = tab.measure(captionFont_);
}

void TableCornerPainter::Paint()
{
    canvas_.Painter().setFont(captionFont_);
    if (x_.Collapsed != 0) {
        paintCollapsedXBox();
    } else {
        paintColumnCorner();
    }
    if (y_.Collapsed != 0) {
        paintCollapsedYBox();
    } else {
        paintRowCorner();
    }
    paintTableBox();
    canvas_.Painter().setFont(tab_.font());
}

TableCornerPainter::StateFill TableCornerPainter::fill(int selected, int total) const
{
    // Testing for 0 first keeps an empty sheet, where total is 0 as well, from looking fully
    // selected. With a total of 5, a count of 3 gives the part colour on a raised box and 5 the
    // full colour on a pressed one.
    if (printing_ || selected == 0) {
        return StateFill{tab_.controlColour(), false, false};
    }
    return selected >= total ? StateFill{tab_.colour(COLOUR_HEADER_SELECTED), true, true}
                             : StateFill{tab_.colour(COLOUR_HEADER_PART_SELECTED), false, false};
}

void TableCornerPainter::box(int left, int top, int width, int height, StateFill state)
{
    Draw3DBox(canvas_, left, top, width, height, state.pressed, state.colour,
              tab_.colour(COLOUR_GLYPH_DARK), tab_.colour(COLOUR_GLYPH_LIGHT));
}

void TableCornerPainter::caption(const std::string& text, int left, int top, bool allSelected)
{
    // The caption moves one pixel with the pressed face. A cell grid has no box behind it, so its
    // captions stay black and unmoved.
    const bool white = allSelected && !cellGrid_;
    DrawTextAt(canvas_, left + (white ? 1 : 0), top + (white ? 1 : 0), text,
               white ? clWhite : clBlack);
}

// Leaves the shrunk font set on the painter to match the returned measure, so callers must set
// captionFont_ again after drawing.
std::unique_ptr<TextMeasure> TableCornerPainter::fittedValueCaption(int available)
{
    const int width = measured_->textWidth(captionZ_);
    if (width <= available || width <= 0) {
        return tab_.measure(captionFont_);
    }
    // Multiplying first keeps the integer division from giving 0: size 12 with 60 pixels for a 90
    // pixel caption gives 8.
    QFont shrunk = tab_.fontOfSize(std::max(1, tableFont_ * available / width));
    shrunk.setBold(captionFont_.bold());
    canvas_.Painter().setFont(shrunk);
    return tab_.measure(shrunk);
}

// paintRowCorner passes -1 here, so GetFlags has to accept that index as well as those of the
// cells.
int TableCornerPainter::selectedInColumn(int column) const
{
    int selected = 0;
    for (int r = 0; r < y_.ItemCount; ++r) {
        selected += sheet_.Selection.GetFlags(column, r) != 0 ? 1 : 0;
    }
    return selected;
}

int TableCornerPainter::selectedInRow(int row) const
{
    int selected = 0;
    for (int c = 0; c < x_.ItemCount; ++c) {
        selected += sheet_.Selection.GetFlags(c, row) != 0 ? 1 : 0;
    }
    return selected;
}

void TableCornerPainter::paintCollapsedXBox()
{
    if (cellGrid_) {
        return;
    }
    const int x0 = table_.CellLeft;
    const int y0 = table_.CellTop;
    const int left = table_.TableLeft + table_.RowHeaderWidth + 2;
    const StateFill state = fill(selectedInColumn(x_.KeptIndex), y_.ItemCount);
    box(left, y0 - 30, x0 + width_ - left, 28, state);
    // The 4 leaves two pixels free at either side of the caption.
    const auto fitted = fittedValueCaption(x0 + width_ - left - 4);
    const int width = fitted->textWidth(captionZ_);
    caption(captionZ_, (left + x0 + width_ - width) / 2, (2 * y0 - fitted->textHeight() - 31) / 2,
            state.all);
    // The row corner may be painted next with positions measured in captionFont_, so a shrunk font
    // left here would misplace its caption.
    canvas_.Painter().setFont(captionFont_);
}

void TableCornerPainter::paintColumnCorner()
{
    const int L = table_.TableLeft, T = table_.TableTop;
    const int RW = table_.RowHeaderWidth, CH = table_.ColumnHeaderHeight;
    const int x0 = table_.CellLeft;
    const StateFill state = fill(selectedInRow(-1), x_.ItemCount);
    const bool yCollapsed = y_.Collapsed != 0;
    if (!cellGrid_) {
        // The points run top left, bottom left, bottom right, top right, an order
        // paintHeaderCorner relies on for its light edges. The left edge slants to leave room for
        // the row corner, or is upright when the rows are collapsed.
        paintHeaderCorner({yCollapsed ? QPoint(L + 1, T) : QPoint(L + 2, T),
                           yCollapsed ? QPoint(L + 1, T + CH - 1) : QPoint(L + RW + 1, T + CH - 1),
                           QPoint(x0 - 1, T + CH - 1), QPoint(x0 - 1, T)},
                          yCollapsed, state);
    }
    const int width = measured_->textWidth(captionX_);
    if (yCollapsed && !cellGrid_) {
        caption(captionX_, (L + x0 - width) / 2, T + (CH - measured_->textHeight()) / 2, state.all);
    } else {
        // Right-aligned, three pixels short of the cells, which keeps it towards the wide end of
        // the slanted shape.
        caption(captionX_, x0 - width - 3, T, state.all);
    }
}

void TableCornerPainter::paintCollapsedYBox()
{
    if (cellGrid_) {
        return;
    }
    const int L = table_.TableLeft;
    const int x0 = table_.CellLeft;
    const int y0 = table_.CellTop;
    const int top = table_.TableTop + table_.ColumnHeaderHeight + 2;
    const StateFill state = fill(selectedInRow(y_.KeptIndex), x_.ItemCount);
    box(L, top, x0 - L - 2, y0 + height_ - top, state);
    const auto fitted = fittedValueCaption(x0 - L - 6);
    const int width = fitted->textWidth(captionZ_);
    // Centred between L and the cells: with L 20, x0 120 and a 40 pixel caption it starts at 50.
    caption(captionZ_, (x0 + L - width) / 2, y0 + (height_ - fitted->textHeight()) / 2, state.all);
    canvas_.Painter().setFont(captionFont_);
}

void TableCornerPainter::paintRowCorner()
{
    const int L = table_.TableLeft, T = table_.TableTop;
    const int RW = table_.RowHeaderWidth, CH = table_.ColumnHeaderHeight;
    const int y0 = table_.CellTop;
    const StateFill state = fill(selectedInColumn(-1), y_.ItemCount);
    const bool xCollapsed = x_.Collapsed != 0;
    if (!cellGrid_) {
        // Here the points run top left, top right, bottom right, bottom left, so the top edge is
        // the slanted one. With the columns collapsed it is level at y0 - 30, in line with the top
        // of the value box beside it.
        paintHeaderCorner({QPoint(L, xCollapsed ? y0 - 30 : T + 2),
                           QPoint(L + RW - 1, xCollapsed ? y0 - 30 : T + CH + 1),
                           QPoint(L + RW - 1, y0 - 1), QPoint(L, y0 - 1)},
                          xCollapsed, state);
    }
    if (xCollapsed && !cellGrid_) {
        const int width = measured_->textWidth(captionY_);
        caption(captionY_, L + (RW - width) / 2, (y0 - 30 + y0 - measured_->textHeight()) / 2,
                state.all);
    } else {
        caption(captionY_, L + 5, y0 - measured_->textHeight() - 5, state.all);
    }
}

void TableCornerPainter::paintHeaderCorner(const std::array<QPoint, 4>& corner, bool otherCollapsed,
                                           StateFill state)
{
    canvas_.Pen = GdiPen{tab_.colour(COLOUR_GLYPH_DARK), 1, false};
    canvas_.Brush = GdiBrush{state.colour, false, nullptr};
    canvas_.Polygon(corner);
    // The polygon's outline is dark all round, and light lines then go over part of it. From
    // corner 3 they run to corner 0, the top or left side, for a raised look, or through corner 2
    // to corner 1 for a pressed one. The edge from 0 to 1 is lit only when it is straight.
    canvas_.Pen.Colour = tab_.colour(COLOUR_GLYPH_LIGHT);
    canvas_.MoveTo(corner[3].x(), corner[3].y());
    if (state.all) {
        canvas_.LineTo(corner[2].x(), corner[2].y());
    }
    const QPoint& end = corner[state.all ? 1 : 0];
    canvas_.LineTo(end.x(), end.y());
    if (!state.all && otherCollapsed) {
        canvas_.LineTo(corner[1].x(), corner[1].y());
    }
}

void TableCornerPainter::paintTableBox()
{
    if (cellGrid_ || x_.Collapsed != 0 || y_.Collapsed != 0) {
        return;
    }
    // Counts cells alone, not headers, to match the product of the item counts passed as the total
    // below.
    int cells = 0;
    for (int c = 0; c < x_.ItemCount; ++c) {
        cells += selectedInColumn(c);
    }
    const int L = table_.TableLeft, T = table_.TableTop;
    const int RW = table_.RowHeaderWidth, CH = table_.ColumnHeaderHeight;
    // Starts two pixels past the header strips and ends one short of the cells: with L 0, RW 40
    // and CellLeft 100 it begins at 42 and is 57 wide.
    box(L + RW + 2, T + CH + 2, table_.CellLeft - L - RW - 3, table_.CellTop - T - CH - 3,
        fill(cells, x_.ItemCount * y_.ItemCount));
}
