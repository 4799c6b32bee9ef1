/*
 * Paints the table view of the current sheet: header strips, cells, selection marks, item texts,
 * item counts and the rings around the live point. PaintTable runs the whole sequence from back to
 * front, first filling WorkBuffer with interpolated values that the text pass may show later. The
 * live rings are a separate, lighter pass that draws over a finished picture and then repeats the
 * texts inside the rings. The methods here share one coordinate scheme: an index of -1 stands for
 * a header, and a collapsed axis shows just its KeptIndex item. They read CurrentSheet without a
 * check of their own, except PaintTable, which returns when it is null.
 */
#include "common/language_text.h"
#include "common/qt_colour.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/interpolation.h"
#include "mapedit/tab.h"
#include "mapedit/table_corner_painter.h"
#include "mapedit/value_format.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace {

// These two colours are fixed here, unlike the others, which come from the Colours table or are
// standard constants.
constexpr TColor FIXED_WHITE = 0xFFFFFF;
constexpr TColor LOCKED_GREY = 0x808080;
constexpr double HEADER_FONT_GROWTH = 1.4;
// Applied to a size that may already have grown by HEADER_FONT_GROWTH, so a locked axis with the
// default size ends near 1.2 times the base. A size of 20 becomes 20 * 0.857 = 17.1, drawn as 17.
constexpr double LOCKED_FONT_SHRINK = 1.2 / 1.4;
constexpr int COUNT_FONT_SIZE = 10;
// An item's text, drawn 2 px right of its box's centre, keeps inside it.
constexpr int ITEM_TEXT_MARGINS = 4;
// One string carries the label in three languages, so it has to pass through SelectLanguageText
// before it is measured or drawn.
constexpr const char* TEXT_COLUMN_COUNT = "###Number of columns##Anzahl der Spalten##Počet sloupců";

// Cuts off the fraction. Cell sizes are fractional, so edges are computed from the item number
// each time instead of by adding up rounded widths. With CellLeft 100 and a width of 20.5 the
// edges are 100, 120 and 141: the columns differ by a pixel, but no gap opens and no error builds
// up.
int px(double value)
{
    return static_cast<int>(value);
}

// Counts an item with any flag as selected, so interpolation corners are included. Pass -1 as the
// row for a column header, or as the column for a row header.
bool flagged(const TSel& selection, int column, int row)
{
    return selection.GetFlags(column, row) != 0;
}

} // namespace

// Fills WorkBuffer with the values the selection would have after interpolation, leaving the sheet
// itself unchanged. The buffer has a single use at a time: column headers, row headers or cells,
// depending on what is selected. paintTableTexts must read it with the matching index.
void TTab::computeInterpolationPreview()
{
    const CSheet& sheet = *CurrentSheet;
    const TSel& selection = sheet.Selection;
    // Interpolation works between the edges of one rectangle. For any other selection the buffer
    // keeps its former content.
    if (selection.IsRectangle == 0) {
        return;
    }
    // std::copy does not check the target's size, so WorkBuffer must hold at least as many values
    // as the longest of the three axes' Values.
    std::span<std::int32_t> work(WorkBuffer);
    if (selection.MinRow == -1) {
        // A header strip is treated as a region one line high, with both line numbers 0 and no
        // axis weights. This test comes first, so it also wins if both minimums are -1.
        std::copy(sheet.AxisX.Values.begin(), sheet.AxisX.Values.end(), work.begin());
        InterpolateRegion(work.first(GRID_COLUMNS), GRID_STRIDE, {}, {}, selection.RectLeft, 0,
                          selection.RectRight, 0);
    } else if (selection.MinColumn == -1) {
        // The row headers are laid out as a horizontal line too, which is why RectTop and
        // RectBottom stand where the other calls pass left and right.
        std::copy(sheet.AxisY.Values.begin(), sheet.AxisY.Values.end(), work.begin());
        InterpolateRegion(work.first(GRID_ROWS), GRID_STRIDE, {}, {}, selection.RectTop, 0,
                          selection.RectBottom, 0);
    } else {
        std::copy(sheet.AxisZ.Values.begin(), sheet.AxisZ.Values.end(), work.begin());
        // Only an axis with ValueAxis set passes its values as weights. An empty span tells
        // InterpolateRegion that there are none for that direction.
        const auto weights = [](const CAxe& axis) {
            return axis.ValueAxis != 0 ? std::span<const std::int32_t>(axis.Values)
                                       : std::span<const std::int32_t>();
        };
        InterpolateRegion(work, GRID_STRIDE, weights(sheet.AxisX), weights(sheet.AxisY),
                          selection.RectLeft, selection.RectTop, selection.RectRight,
                          selection.RectBottom);
    }
}

