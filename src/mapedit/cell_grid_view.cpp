/*
 * Draws a sheet as a plot of on/off cells divided by the break points of its two axes, and lets
 * the mouse toggle cells or move the dividing lines. Layout turns axis values into pixel
 * positions, and painting, hovering and clicking all work from those, so it has to run before them
 * and again after a change of scale. Hovering picks the line that a press then drags or the wheel
 * turns; a press away from the lines starts a band whose cells flip at the release. Edits are
 * bracketed by change transactions on the tab.
 */
#include "mapedit/cell_grid_view.h"

#include "common/colors.h"
#include "common/language_text.h"
#include "common/named_bitmaps.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/utf8_cut.h"
#include "mapedit/value_format.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LABEL_ROOM_BOTTOM = 18;
constexpr int LABEL_ROOM_RIGHT = 30;
constexpr int LABEL_GAP = 5; // between the plot and the labels right of it
// The comparison in hover is strict, so a line is caught from at most 4 pixels away.
constexpr int HIT_DISTANCE = 5;
constexpr int ARROW_LENGTH = 7;
constexpr int ARROW_HALF_WIDTH = 3;
constexpr int HATCH_SPACING = 6;
constexpr std::size_t VALUE_LABEL_LIMIT = 31;
constexpr TColor CELL_OFF = 0xE0F0F0;
constexpr TColor CELL_ON = 0x008000;
// Wheel adds the line's index to this to form its transaction key.
constexpr int WHEEL_KEY_BASE = 0x140000;
constexpr const char* DRAGGING_TEXT = "###Dragging: ##Ziehen: ##Tažení: ";

void line(GdiCanvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// A connector from s to the tip t with a small arrow head at t.
void arrow(GdiCanvas& canvas, int sx, int sy, int tx, int ty)
{
    line(canvas, sx, sy, tx, ty);
    const double dx = tx - sx;
    const double dy = ty - sy;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Too short for a head; this also keeps the divisions below away from zero.
    if (d < 1) {
        return;
    }
    // The base of the head lies ARROW_LENGTH back from the tip, and its corners stand off at right
    // angles. From (100, 0) to (100, 20) the base is (100, 13) and the corners are (97, 13) and
    // (103, 13).
    const double bx = (tx * (d - ARROW_LENGTH) + sx * ARROW_LENGTH) / d;
    const double by = (ty * (d - ARROW_LENGTH) + sy * ARROW_LENGTH) / d;
    line(canvas, tx, ty, Trunc(bx - dy * ARROW_HALF_WIDTH / d + 0.5),
         Trunc(by + dx * ARROW_HALF_WIDTH / d + 0.5));
    line(canvas, tx, ty, Trunc(bx + dy * ARROW_HALF_WIDTH / d + 0.5),
         Trunc(by - dx * ARROW_HALF_WIDTH / d + 0.5));
}

} // namespace

int CellGridView::XLines() const
{
    // Set by placeLines, which stores 0 for a collapsed axis. There is one more cell than lines,
    // hence the loops elsewhere that run up to and including this count.
    return g_.HitAreas.Columns;
}

int CellGridView::YLines() const
{
    return g_.HitAreas.Rows;
}

void CellGridView::Layout()
{
    if (g_.HorizontalAxis == nullptr || g_.CurveAxis == nullptr) {
        return;
    }
    CAxe& h = *g_.HorizontalAxis;
    CAxe& v = *g_.CurveAxis;
    if (v.RawMax < v.ShownMax) {
        v.ShownMax = v.RawMax;
    }
    // In even spacing the plot is divided into one more part than there are lines. Three lines on
    // 400 pixels give a scale of 100 and stand 100, 200 and 300 pixels from the plot's left edge.
    double spanH = std::min(h.ItemCount, GRID_COLUMNS - 1) + 1;
    double spanV = std::min(v.ItemCount, GRID_ROWS - 1) + 1;
    if (g_.GridProportional != 0) {
        // The horizontal range starts at 0, whatever RawMin is, while the vertical one starts at
        // RawMin.
        h.ShownMin = 0;
        h.ShownMax = h.RawMax;
        spanH = h.RawMax;
        v.ShownMin = v.RawMin;
        v.ShownMax = v.RawMax;
        // Widened before subtracting, so that limits far apart do not overflow an int.
        spanV = static_cast<double>(v.RawMax) - v.RawMin;
    }
    g_.PlotLeft = g_.MarginLeft;
    g_.PlotBottom = tab_.height() - g_.MarginBottom - LABEL_ROOM_BOTTOM;
    // The shown range must be settled by now, because rightLabelRoom measures the labels at its
    // two ends. A tab smaller than its margins still gets a plot of one pixel.
    g_.PlotWidth = std::max(1, tab_.width() - g_.MarginLeft - g_.MarginRight - rightLabelRoom());
    g_.PlotHeight = std::max(1, tab_.height() - g_.MarginTop - g_.MarginBottom - LABEL_ROOM_BOTTOM);
    g_.ScaleH = Ratio(g_.PlotWidth, spanH);
    g_.ScaleZ = Ratio(g_.PlotHeight, spanV);
    // Comes last, as it needs the plot rectangle and both scales.
    placeLines();
}

// A tick label of the vertical axis, in the proportional spacing.
std::string CellGridView::verticalLabel(double at) const
{
    const CAxe& v = *g_.CurveAxis;
    // The position is a raw value and is scaled to shown units here. The unit is added before the
    // cut, so the limit covers both.
    return CutUtf8(FormatTickLabel(v.ActiveTick.LabelStep, at * UsableScale(v.Scale)) + v.Unit,
                   VALUE_LABEL_LIMIT);
}

// Room right of the plot, where the proportional spacing writes the
// vertical axis' labels: enough for the widest, at either end of the range.
int CellGridView::rightLabelRoom() const
{
    const CAxe& v = *g_.CurveAxis;
    // No vertical labels are written in these cases, so the fixed room is enough.
    if (g_.GridProportional == 0 || v.Collapsed != 0) {
        return LABEL_ROOM_RIGHT;
    }
    const std::unique_ptr<TextMeasure> metrics = measure(tab_.font());
    const int widest = std::max(metrics->textWidth(verticalLabel(v.ShownMin)),
                                metrics->textWidth(verticalLabel(v.ShownMax)));
    // A widest label of 40 pixels asks for 46; one of 20 would ask for 26 and gets the minimum of
    // 30.
    return std::max(LABEL_ROOM_RIGHT, LABEL_GAP + widest + 1);
}

void CellGridView::placeLines()
{
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& v = *g_.CurveAxis;
    HitAreaTable& areas = g_.HitAreas;
    // The table is rebuilt from nothing on each layout, so no strip of an earlier, larger axis
    // stays behind.
    areas.Clear();
    areas.Width = tab_.width();
    areas.Height = tab_.height();
    const bool proportional = g_.GridProportional != 0;
    const int plotTop = top();
    const int xLines = std::min(h.ItemCount, GRID_COLUMNS - 1);
    const int yLines = std::min(v.ItemCount, GRID_ROWS - 1);
    for (int i = 0; i < xLines; ++i) {
        // An axis that places its items by index keeps even steps of 1 even in the proportional
        // spacing.
        const double at = proportional && h.ValueAxis != 0
                              ? static_cast<double>(h.Values[i]) - h.ShownMin
                              : i + 1;
        // With a shown minimum of 0 and a scale of 0.05, a break point of 2000 stands 100 pixels
        // right of PlotLeft.
        const int x = Trunc(g_.PlotLeft + at * g_.ScaleH);
        areas.ColumnStripRect[i] = HitRect{x - 2, plotTop, x + 2, g_.PlotBottom};
        g_.PointX[i] = x;
    }
    for (int j = 0; j < yLines; ++j) {
        const double at = proportional && v.ValueAxis != 0
                              ? static_cast<double>(v.Values[j]) - v.ShownMin
                              : j + 1;
        // Measured downwards from the top of the plot, so the vertical axis has its smallest value
        // at the top.
        const int y = Trunc(plotTop + at * g_.ScaleZ);
        areas.RowStripRect[j] = HitRect{g_.PlotLeft, y - 2, g_.PlotLeft + g_.PlotWidth, y + 2};
        g_.PointY[j] = y;
    }
    areas.CellsOn = 1;
    // A collapsed axis reports no lines although its positions were filled in above; the plot then
    // has a single cell across its whole extent.
    areas.Columns = h.Collapsed != 0 ? 0 : xLines;
    areas.Rows = v.Collapsed != 0 ? 0 : yLines;
}