// The order of the calls is the stacking order of the picture. The preview must come before the
// texts that read it, and the texts come after the shading, frames and outlines so that these do
// not cover them.
void TTab::PaintTable(GdiCanvas& canvas)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    computeInterpolationPreview();
    HScroll.Paint(canvas);
    VScroll.Paint(canvas);
    paintTableBackground(canvas);
    paintCorner(canvas);
    paintStripsAndCells(canvas);

    const TSel& selection = CurrentSheet->Selection;
    const bool cellGrid = (Options & TAB_OPT_CELL_GRID) != 0;
    const bool headerSelection = selection.MinColumn == -1 || selection.MinRow == -1;
    // A minimum below -1 means there is no block to frame. In the cell-grid mode only header
    // selections get a frame here. The pen is one pixel wider while the widget has the keyboard
    // focus.
    if (selection.MinColumn >= -1 && selection.MinRow >= -1 && (!cellGrid || headerSelection)) {
        paintBlockFrame(canvas, selection.MinColumn, selection.MinRow, selection.MaxColumn,
                        selection.MaxRow, clBlack, hasFocus() ? 3 : 2, true);
    }
    paintOutlines(canvas);
    // The drag target is drawn after the selection frame and outlines, in grey and without a fill
    // handle, so it stays visible where the two overlap. DragTarget holds first column, first row,
    // last column, last row.
    if (DragMode != 0) {
        paintBlockFrame(canvas, DragTarget[0], DragTarget[1], DragTarget[2], DragTarget[3],
                        LOCKED_GREY, 3, false);
    }
    paintTableTexts(canvas);
    paintItemCounts(canvas);
    DrawStepGlyphs(canvas);

    const CAxe& y = CurrentSheet->AxisY;
    const int rowsShown = std::min(y.ItemCount, MaxVisibleRows);
    if (View == TAB_VIEW_TABLE && (Options & TAB_OPT_BUTTONS) == 0 &&
        Bitmaps[BITMAP_SMALL_GRAPH] != nullptr) {
        // A collapsed axis occupies one row, whatever its ItemCount, so the small graph moves up
        // below that row.
        const int n = y.Collapsed != 0 ? 1 : rowsShown;
        canvas.Draw(TableLeft - 10, px(CellTop + n * CellHeight - 2), *Bitmaps[BITMAP_SMALL_GRAPH]);
    }
    if (cellGrid) {
        const int n = y.Collapsed != 0 ? 0 : rowsShown;
        // Places the 10 px box so that its right edge meets the right edge of the row headers.
        const int left = TableLeft + RowHeaderWidth - 10;
        const int top = px(CellTop + n * CellHeight + 5);
        canvas.Pen = GdiPen{clBlack, 1, false};
        canvas.Brush = GdiBrush{ControlColour, false, nullptr};
        canvas.Rectangle(left, top, left + 10, top + 10);
        // The picture shown is the opposite of the current state: a proportional grid shows the
        // "not proportional" bitmap. If that bitmap is not loaded, only the empty box remains.
        const QImage* mark =
            Bitmaps[Graph.GridProportional != 0 ? BITMAP_NOT_PROPORTIONAL : BITMAP_PROPORTIONAL];
        if (mark != nullptr) {
            canvas.Draw(left, top, *mark);
        }
    }
    // Puts back the default pen and brush, so that later drawing on this canvas does not inherit
    // the ones last used here.
    canvas.Pen = GdiPen{};
    canvas.Brush = GdiBrush{};
}

// Draws the header and cell areas as large boxes and then divides them with grid lines, instead of
// drawing a box per item. In print mode the filled boxes are left out and just the lines remain.
// The cell area is skipped entirely in the cell-grid mode.
void TTab::paintTableBackground(GdiCanvas& canvas)
{
    const CSheet& sheet = *CurrentSheet;
    const double w = CellWidth, h = CellHeight;
    const TColor dark = Colours[COLOUR_GLYPH_DARK], light = Colours[COLOUR_GLYPH_LIGHT];
    const bool cellGrid = (Options & TAB_OPT_CELL_GRID) != 0;
    if (PrintMode == 0) {
        if (sheet.AxisX.Collapsed == 0) {
            Draw3DBox(canvas, CellLeft, TableTop, px(VisibleColumns * w), ColumnHeaderHeight, true,
                      sheet.AxisX.HeaderColour, dark, light);
        }
        if (sheet.AxisY.Collapsed == 0) {
            Draw3DBox(canvas, TableLeft, CellTop, RowHeaderWidth, px(VisibleRows * h), true,
                      sheet.AxisY.HeaderColour, dark, light);
        }
        if (!cellGrid) {
            Draw3DBox(canvas, CellLeft, CellTop, px(VisibleColumns * w), px(VisibleRows * h), true,
                      sheet.AxisZ.HeaderColour, dark, light);
        }
    }
    canvas.Pen = GdiPen{Colours[COLOUR_GRID_LINES], 1, false};
    // Starts at 1 because the outer edges belong to the boxes: three columns need two lines, at
    // offsets 1 * w and 2 * w.
    for (int d = 1; d < VisibleColumns; ++d) {
        const int x = px(CellLeft + d * w);
        canvas.MoveTo(x, TableTop);
        canvas.LineTo(x, TableTop + ColumnHeaderHeight);
        if (!cellGrid) {
            canvas.MoveTo(x, CellTop);
            canvas.LineTo(x, px(CellTop + VisibleRows * h));
        }
    }
    for (int e = 1; e < VisibleRows; ++e) {
        const int y = px(CellTop + e * h);
        canvas.MoveTo(TableLeft, y);
        canvas.LineTo(TableLeft + RowHeaderWidth, y);
        if (!cellGrid) {
            canvas.MoveTo(CellLeft, y);
            canvas.LineTo(px(CellLeft + VisibleColumns * w), y);
        }
    }
}