CellGridView::CellBox CellGridView::cellBox(int c, int r) const
{
    // The outer cells end at the plot's border, the others at the neighbouring lines. Lines at 100
    // and 200 in a plot from 50 to 300 give the cells 50..100, 100..200 and 200..300.
    const int nC = XLines();
    const int nR = YLines();
    return CellBox{c == 0 ? g_.PlotLeft : g_.PointX[c - 1],
                   c == nC ? g_.PlotLeft + g_.PlotWidth : g_.PointX[c],
                   r == 0 ? top() : g_.PointY[r - 1], r == nR ? g_.PlotBottom : g_.PointY[r]};
}

// A collapsed axis shows its kept item, the one a copy of the table takes.
std::int32_t& CellGridView::shownCell(int column, int row) const
{
    const CAxe& x = sheet_.AxisX;
    const CAxe& y = sheet_.AxisY;
    // Returned by reference because MouseUp flips the sheet's own cell through it; paintCells
    // takes a copy instead.
    return sheet_.Cell(x.Collapsed != 0 ? x.KeptIndex : column,
                       y.Collapsed != 0 ? y.KeptIndex : row);
}

// Edges count as inside, so a click on a line toggles both its cells.
bool CellGridView::overlapsBand(const CellBox& cell) const
{
    const TSel& s = sheet_.Selection;
    // The band can be drawn in any direction, so its corners are put in order first.
    const int left = std::min(s.AnchorX, s.BandEndX);
    const int right = std::max(s.AnchorX, s.BandEndX);
    const int upper = std::min(s.AnchorY, s.BandEndY);
    const int lower = std::max(s.AnchorY, s.BandEndY);
    const auto within = [](int v, int a, int b) { return a <= v && v <= b; };
    // The last test catches a band that reaches past the cell on both sides. For a cell from 100
    // to 200 and a band from 50 to 250, neither band edge lies inside the cell.
    const bool across = within(left, cell.Left, cell.Right) ||
                        within(right, cell.Left, cell.Right) ||
                        (left < cell.Left && right > cell.Right);
    const bool down = within(upper, cell.Upper, cell.Lower) ||
                      within(lower, cell.Upper, cell.Lower) ||
                      (upper < cell.Upper && lower > cell.Lower);
    return across && down;
}

void CellGridView::Paint(GdiCanvas& canvas)
{
    if (g_.HorizontalAxis == nullptr || g_.CurveAxis == nullptr) {
        return;
    }
    // Each step paints over the ones before it: the cells cover the background, grid and axes go
    // over the cells, then come the dividing lines, and the band stays on top.
    fillGraphArea(canvas);
    paintCells(canvas);
    if (g_.GridProportional != 0) {
        paintScale(canvas);
    }
    const int plotTop = top();
    const int plotRight = g_.PlotLeft + g_.PlotWidth;
    paintAxes(canvas);
    // Closes the frame at the top and right with lines two pixels thick.
    if (g_.GridProportional == 0) {
        line(canvas, g_.PlotLeft, plotTop, plotRight + 1, plotTop);
        line(canvas, g_.PlotLeft, plotTop - 1, plotRight + 1, plotTop - 1);
        line(canvas, plotRight, g_.PlotBottom, plotRight, plotTop);
        line(canvas, plotRight + 1, g_.PlotBottom, plotRight + 1, plotTop);
    }
    paintLines(canvas);
    if (g_.GridProportional != 0 && g_.HorizontalAxis->Collapsed == 0) {
        paintLiveRpmLine(canvas);
    }
    paintBand(canvas);
}