// The corner above the row headers: the axis captions, split by the
// diagonal into the part that selects all columns and the part that selects
// all rows, and the select-all box between the strips.
void TTab::paintCorner(GdiCanvas& canvas)
{
    TableCornerPainter(canvas, *this, PrintMode != 0).Paint();
}

// Adds what depends on the selection: the state boxes between headers and cells, the shading of
// selected items and the corner triangles. It runs over the finished background and before the
// frames and texts.
void TTab::paintStripsAndCells(GdiCanvas& canvas)
{
    const CSheet& sheet = *CurrentSheet;
    const TSel& selection = sheet.Selection;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    const double w = CellWidth, h = CellHeight;
    const int L = TableLeft, T = TableTop, RW = RowHeaderWidth, CH = ColumnHeaderHeight;
    const int x0 = CellLeft, y0 = CellTop;
    const bool cellGrid = (Options & TAB_OPT_CELL_GRID) != 0;
    const bool xCollapsed = x.Collapsed != 0, yCollapsed = y.Collapsed != 0;
    // Turns a position on screen into an item index. With a collapsed axis each position gives
    // KeptIndex. Otherwise, scrolled to FirstVisible 5, position 2 is column 7.
    const auto columnAt = [&](int d) { return xCollapsed ? x.KeptIndex : x.FirstVisible + d; };
    const auto rowAt = [&](int e) { return yCollapsed ? y.KeptIndex : y.FirstVisible + e; };
    // Shows how much of a column or row is selected: plain for none, one colour for a part, and
    // pressed with another colour for all. In print mode it stays plain whatever is selected.
    const auto stateBox = [&](int left, int top, int width, int height, int selected, int total) {
        TColor colour = ControlColour;
        bool pressed = false;
        if (PrintMode == 0 && selected > 0) {
            pressed = selected >= total;
            colour =
                pressed ? Colours[COLOUR_HEADER_SELECTED] : Colours[COLOUR_HEADER_PART_SELECTED];
        }
        Draw3DBox(canvas, left, top, width, height, pressed, colour, Colours[COLOUR_GLYPH_DARK],
                  Colours[COLOUR_GLYPH_LIGHT]);
    };
    // The checkerboard and white bevel of a selected item among several.
    const auto shade = [&](int left, int top, int right, int bottom) {
        ShadeRect(canvas.Image(), left + 1, top + 1, right - left - 2, bottom - top - 2,
                  QtRgb(Colours[COLOUR_SELECTED_CHECKER]));
        canvas.Pen = GdiPen{FIXED_WHITE, 1, false};
        for (int k = 1; k <= 2; ++k) {
            canvas.MoveTo(left + 1, bottom - k);
            canvas.LineTo(right, bottom - k);
            canvas.MoveTo(right - k, top);
            canvas.LineTo(right - k, bottom);
        }
    };
    const TColor marks =
        InterpolationHot != 0 ? Colours[COLOUR_INTERPOLATION_MARKS] : Colours[COLOUR_CORNER_MARKS];

    if (!cellGrid) {
        for (int d = 0; d < VisibleColumns && !xCollapsed; ++d) {
            int selected = 0;
            // Counts over all rows, not just the visible ones, so the box is right even when part
            // of the selection is scrolled out of view. With the rows collapsed, each pass asks
            // about the kept row, so the result is 0 or ItemCount: of 8 rows, a selected kept row
            // gives 8 of 8 and the box is pressed.
            for (int r = 0; r < y.ItemCount; ++r) {
                selected += flagged(selection, columnAt(d), yCollapsed ? y.KeptIndex : r) ? 1 : 0;
            }
            // The box fills the strip between the column headers and the first cell row with a
            // small margin. With T 10, CH 20 and y0 40 it starts at 32 and is 7 high, ending just
            // before the cells.
            stateBox(px(x0 + d * w) + 1, T + CH + 2, px(w) - 1, y0 - T - CH - 3, selected,
                     y.ItemCount);
        }
        for (int e = 0; e < VisibleRows && !yCollapsed; ++e) {
            int selected = 0;
            for (int c = 0; c < x.ItemCount; ++c) {
                selected += flagged(selection, xCollapsed ? x.KeptIndex : c, rowAt(e)) ? 1 : 0;
            }
            stateBox(L + RW + 2, px(y0 + e * h) + 1, x0 - L - RW - 3, px(h) - 1, selected,
                     x.ItemCount);
        }
        for (int d = 0; d < VisibleColumns; ++d) {
            for (int e = 0; e < VisibleRows; ++e) {
                const int c = columnAt(d), r = rowAt(e);
                const int left = px(x0 + d * w), top = px(y0 + e * h);
                // The far edge is taken from the next item's position rather than from left plus
                // width, so neighbouring items share the same edge after the fraction is cut off.
                const int right = px(x0 + (d + 1) * w), bottom = px(y0 + (e + 1) * h);
                // A single selected item is not shaded; the block frame alone marks it.
                if (flagged(selection, c, r) && selection.Count > 1) {
                    shade(left, top, right, bottom);
                }
                // The triangles follow the shading because they lie on top of it, and appear only
                // on an axis that can be edited.
                if (sheet.AxisZ.Editable != 0) {
                    DrawCornerTriangles(
                        canvas, left + 1, top + 1, right - left - 2, bottom - top - 2,
                        selection.CornerMarks(c, r, x.Collapsed, y.Collapsed), marks);
                }
            }
        }
    }
    for (int d = 0; d < VisibleColumns && !xCollapsed; ++d) {
        const int c = columnAt(d);
        const int left = px(x0 + d * w), right = px(x0 + (d + 1) * w);
        // The header strips are handled outside the cell-grid test, so their selection shows in
        // both modes.
        if (flagged(selection, c, -1) && selection.Count > 1) {
            shade(left, T, right, T + CH);
        }
        if (x.Editable != 0) {
            DrawCornerTriangles(canvas, left + 1, T + 1, right - left - 2, CH - 1,
                                selection.CornerMarks(c, -1, 0, 0), marks);
        }
    }
    for (int e = 0; e < VisibleRows && !yCollapsed; ++e) {
        const int r = rowAt(e);
        const int top = px(y0 + e * h), bottom = px(y0 + (e + 1) * h);
        if (flagged(selection, -1, r) && selection.Count > 1) {
            shade(L, top, L + RW, bottom);
        }
        if (y.Editable != 0) {
            DrawCornerTriangles(canvas, L + 1, top + 1, RW - 1, bottom - top - 2,
                                selection.CornerMarks(-1, r, 0, 0), marks);
        }
    }
}