void CellGridView::paintCells(GdiCanvas& canvas)
{
    // A locked table is drawn in dimmed colours.
    const bool locked = sheet_.AxisZ.Editable == 0;
    const TColor off = locked ? ScaleColor(CELL_OFF, 0.9, 0.9, 0.98) : CELL_OFF;
    const TColor on = locked ? ScaleColor(CELL_ON, 0.5, 0.5, 0.5) : CELL_ON;
    const bool band = bandRuns();
    const QImage* check = GetNamedBitmap("BTCHK");
    for (int c = 0; c <= XLines(); ++c) {
        for (int r = 0; r <= YLines(); ++r) {
            const CellBox box = cellBox(c, r);
            // A copy, so that the preview below does not touch the sheet.
            std::int32_t v = shownCell(c, r);
            TColor colour = v == 1 ? on : off;
            // Cells under a running band are shown as they will be after the release, by the same
            // rule as in MouseUp: 0 becomes 1 and anything else becomes 0.
            if (band && overlapsBand(box)) {
                colour = v == 0 ? clLime : clGray;
                v = v == 0 ? 1 : 0;
            }
            canvas.Pen = GdiPen{colour, 1, false};
            canvas.Brush = GdiBrush{colour};
            canvas.Rectangle(box.Left, box.Upper, box.Right, box.Lower);
            // Values above 1 keep the off colour as ground and get the lower right half in the on
            // colour.
            if (v > 1) {
                canvas.Pen = GdiPen{on, 1, false};
                canvas.Brush = GdiBrush{on};
                const std::array<QPoint, 3> half{QPoint(box.Left, box.Lower),
                                                 QPoint(box.Right, box.Lower),
                                                 QPoint(box.Right, box.Upper)};
                canvas.Polygon(half);
            }
            // The check boxes belong to the even spacing only.
            if (g_.GridProportional != 0) {
                continue;
            }
            const int cx = (box.Left + box.Right) / 2;
            const int cy = (box.Upper + box.Lower) / 2;
            canvas.Pen = GdiPen{clBlack, 1, false};
            canvas.Brush = GdiBrush{colour};
            // Values up to 1 get one box, ticked unless the value is 0. Higher values get two, one
            // above the other, with only the lower one ticked. Without the bitmap the boxes stay
            // empty.
            if (v <= 1) {
                canvas.Rectangle(cx - 6, cy - 6, cx + 6, cy + 6);
                if (v != 0 && check != nullptr) {
                    canvas.Draw(cx - 5, cy - 5, *check);
                }
            } else {
                canvas.Rectangle(cx - 6, cy - 16, cx + 6, cy - 4);
                canvas.Rectangle(cx - 6, cy + 4, cx + 6, cy + 16);
                if (check != nullptr) {
                    canvas.Draw(cx - 5, cy + 5, *check);
                }
            }
        }
    }
    // Resets the brush so that later shapes are not filled with the last cell's colour.
    canvas.Brush = GdiBrush{};
}

// Grid lines and tick labels of the proportional spacing.
void CellGridView::paintScale(GdiCanvas& canvas)
{
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& v = *g_.CurveAxis;
    const int plotTop = top();
    canvas.Pen = GdiPen{clSilver, 1, false};
    if (h.Collapsed == 0) {
        // Tick steps are in shown units and the axis range is raw, so the step is divided by the
        // scale: a step of 10 at scale 0.1 is 100 raw.
        ForEachStep(h.ShownMin, h.ShownMax, h.ActiveTick.GridStep / UsableScale(h.Scale),
                    [&](double at) {
                        const int x = Nearest((at - h.ShownMin) * g_.ScaleH) + g_.PlotLeft;
                        // The line runs 3 pixels past the plot's edge and so also serves as a tick
                        // mark.
                        line(canvas, x, g_.PlotBottom + 3, x, plotTop);
                    });
    }
    if (v.Collapsed == 0) {
        ForEachStep(v.ShownMin, v.ShownMax, v.ActiveTick.GridStep / UsableScale(v.Scale),
                    [&](double at) {
                        const int y = Nearest((at - v.ShownMin) * g_.ScaleZ) + plotTop;
                        line(canvas, g_.PlotLeft, y, g_.PlotLeft + g_.PlotWidth + 3, y);
                    });
    }
    canvas.Pen = GdiPen{clGray, 1, false};
    if (h.Collapsed == 0) {
        drawHorizontalTickLabels(canvas, h, clGray);
    }
    if (v.Collapsed == 0) {
        const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
        const int textHeight = metrics->textHeight();
        const double scale = UsableScale(v.Scale);
        // Without this flag the starting lastY of 0 could suppress a first label close to the top
        // of the tab.
        bool drawn = false;
        int lastY = 0;
        ForEachStep(v.ShownMin, v.ShownMax, v.ActiveTick.LabelStep / scale, [&](double at) {
            const int y = Nearest((at - v.ShownMin) * g_.ScaleZ) + plotTop;
            // Labels that would crowd the last one drawn are left out. With text 12 high and a
            // label at 100, the next has to stand at 115 or lower down.
            if (drawn && y <= lastY + textHeight + 2) {
                return;
            }
            DrawTextAt(canvas, g_.PlotLeft + g_.PlotWidth + LABEL_GAP, y - textHeight / 2,
                       verticalLabel(at), clGray);
            lastY = y;
            drawn = true;
        });
    }
}

void CellGridView::paintLines(GdiCanvas& canvas)
{
    const CAxe& h = *g_.HorizontalAxis;
    const int plotTop = top();
    const TColor hoverColour = g_.Dragging != 0 ? clBlue : clRed;
    const TTab::TableGeometry table = tab_.tableGeometry();
    // Half the width of the hatching around a column line, converted from the tab's marker in
    // shown units to pixels. Zero in the even spacing, which leaves the hatching out.
    const int hatch = g_.GridProportional != 0
                          ? Trunc(tab_.gridMarker() * g_.ScaleH / UsableScale(h.Scale) + 0.5)
                          : 0;
    for (int i = 0; i < XLines(); ++i) {
        const int x = g_.PointX[i];
        if (hatch > 1) {
            canvas.Pen = GdiPen{clAqua, 1, false};
            // Each line starts its hatching 2 pixels lower than the one before, so the strokes of
            // close neighbours interleave; with a spacing of 6 the pattern repeats after three
            // lines.
            for (int y = plotTop + 2 * i; y < g_.PlotBottom; y += HATCH_SPACING) {
                line(canvas, x - hatch, y, x + hatch, y);
            }
        }
        canvas.Pen = GdiPen{clAqua, 1, false};
        line(canvas, x - 1, g_.PlotBottom, x - 1, plotTop - 1);
        line(canvas, x + 1, g_.PlotBottom, x + 1, plotTop - 1);
        canvas.Pen = GdiPen{clBlue, 1, false};
        line(canvas, x, g_.PlotBottom, x, plotTop - 1);
        canvas.Pen = GdiPen{clGray, 1, false};
        // Ties the line to its table column: from the middle of the column, at the lower edge of
        // the header, to just above the plot.
        arrow(canvas, Trunc(table.CellLeft + i * table.CellWidth + table.CellWidth / 2),
              table.TableTop + table.ColumnHeaderHeight, x, plotTop - 2);
        // Drawn after the thin strokes, so the highlight covers them.
        if (g_.HoverItem == GRID_X_LINE + i) {
            canvas.Pen = GdiPen{hoverColour, 3, false};
            line(canvas, x, g_.PlotBottom, x, plotTop - 1);
        }
    }
    for (int j = 0; j < YLines(); ++j) {
        const int y = g_.PointY[j];
        canvas.Pen = GdiPen{clBlue, 1, false};
        line(canvas, g_.PlotLeft, y, g_.PlotLeft + g_.PlotWidth - 1, y);
        canvas.Pen = GdiPen{clAqua, 1, false};
        line(canvas, g_.PlotLeft, y - 1, g_.PlotLeft + g_.PlotWidth - 1, y - 1);
        line(canvas, g_.PlotLeft, y + 1, g_.PlotLeft + g_.PlotWidth - 1, y + 1);
        canvas.Pen = GdiPen{clGray, 1, false};
        // The same tie for a row, from the right edge of the row header at mid-height to just left
        // of the plot.
        arrow(canvas, table.TableLeft + table.RowHeaderWidth,
              Trunc(table.CellTop + j * table.CellHeight + table.CellHeight / 2), g_.PlotLeft - 2,
              y);
        if (g_.HoverItem == GRID_Y_LINE + j) {
            canvas.Pen = GdiPen{hoverColour, 3, false};
            line(canvas, g_.PlotLeft, y, g_.PlotLeft + g_.PlotWidth - 1, y);
        }
    }
    canvas.Pen = GdiPen{clBlack, 1, false};
}