// Redraws only the live point's marks over a picture that PaintTable has already made. It does not
// refill WorkBuffer, so an interpolation preview inside a ring comes from the values left there by
// the last full paint.
void TTab::paintLivePoint(GdiCanvas& canvas)
{
    const CSheet& sheet = *CurrentSheet;
    const TColor colour =
        sheet.LiveState == 1 ? Colours[COLOUR_LIVE_IN_USE] : Colours[COLOUR_LIVE_OTHER];
    const std::vector<QRect> boxes = liveRingBoxes();
    if (boxes.empty()) {
        return;
    }
    for (const QRect& box : boxes) {
        DrawRing(canvas, box.x(), box.y(), box.width(), box.height(), colour);
    }
    // The rings lie over the rest of the picture, so that a move draws them
    // again alone; the texts they surround stay readable over them.
    const LiveRings rings = liveRings();
    // Passing the rings restricts the text pass to the ringed items. They must be worked out from
    // the same sheet state as the boxes above.
    paintTableTexts(canvas, &rings);
    DrawStepGlyphs(canvas);
}

// The live point's column header, row header and cell, as far as they are shown.
TTab::LiveRings TTab::liveRings() const
{
    LiveRings rings;
    const CSheet& sheet = *CurrentSheet;
    if ((sheet.Flags & SHEET_LIVE) == 0 || sheet.LiveState == 0) {
        return rings;
    }
    // Column and Row are positions on screen, not sheet indexes: live column 7 with FirstVisible 5
    // gives 2, and a column scrolled off to the left gives a negative number. A collapsed axis
    // uses position 0, the place of its one shown item.
    rings.Column = sheet.AxisX.Collapsed != 0 ? 0 : sheet.LiveColumn - sheet.AxisX.FirstVisible;
    rings.Row = sheet.AxisY.Collapsed != 0 ? 0 : sheet.LiveRow - sheet.AxisY.FirstVisible;
    const bool columnShown = rings.Column >= 0 && rings.Column < VisibleColumns;
    const bool rowShown = rings.Row >= 0 && rings.Row < VisibleRows;
    rings.ColumnHeader = sheet.AxisX.Collapsed == 0 && columnShown;
    rings.RowHeader = sheet.AxisY.Collapsed == 0 && rowShown;
    // A negative LiveState still rings the headers but not the cell. The cell also needs both its
    // column and its row in view, while each header depends on its own axis alone.
    rings.Cell =
        sheet.LiveState > 0 && columnShown && rowShown && (Options & TAB_OPT_CELL_GRID) == 0;
    return rings;
}

// Gives the ring rectangles in the order column header, row header, cell. The list is empty when
// nothing of the live point is shown, which paintLivePoint uses to stop early.
std::vector<QRect> TTab::liveRingBoxes() const
{
    std::vector<QRect> boxes;
    const LiveRings rings = liveRings();
    const double w = CellWidth, h = CellHeight;
    const int left = px(CellLeft + rings.Column * w), top = px(CellTop + rings.Row * h);
    if (rings.ColumnHeader) {
        boxes.emplace_back(left, TableTop, px(w), ColumnHeaderHeight);
    }
    if (rings.RowHeader) {
        boxes.emplace_back(TableLeft, top, RowHeaderWidth, px(h));
    }
    if (rings.Cell) {
        boxes.emplace_back(left, top, px(w), px(h));
    }
    return boxes;
}

// Frames a block of items, clipped to what the table shows: a side cut
// off by the clipping is left out, and a block wholly outside is not framed.
void TTab::paintBlockFrame(GdiCanvas& canvas, int c0, int r0, int c1, int r1, TColor colour,
                           int penWidth, bool fillHandle)
{
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    // The corners may come in any order, as when a drag runs up or to the left. The code below
    // relies on first being no greater than last.
    if (c0 > c1) {
        std::swap(c0, c1);
    }
    if (r0 > r1) {
        std::swap(r0, r1);
    }
    // Moves a block onto the single item shown by a collapsed axis and returns false if nothing of
    // the block is shown. With KeptIndex 4, a selection of columns 2 to 6 covers it and becomes
    // FirstVisible on both ends, so the offset below is 0. A selection of 5 to 6 is not framed.
    const auto mapCollapsed = [](const CAxe& axis, int& first, int& last, int ownHeader,
                                 int otherHeader) {
        if (axis.Collapsed == 0) {
            return true;
        }
        if (ownHeader == -1) {
            return true; // a selection of the other axis's headers
        }
        if (otherHeader == -1) {
            return false; // headers of the collapsed axis are not shown
        }
        if (first <= axis.KeptIndex && axis.KeptIndex <= last) {
            first = last = axis.FirstVisible;
            return true;
        }
        return false;
    };
    // The first call may change c0, but never to or from -1 as a header mark, so the second call
    // can still use it to recognise a row header selection.
    if (!mapCollapsed(x, c0, c1, c0, r0) || !mapCollapsed(y, r0, r1, r0, c0)) {
        return;
    }
    const double w = CellWidth, h = CellHeight;
    const int fc = x.FirstVisible, fr = y.FirstVisible;
    int left = c0 == -1 ? TableLeft : px(CellLeft + (c0 - fc) * w);
    // The far edge is the start of the item after the last one, hence the + 1. For columns 2 to 4
    // with FirstVisible 2 it lies three widths from CellLeft.
    int right = c1 == -1 ? TableLeft + RowHeaderWidth : px(CellLeft + (c1 - fc + 1) * w);
    int top = r0 == -1 ? TableTop : px(CellTop + (r0 - fr) * h);
    int bottom = r1 == -1 ? TableTop + ColumnHeaderHeight : px(CellTop + (r1 - fr + 1) * h);
    // A header selection may reach into the header area, while a cell selection that is scrolled
    // must stop at the first cell and not run over the headers.
    const int clipLeft = c0 == -1 ? TableLeft : CellLeft;
    const int clipRight = px(CellLeft + VisibleColumns * w);
    const int clipTop = r0 == -1 ? TableTop : CellTop;
    const int clipBottom = px(CellTop + VisibleRows * h);
    // Limits an edge to the visible range and reports what happened: -1 if it was cut at the low
    // end, 1 at the high end, 0 if it was left alone.
    const auto clip = [](int& edge, int from, int to) {
        if (edge < from) {
            edge = from;
            return -1;
        }
        if (edge > to) {
            edge = to;
            return 1;
        }
        return 0;
    };
    const int markLeft = clip(left, clipLeft, clipRight);
    const int markRight = clip(right, clipLeft, clipRight);
    const int markTop = clip(top, clipTop, clipBottom);
    const int markBottom = clip(bottom, clipTop, clipBottom);
    // Tells whether the block crosses the visible range. Cut on both ends gives -1 + 1 = 0 and cut
    // on one end gives 1 or -1, so it is in view. Both edges beyond the same end give 2 or -2, and
    // nothing may be drawn.
    const bool acrossX = std::abs(markLeft + markRight) <= 1;
    const bool acrossY = std::abs(markTop + markBottom) <= 1;
    canvas.Pen = GdiPen{colour, penWidth, false};
    // Draws a side only if its own edge was not cut and the block is in view in the other
    // direction. A missing side thus shows that the selection continues beyond the view.
    const auto side = [&](int mark, bool across, int xa, int ya, int xb, int yb) {
        if (mark == 0 && across) {
            canvas.MoveTo(xa, ya);
            canvas.LineTo(xb, yb);
        }
    };
    side(markLeft, acrossY, left, top, left, bottom);
    side(markRight, acrossY, right, top, right, bottom);
    side(markTop, acrossX, left, top, right, top);
    side(markBottom, acrossX, left, bottom, right, bottom);
    canvas.Pen.Width = 1;
    // The handle sits on the lower right corner, so it appears only if that corner is really in
    // view. The two white lines set it off from the frame, and the 5 px box starts 2 px before the
    // corner to have it in the middle.
    if (fillHandle && markRight == 0 && markBottom == 0 && acrossX && acrossY) {
        canvas.Pen.Colour = FIXED_WHITE;
        canvas.MoveTo(right - 3, bottom - 1);
        canvas.LineTo(right - 3, bottom + 2);
        canvas.MoveTo(right - 1, bottom - 3);
        canvas.LineTo(right + 2, bottom - 3);
        FillBox(canvas, right - 2, bottom - 2, 5, 5, clBlack);
    }
}