void CellGridView::MouseMove()
{
    if (g_.HorizontalAxis == nullptr || g_.CurveAxis == nullptr) {
        return;
    }
    // A drag comes before a band and a band before hovering, so the hovered line cannot change
    // while a button action is under way.
    if (g_.Dragging != 0) {
        dragLine();
        StatusText();
        return;
    }
    if (bandRuns()) {
        TSel& s = sheet_.Selection;
        const QPoint mouse = tab_.mousePos();
        int x = mouse.x();
        int y = mouse.y();
        // The pointer may leave the plot during the drag, but the band's end stays inside it.
        clampToPlot(x, y);
        s.BandEndX = x;
        s.BandEndY = y;
        tab_.requestRepaint(REPAINT_REDRAW);
        return;
    }
    if (tab_.pointerOverGraph()) {
        hover();
    }
}

// The nearest line within reach; at equal distance a Y line wins, but in
// the lower half a later Y line must be 3 px nearer to replace an earlier one.
void CellGridView::hover()
{
    const QPoint mouse = tab_.mousePos();
    int best = HOVER_NONE;
    int distance = std::numeric_limits<int>::max();
    for (int i = 0; i < XLines(); ++i) {
        const int d = std::abs(mouse.x() - g_.PointX[i]);
        if (d < distance) {
            best = GRID_X_LINE + i;
            distance = d;
        }
    }
    for (int j = 0; j < YLines(); ++j) {
        const int d = std::abs(mouse.y() - g_.PointY[j]);
        if (d > distance) {
            continue;
        }
        const bool keepEarlier =
            best >= GRID_Y_LINE && g_.PointY[j] > tab_.height() / 2 && distance < d + 3;
        if (!keepEarlier) {
            best = GRID_Y_LINE + j;
            distance = d;
        }
    }
    // In the even spacing no line is ever picked, so a press there goes to the cells. The same
    // holds when the nearest line is out of reach.
    const int item = distance < HIT_DISTANCE && g_.GridProportional != 0 ? best : HOVER_NONE;
    // Repaints only when the hovered line changes, not on every mouse move.
    if (item != g_.HoverItem) {
        g_.HoverItem = item;
        tab_.requestRepaint(REPAINT_LAYOUT);
    }
    StatusText();
}