// Draws thin lines along the border of the selected items. Since each item looks at its own
// neighbours, selections that are not rectangles get a correct contour, which the single block
// frame cannot give.
void TTab::paintOutlines(GdiCanvas& canvas)
{
    const CSheet& sheet = *CurrentSheet;
    const TSel& selection = sheet.Selection;
    // A single item already has its frame from paintBlockFrame.
    if (selection.Count <= 1) {
        return;
    }
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    const double w = CellWidth, h = CellHeight;
    const int L = TableLeft, T = TableTop, RW = RowHeaderWidth, CH = ColumnHeaderHeight;
    canvas.Pen = GdiPen{clBlack, 1, false};
    const auto line = [&](int xa, int ya, int xb, int yb) {
        canvas.MoveTo(xa, ya);
        canvas.LineTo(xb, yb);
    };
    const auto columnAt = [&](int d) {
        return x.Collapsed != 0 ? x.KeptIndex : x.FirstVisible + d;
    };
    const auto rowAt = [&](int e) { return y.Collapsed != 0 ? y.KeptIndex : y.FirstVisible + e; };
    if ((Options & TAB_OPT_CELL_GRID) == 0) {
        for (int d = 0; d < VisibleColumns; ++d) {
            for (int e = 0; e < VisibleRows; ++e) {
                const int c = columnAt(d), r = rowAt(e);
                if (!flagged(selection, c, r)) {
                    continue;
                }
                const int xl = px(CellLeft + d * w), xr = px(CellLeft + (d + 1) * w);
                const int yt = px(CellTop + e * h), yb = px(CellTop + (e + 1) * h);
                // A side is drawn only where the neighbour is not selected, so no lines appear
                // inside a selected area. The lines lie 1 px inside the item, off the edge it
                // shares with its neighbour.
                if (!flagged(selection, c - 1, r)) {
                    line(xl + 1, yt + 1, xl + 1, yb);
                }
                if (!flagged(selection, c + 1, r)) {
                    line(xr - 1, yt + 1, xr - 1, yb);
                }
                if (!flagged(selection, c, r - 1)) {
                    line(xl + 1, yt + 1, xr, yt + 1);
                }
                if (!flagged(selection, c, r + 1)) {
                    line(xl + 1, yb - 1, xr, yb - 1);
                }
            }
        }
    }
    for (int d = 0; d < VisibleColumns && x.Collapsed == 0; ++d) {
        const int c = columnAt(d);
        if (!flagged(selection, c, -1)) {
            continue;
        }
        const int xl = px(CellLeft + d * w), xr = px(CellLeft + (d + 1) * w);
        if (!flagged(selection, c - 1, -1)) {
            line(xl + 1, T, xl + 1, T + CH);
        }
        if (!flagged(selection, c + 1, -1)) {
            line(xr - 1, T, xr - 1, T + CH);
        }
        // Top and bottom are drawn for each selected header, but left and right only at the ends
        // of a run. With columns 2 to 4 selected, the left line is at 2 and the right line at 4.
        line(xl, T, xr, T);
        line(xl, T + CH, xr, T + CH);
    }
    for (int e = 0; e < VisibleRows && y.Collapsed == 0; ++e) {
        const int r = rowAt(e);
        if (!flagged(selection, -1, r)) {
            continue;
        }
        const int yt = px(CellTop + e * h), yb = px(CellTop + (e + 1) * h);
        if (!flagged(selection, -1, r - 1)) {
            line(L, yt + 1, L + RW, yt + 1);
        }
        if (!flagged(selection, -1, r + 1)) {
            line(L, yb - 1, L + RW, yb - 1);
        }
        line(L, yt, L, yb);
        line(L + RW, yt, L + RW, yb);
    }
}

// Draws the texts of cells, column headers and row headers, or just the ringed ones if ringedOnly
// is given. The three parts share drawItems and differ in the small functions that supply box,
// value, preview and state for an item number.
void TTab::paintTableTexts(GdiCanvas& canvas, const LiveRings* ringedOnly)
{
    const CSheet& sheet = *CurrentSheet;
    const TSel& selection = sheet.Selection;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    const CAxe& z = sheet.AxisZ;
    const double w = CellWidth, h = CellHeight;
    const int base = BASE_FONT_SIZE;
    // FontSize carries two settings: its magnitude is the size, with 0 meaning the default, and a
    // negative sign turns bold off. A locked axis is smaller and italic, so -20 on a locked axis
    // gives size 17, italic and not bold.
    const auto fontFor = [&](const CAxe& axis) {
        const int size =
            axis.FontSize != 0 ? std::abs(axis.FontSize) : px(base * HEADER_FONT_GROWTH);
        QFont f = fontOfSize(axis.Editable != 0 ? size : px(size * LOCKED_FONT_SHRINK));
        f.setBold(axis.FontSize >= 0);
        f.setItalic(axis.Editable == 0);
        return f;
    };
    // One axis's items: the text of each, the preview value while an
    // interpolation corner is hot, and the open editor's text.
    // Items first .. last - 1 of an axis, or the one ringed.
    const auto drawItems = [&](const CAxe& axis, int first, int last, auto boxOf, auto valueOf,
                               auto previewOf, auto isEdited, auto selectedPlain) {
        const QFont itemFont = fontFor(axis);
        canvas.Painter().setFont(itemFont);
        // The painter's font changes only where the size of the text does.
        int painterSize = itemFont.pointSize();
        // Shrunken fonts are looked up per item font, so the search for a fitting size goes
        // through fittedFonts_ and not through code repeated here.
        FittedFonts::OfFont& fits = fittedFonts_.For(itemFont);
        const auto measured = measure(itemFont);
        const int textHeight = measured->textHeight();
        for (int k = first; k < last; ++k) {
            const PixelBox box = boxOf(k);
            const int ty = (box.Top + box.Bottom - textHeight) / 2;
            const QRect itemBox(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom));
            const bool edited = EditorOpen != 0 && isEdited(k);
            std::string text = FormatValue(valueOf(k), axis.Scale, axis.Unit, axis.ShowUnit);
            TColor colour = axis.Editable != 0 ? clBlack : LOCKED_GREY;
            // Corner items are excluded by selectedPlain because they are the fixed ends of the
            // interpolation. An item whose preview equals its value keeps its normal text and
            // colour, so only real changes stand out.
            if (InterpolationHot != 0 && selectedPlain(k)) {
                const std::int32_t preview = previewOf(k);
                if (preview != valueOf(k)) {
                    text = FormatValue(preview, axis.Scale, axis.Unit, axis.ShowUnit);
                    colour = Colours[COLOUR_INTERPOLATION_MARKS];
                }
            }
            // Comes after the preview, so the text being typed wins over both the stored and the
            // interpolated value.
            if (edited) {
                text = EditorText;
            }
            int width = measured->textWidth(text);
            int textTop = ty;
            // A text wider than its item, like "150 kPa" over the on/off
            // grid's narrow row headers, is drawn smaller to fit it.
            const int room = box.Right - box.Left - ITEM_TEXT_MARGINS;
            const QFont* drawnFont = &itemFont;
            // An edited text keeps its full size, because its start and selection come from
            // EditorTextRect and EditorCharX, and it is clipped to the item instead.
            if (!edited && width > room) {
                const FittedFonts::Fit& fit = fits.Find(text, room);
                drawnFont = &fit.Font;
                width = fit.Width;
                textTop = (box.Top + box.Bottom - fit.Height) / 2;
            }
            // Also switches back: after a shrunken item, the next normal one has drawnFont
            // pointing to itemFont again and so sets the old size. It must stay before the save
            // below, or the restore would undo the font while painterSize still recorded it.
            if (drawnFont->pointSize() != painterSize) {
                canvas.Painter().setFont(*drawnFont);
                painterSize = drawnFont->pointSize();
            }
            // PixelBox edges are inclusive. In a box from 0 to 49 the room is 45, and a text that
            // wide starts at (49 - 45) / 2 + 2 = 4 and covers 4 to 48, just inside.
            const int tx = edited ? EditorTextRect.Left : (box.Left + box.Right - width) / 2 + 2;
            if (edited) {
                // A long text scrolls within its item instead of covering the next ones.
                canvas.Painter().save();
                canvas.Painter().setClipRect(itemBox, Qt::IntersectClip);
            }
            // Equal ends mean a bare cursor with nothing to mark, and a negative end means no
            // selection.
            if (edited && EditorSelAnchor != EditorSelEnd && EditorSelAnchor >= 0 &&
                EditorSelEnd >= 0 && !EditorCharX.empty()) {
                const auto at = [&](int i) {
                    // The clamp keeps an index beyond the measured characters within EditorCharX.
                    // It needs at least one entry, which the condition above ensures.
                    return EditorCharX[static_cast<std::size_t>(
                        std::clamp(i, 0, static_cast<int>(EditorCharX.size()) - 1))];
                };
                // The selection may have been made backwards: anchor 5 and end 2 mark the same
                // stretch as 2 to 5. The box is filled before the text so that the text stays on
                // top.
                const int from = tx + at(std::min(EditorSelAnchor, EditorSelEnd));
                const int to = tx + at(std::max(EditorSelAnchor, EditorSelEnd));
                FillBox(canvas, from, ty, to - from, textHeight, Colours[COLOUR_EDITOR_SELECTION]);
            }
            DrawTextAt(canvas, tx, textTop, text, colour);
            if (edited) {
                canvas.Painter().restore();
            }
        }
    };
    // Selected but not an interpolation corner, which is the condition for showing a preview
    // value.
    const auto plain = [&](int column, int row) {
        const int flags = selection.GetFlags(column, row);
        return (flags & SEL_ITEM_SELECTED) != 0 && (flags & SEL_ITEM_CORNER) == 0;
    };
    const auto columnAt = [&](int d) {
        return x.Collapsed != 0 ? x.KeptIndex : x.FirstVisible + d;
    };
    const auto rowAt = [&](int e) { return y.Collapsed != 0 ? y.KeptIndex : y.FirstVisible + e; };
    const auto columnBox = [&](int d, int top, int bottom) {
        // The right edge is one less than the next column's start because the box is inclusive, so
        // neighbouring boxes do not overlap.
        return PixelBox{px(CellLeft + d * w), top, px(CellLeft + (d + 1) * w) - 1, bottom};
    };
    const auto rowBox = [&](int e, int left, int right) {
        return PixelBox{left, px(CellTop + e * h), right, px(CellTop + (e + 1) * h) - 1};
    };

    // The items of an axis to draw: all of them, or the one ringed.
    const LiveRings at = ringedOnly != nullptr ? *ringedOnly : LiveRings{};
    // Returns a half-open range of item numbers: all of them for a full paint, one for a ringed
    // item, and the empty range 0 to 0 if this part has no ring.
    const auto items = [&](int count, bool LiveRings::*ringed, int ringedItem) {
        if (ringedOnly == nullptr) {
            return std::pair{0, count};
        }
        return at.*ringed ? std::pair{ringedItem, ringedItem + 1} : std::pair{0, 0};
    };
    if ((Options & TAB_OPT_CELL_GRID) == 0) {
        // Cells are numbered row by row over the visible area. With 5 visible columns, row 2 and
        // column 3 give 2 * 5 + 3 = 13, and the functions below recover them as 13 / 5 = 2 and 13
        // % 5 = 3.
        const auto [first, last] = items(VisibleColumns * VisibleRows, &LiveRings::Cell,
                                         at.Row * VisibleColumns + at.Column);
        drawItems(
            z, first, last,
            [&](int k) {
                const PixelBox across = columnBox(k % VisibleColumns, 0, 0);
                const PixelBox down = rowBox(k / VisibleColumns, 0, 0);
                return PixelBox{across.Left, down.Top, across.Right, down.Bottom};
            },
            [&](int k) {
                return sheet.Cell(columnAt(k % VisibleColumns), rowAt(k / VisibleColumns));
            },
            [&](int k) {
                // For cells the buffer is indexed through GridIndex, while the header parts below
                // use the plain column or row number, matching how computeInterpolationPreview
                // filled it.
                return WorkBuffer[static_cast<std::size_t>(
                    GridIndex(columnAt(k % VisibleColumns), rowAt(k / VisibleColumns)))];
            },
            [&](int k) {
                return EditorColumn == columnAt(k % VisibleColumns) &&
                       EditorRow == rowAt(k / VisibleColumns);
            },
            [&](int k) { return plain(columnAt(k % VisibleColumns), rowAt(k / VisibleColumns)); });
    }
    if (x.Collapsed == 0) {
        const auto [first, last] = items(VisibleColumns, &LiveRings::ColumnHeader, at.Column);
        drawItems(
            x, first, last,
            [&](int d) { return columnBox(d, TableTop, TableTop + ColumnHeaderHeight - 1); },
            [&](int d) { return x.Values[static_cast<std::size_t>(columnAt(d))]; },
            [&](int d) { return WorkBuffer[static_cast<std::size_t>(columnAt(d))]; },
            [&](int d) { return EditorRow == -1 && EditorColumn == columnAt(d); },
            [&](int d) { return plain(columnAt(d), -1); });
    }
    if (y.Collapsed == 0) {
        const auto [first, last] = items(VisibleRows, &LiveRings::RowHeader, at.Row);
        drawItems(
            y, first, last,
            [&](int e) { return rowBox(e, TableLeft, TableLeft + RowHeaderWidth - 1); },
            [&](int e) { return y.Values[static_cast<std::size_t>(rowAt(e))]; },
            [&](int e) { return WorkBuffer[static_cast<std::size_t>(rowAt(e))]; },
            [&](int e) { return EditorColumn == -1 && EditorRow == rowAt(e); },
            [&](int e) { return plain(-1, rowAt(e)); });
    }
    // The painter is left with the widget's own font, whatever size the last item used.
    canvas.Painter().setFont(font());
}