void CellGridView::dragLine()
{
    CAxe& h = *g_.HorizontalAxis;
    CAxe& v = *g_.CurveAxis;
    // Y codes lie above the X codes, so they have to be tested first.
    if (g_.HoverItem >= GRID_Y_LINE) {
        const int j = g_.HoverItem - GRID_Y_LINE;
        const int flags = CHANGE_VALUES | axisFlag(&v);
        int value = v.Values[j];
        if (v.Editable != 0) {
            // Reverses the placing of the line: the pointer's distance from the plot's top, less
            // the grab offset, divided by the scale. With PlotBottom 300, PlotHeight 200, scale
            // 0.5, ShownMin 20 and no offset, a pointer at 150 gives 50 / 0.5 + 20 = 120.
            value = SaturateToInt32(
                Nearest(Ratio(tab_.mousePos().y() + g_.PlotHeight - g_.PlotBottom - g_.DragOffsetY,
                              g_.ScaleZ)) +
                static_cast<std::int64_t>(v.ShownMin));
            v.Values[j] = value;
        }
        tab_.ApplyAxisConstraints(&sheet_, flags);
        tab_.requestRepaint(REPAINT_REDRAW);
        snapCursor(NO_VALUE, value);
    } else if (g_.HoverItem >= GRID_X_LINE) {
        const int i = g_.HoverItem - GRID_X_LINE;
        const int flags = CHANGE_VALUES | axisFlag(&h);
        if (h.Editable != 0) {
            h.Values[i] = SaturateToInt32(
                Nearest(Ratio(tab_.mousePos().x() - g_.PlotLeft - g_.DragOffsetX, g_.ScaleH)) +
                static_cast<std::int64_t>(h.ShownMin));
        }
        // Applied after the new value is stored, so the cursor below follows the value as the
        // constraints left it.
        tab_.ApplyAxisConstraints(&sheet_, flags);
        tab_.requestRepaint(REPAINT_REDRAW);
        snapCursor(h.Values[i], NO_VALUE);
    }
}

void CellGridView::snapCursor(int xValue, int yValue)
{
    // Kept from before the recalculation, to tell afterwards whether the plot was rescaled under
    // the pointer.
    const double scaleH = g_.ScaleH;
    const double scaleZ = g_.ScaleZ;
    tab_.ComputeGraphScales();
    Layout();
    QPoint at = tab_.mousePos();
    // NO_VALUE marks the axis that is not being dragged; the pointer keeps its place along that
    // one.
    const bool warpX = xValue != NO_VALUE && g_.ScaleH != scaleH;
    const bool warpY = yValue != NO_VALUE && g_.ScaleZ != scaleZ;
    if (warpX) {
        // Puts the pointer where the value now lies, plus the grab offset. If it stayed put after
        // a rescale, the next move would read a different value from the same spot.
        at.setX(Trunc((static_cast<double>(xValue) - g_.HorizontalAxis->ShownMin) * g_.ScaleH +
                      g_.PlotLeft + g_.DragOffsetX));
    }
    if (warpY) {
        at.setY(Trunc((static_cast<double>(yValue) - g_.CurveAxis->ShownMin) * g_.ScaleZ + top() +
                      g_.DragOffsetY));
    }
    if (warpX || warpY) {
        tab_.warpMouse(at);
    }
    followRescale();
}

int CellGridView::MouseDown()
{
    // A further press during a drag is swallowed, so it cannot replace the grab offsets.
    if (g_.Dragging != 0) {
        return 1;
    }
    if (g_.HorizontalAxis == nullptr || g_.CurveAxis == nullptr) {
        return 0;
    }
    const int item = g_.HoverItem;
    // Away from the lines the press starts a band over the cells, unless the cell values are
    // locked.
    if (item == HOVER_NONE) {
        if (sheet_.AxisZ.Editable == 0) {
            return 0;
        }
        beginBand();
        tab_.ChangeTransaction(0, EDIT_OPEN_BLOCK); // the toggles come at the release
        return 1;
    }
    const bool yLine = item >= GRID_Y_LINE;
    const CAxe& axis = yLine ? *g_.CurveAxis : *g_.HorizontalAxis;
    // The press is still reported as handled, but no drag starts and no block is opened.
    if (axis.Editable == 0) {
        return 1;
    }
    g_.Dragging = 1;
    const QPoint mouse = tab_.mousePos();
    // Remembers how far from the line it was grabbed, so the line does not jump to the pointer.
    // Pointer at 103 and line at 100 give 3. The coordinate across the drag is stored as it is and
    // not used by dragLine.
    g_.DragOffsetX = yLine ? mouse.x() : mouse.x() - g_.PointX[item - GRID_X_LINE];
    g_.DragOffsetY = yLine ? mouse.y() - g_.PointY[item - GRID_Y_LINE] : mouse.y();
    tab_.requestRepaint(REPAINT_REDRAW);
    // Opens the block that MouseUp closes, which puts the whole drag between one pair of calls.
    tab_.ChangeTransaction(0, EDIT_OPEN_BLOCK);
    StatusText();
    return 1;
}

int CellGridView::MouseUp()
{
    if (g_.Dragging != 0) {
        g_.Dragging = 0;
        tab_.requestRepaint(REPAINT_REDRAW);
        // Reports both axes as changed, whichever line was dragged.
        tab_.ChangeTransaction(CHANGE_X | CHANGE_Y, EDIT_CLOSE_BLOCK);
        StatusText();
        return 1;
    }
    if (bandRuns()) {
        // Flips the cells in the sheet while the block opened by MouseDown is still open. A
        // collapsed axis contributes one index only, so its kept cell is flipped once and not once
        // per hidden item.
        for (int c = 0; c <= XLines(); ++c) {
            for (int r = 0; r <= YLines(); ++r) {
                if (overlapsBand(cellBox(c, r))) {
                    std::int32_t& v = shownCell(c, r);
                    // A value above 1 goes to 0 as well, so its two-part state cannot be brought
                    // back by a second click.
                    v = v == 0 ? 1 : 0;
                }
            }
        }
        tab_.ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    }
    // Comes after the flips, which still need the band's corners from the selection.
    sheet_.Selection.Analyse(g_.HitAreas);
    tab_.MouseMoved();
    tab_.requestRepaint(REPAINT_REDRAW);
    return 0;
}

int CellGridView::RightDown()
{
    if (bandRuns()) {
        tab_.requestRepaint(REPAINT_REDRAW);
    }
    // Gives up a running band without flipping anything, since cells are flipped only in MouseUp.
    closeOpenBlock();
    sheet_.Selection.Clear();
    return 0;
}

int CellGridView::Wheel(int step)
{
    if (g_.Dragging != 0 || g_.HorizontalAxis == nullptr || g_.CurveAxis == nullptr) {
        return 0;
    }
    const int item = g_.HoverItem;
    // Covers HOVER_NONE too: without a line under the pointer the wheel is left unhandled.
    if (item < GRID_X_LINE) {
        return 0;
    }
    const bool yLine = item >= GRID_Y_LINE;
    const int index = yLine ? item - GRID_Y_LINE : item - GRID_X_LINE;
    CAxe& axis = yLine ? *g_.CurveAxis : *g_.HorizontalAxis;
    if (axis.Editable == 0) {
        return 0;
    }
    const int key = WHEEL_KEY_BASE + (yLine ? -1 : index) + 256 * (yLine ? index : -1);
    // Called with the same key before and after the edit; the first call has to come before the
    // value is overwritten.
    tab_.ChangeTransaction(0, key);
    // The step counts raw units. The sum is formed in 64 bits and saturated, so turning on at the
    // int32 limit does not wrap.
    axis.Values[index] = SaturateToInt32(static_cast<std::int64_t>(axis.Values[index]) + step);
    tab_.ApplyAxisConstraints(&sheet_, axisFlag(&axis));
    tab_.ChangeTransaction(CHANGE_VALUES, key);
    tab_.requestRepaint(REPAINT_LAYOUT);
    return 1;
}

void CellGridView::StatusText()
{
    const int item = g_.HoverItem;
    // With no line under the pointer the previous text stays.
    if (item < GRID_X_LINE) {
        return;
    }
    const bool yLine = item >= GRID_Y_LINE;
    const CAxe& axis = yLine ? *g_.CurveAxis : *g_.HorizontalAxis;
    const int index = yLine ? item - GRID_Y_LINE : item - GRID_X_LINE;
    // The prefix appears only during a drag; hovering shows just the caption and the value in
    // shown units.
    const std::string prefix = g_.Dragging != 0 ? SelectLanguageText(DRAGGING_TEXT) : std::string();
    g_.StatusText = prefix + SelectLanguageText(axis.Caption) + " = " +
                    FormatValue(axis.Values[index], UsableScale(axis.Scale), axis.Unit, 1);
}