// Writes the number of rows below the row headers and the number of columns, with a label,
// sideways at the right of the table. Each appears only if its axis can be resized and is not
// collapsed.
void TTab::paintItemCounts(GdiCanvas& canvas)
{
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    QFont countFont = fontOfSize(COUNT_FONT_SIZE);
    countFont.setBold(true);
    canvas.Painter().setFont(countFont);
    const auto measured = measure(countFont);
    if (y.Resizable != 0 && y.Collapsed == 0) {
        const std::string count = "(" + std::to_string(y.ItemCount) + ")";
        DrawTextAt(canvas, TableLeft + (RowHeaderWidth - measured->textWidth(count)) / 2,
                   px(CellTop + VisibleRows * CellHeight + 2), count, clBlack);
    }
    if (x.Resizable != 0 && x.Collapsed == 0) {
        const std::string count = "(" + std::to_string(x.ItemCount) + ")";
        const int width = measured->textWidth(count);
        // Uses the maximum number of columns, not the visible number, so the text keeps its place
        // when a sheet shows fewer columns.
        const int left = px(CellLeft + MaxVisibleColumns * CellWidth + 2);
        // Turns the painter a quarter to the left, so text starts at the given bottom and runs up.
        // The save and restore keep the shift and rotation from reaching later drawing.
        const auto upwards = [&](const std::string& text, int bottom) {
            QPainter& painter = canvas.Painter();
            painter.save();
            painter.translate(left, bottom);
            painter.rotate(-90);
            DrawTextAt(canvas, 0, 0, text, clBlack);
            painter.restore();
        };
        // Centres the count on the header height. With TableTop 10, height 40 and text width 20
        // the bottom is 10 + 60 / 2 = 40, so the text spans 20 to 40 within 10 to 50.
        upwards(count, TableTop + (width + ColumnHeaderHeight) / 2);
        // The label starts below the add and remove buttons rather than under them.
        const std::string label = SelectLanguageText(TEXT_COLUMN_COUNT);
        // As the text runs upwards, its whole width is added to get the bottom. With the button
        // ending at 100 and a label 80 wide the result is 185, which puts the top of the label at
        // 105.
        const int belowButtons =
            Buttons[TAB_CMD_REMOVE_COLUMN].Rect.Bottom + 5 + measured->textWidth(label);
        // The larger value is the lower position on screen, so the label keeps clear of the count
        // above as well as of the buttons.
        upwards(label, std::max(width + TableTop + ColumnHeaderHeight + 55, belowButtons));
    }
    canvas.Painter().setFont(font());
}
