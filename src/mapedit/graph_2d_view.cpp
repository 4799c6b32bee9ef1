/*
 * Shows a sheet as one curve or a family of lifted curves and lets the pointer select and drag
 * their points. Layout turns the control's size and the axis ranges into scales, strides and pixel
 * positions in g_, which painting, hit testing and dragging all read, so it has to run before them
 * and again after a range changes. Paint draws the picture back to front; PaintLiveMarks adds the
 * live marks over it. On the mouse side hover settles HoverItem, MouseDown opens an edit block on
 * it, MouseMove changes the values and MouseUp closes the block. A point's item number is curve *
 * GRID_COLUMNS + point.
 */
#include "mapedit/graph_2d_view.h"

#include "common/checked_math.h"
#include "common/language_text.h"
#include "common/qt_colour.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/utf8_cut.h"
#include "mapedit/value_format.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int LABEL_ROOM_LEFT = 45;   // value labels left of the plot
constexpr int LABEL_ROOM_BOTTOM = 18; // rpm labels under the plot
constexpr int ROOM_SINGLE = 15;       // right of the plot for one curve
constexpr int ROOM_FAMILY = 30;       // right of the plot for the labels of a family
constexpr int ROOM_VERTICAL = 26;
constexpr int HIT_RADIUS = 5;
constexpr int LIVE_RING_REACH = 9; // the live point's circles, radius 8, and their pen
constexpr int START_LIMITER_HALF_WIDTH = 10;
constexpr std::size_t VALUE_LABEL_LIMIT = 31;
constexpr TColor LIMITER_SHADE = 0xDDDDDD;
constexpr TColor LIMITER_SHADE_FAMILY = 0xC0D6DD;
constexpr TColor START_LIMITER_BAND = 0xC0FFFF;
constexpr const char* DRAGGING_TEXT = "###Dragging: ##Ziehen: ##Tažení: ";
constexpr const char* BASE_ADVANCE_TEXT = "###Base advance##Base vorrücken##Základní předstih";
constexpr const char* LIMITER_TEXT = "###Limiter##Limiter##Omezovač";
constexpr const char* START_LIMITER_TEXT = "###Start limiter##Start limiter##Startovací omezovač";

// Only an axis placed by value can take a break point from the pointer: on
// an axis spaced evenly the pointer's x is a point's position number, not a
// value, so a drag there changes the point's value alone.
bool breakPointsFollowDrag(const CAxe& h)
{
    return h.Editable != 0 && h.ValueAxis != 0;
}

void line(GdiCanvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// A square with cut corners, (left, top) to (right, bottom): at the size
// of a point it looks the same as rounded corners and draws many times faster.
void roundedSquare(GdiCanvas& canvas, int left, int top, int right, int bottom, int corner,
                   TColor pen, TColor fill, bool filled)
{
    // The right and bottom edges are exclusive, but a polygon draws its corner points, hence the -
    // 1. A box from x - 3 to x + 3 with corner 3 covers x - 3 to x + 2 and loses one pixel at each
    // corner, as 3 / 2 is 1.
    const int cut = corner / 2;
    const int r = right - 1;
    const int b = bottom - 1;
    const std::array<QPoint, 8> outline{QPoint(left + cut, top), QPoint(r - cut, top),
                                        QPoint(r, top + cut),    QPoint(r, b - cut),
                                        QPoint(r - cut, b),      QPoint(left + cut, b),
                                        QPoint(left, b - cut),   QPoint(left, top + cut)};
    canvas.Pen = GdiPen{pen, 1, false};
    canvas.Brush = GdiBrush{fill, !filled};
    canvas.Polygon(outline);
    canvas.Brush = GdiBrush{};
}

std::string formatShown(std::int32_t raw, const CAxe& axis)
{
    return FormatValue(raw, UsableScale(axis.Scale), axis.Unit, 1);
}

} // namespace

// The strides hide which sheet axis runs horizontally, so callers speak of point and curve and get
// the cell of the sheet. PointX and PointY are indexed differently, by curve * GRID_COLUMNS +
// point whatever the orientation; the two indexes must not be mixed.
int Graph2DView::CellIndex(int point, int curve) const
{
    return point * g_.PointStride + curve * g_.CurveStride + g_.CurveIndexBase;
}

// Curve 0 stands highest and the last one is not lifted: three curves with an offset of 10 get 20,
// 10 and 0. The result is in value units, before ScaleZ.
double Graph2DView::lift(int curve) const
{
    return static_cast<double>(g_.CurveCount - curve - 1) * g_.CurveOffset;
}

int Graph2DView::rpmLineX(std::int32_t rpm) const
{
    const CAxe& h = *g_.HorizontalAxis;
    // The raw rpm is divided by the scale to reach the units of ShownMin. With a scale of 10,
    // ShownMin 0, ScaleH 0.5 and PlotLeft 50, 2000 becomes 200 and lands on x = 150. The result is
    // not clipped to the plot; callers do that where it matters.
    return Trunc((rpm / UsableScale(h.Scale) - h.ShownMin) * g_.ScaleH + g_.PlotLeft);
}

void Graph2DView::Layout()
{
    if (g_.HorizontalAxis == nullptr) {
        return;
    }
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    // With zero margins a control of 400 x 200 gives a family a plot 400 - 45 - 30 = 325 wide, its
    // bottom at 200 - 18 = 182 and its height 200 - 26 = 174, which leaves 8 pixels above it.
    g_.PlotLeft = g_.MarginLeft + LABEL_ROOM_LEFT;
    g_.PlotBottom = tab_.height() - g_.MarginBottom - LABEL_ROOM_BOTTOM;
    const int right = g_.CurveCount > 1 ? ROOM_FAMILY : ROOM_SINGLE;
    g_.PlotWidth =
        std::max(1, tab_.width() - g_.MarginLeft - g_.MarginRight - LABEL_ROOM_LEFT - right);
    g_.PlotHeight = std::max(1, tab_.height() - g_.MarginTop - g_.MarginBottom - ROOM_VERTICAL);
    // The casts to double come before the subtraction because the difference of two 32-bit ends
    // can overflow. The vertical scale reaches to ZTop rather than ShownMax, since lifts are added
    // to the values of a family.
    g_.ScaleH = Ratio(g_.PlotWidth, static_cast<double>(h.ShownMax) - h.ShownMin);
    g_.ScaleZ = Ratio(g_.PlotHeight, static_cast<double>(g_.ZTop) - z.ShownMin);
    // The active curve may be left over from a larger family; it is brought into range here
    // because painting and the lift use it as it stands.
    g_.ActiveCurve = g_.CurveCount < 2 ? 0 : std::clamp(g_.ActiveCurve, 0, g_.CurveCount - 1);
    g_.PointStride = 1;
    g_.CurveStride = GRID_COLUMNS;
    // The axes are told apart by address. With Y horizontal, the next point is one row further and
    // the next curve one column further, the reverse of the default set above.
    if (g_.HorizontalAxis == &sheet_.AxisY) {
        g_.PointStride = GRID_COLUMNS;
        g_.CurveStride = 1;
    }
    // A collapsed curve axis shows one kept row or column. With a KeptIndex of 3 and rows as
    // curves, curve 0 then starts at cell 3 * GRID_COLUMNS instead of cell 0.
    g_.CurveIndexBase = g_.CurveAxis != nullptr && g_.CurveAxis->Collapsed != 0
                            ? g_.CurveAxis->KeptIndex * g_.CurveStride
                            : 0;
    // Comes last because it reads the strides, the index base and both scales set above.
    placePoints();
}

void Graph2DView::placePoints()
{
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    HitAreaTable& areas = g_.HitAreas;
    areas.Clear();
    areas.Width = tab_.width();
    areas.Height = tab_.height();
    const bool baseAdvance = showsRpmLine(SHEET_BASE_ADV);
    const int n = std::min(h.ItemCount, GRID_COLUMNS);
    for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
        // Position -1 is the lead-in, the height at which the curve meets the left edge of the
        // plot. It has no cell and no hit box and goes into CurveBaseY alone.
        for (int p = -1; p < n; ++p) {
            double hv = 0;
            double zv = 0;
            if (p >= 0) {
                // On an axis placed by value the distance from ShownMin counts; on an evenly
                // spaced one the position number does: with ScaleH 40 and PlotLeft 50, point 3
                // lies at 170.
                hv = h.ValueAxis != 0 ? static_cast<double>(h.Values[p]) - h.ShownMin : p;
                zv = static_cast<double>(z.Values[CellIndex(p, c)]) - z.ShownMin;
            } else if (baseAdvance) {
                zv = Trunc(tab_.baseAdvance() / UsableScale(z.Scale) - z.ShownMin);
            } else {
                // Without a base advance the lead-in takes the first point's value, so the curve
                // starts level.
                zv = static_cast<double>(z.Values[CellIndex(0, c)]) - z.ShownMin;
            }
            zv += lift(c);
            const int x = Trunc(g_.PlotLeft + hv * g_.ScaleH);
            const int y = Trunc(g_.PlotBottom - zv * g_.ScaleZ);
            if (p < 0) {
                g_.CurveBaseY[c] = y;
                continue;
            }
            // The hit box is stored by cell, as the selection works in cells, while the pixel
            // position below is stored by curve and point.
            areas.CellRect[CellIndex(p, c)] = HitRect{x - 2, y - 2, x + 2, y + 2};
            g_.PointX[c * GRID_COLUMNS + p] = x;
            g_.PointY[c * GRID_COLUMNS + p] = y;
        }
    }
    placeCompanions();
    areas.CellsOn = 1;
    // These count the sheet's own columns and rows, whichever axis runs horizontally, to match the
    // cell order of CellRect.
    areas.Columns = sheet_.AxisX.ItemCount;
    areas.Rows = sheet_.AxisY.ItemCount;
}

// The comparison curve, when the owner gave one and room for its points.
void Graph2DView::placeCompanions()
{
    const CAxe& ax = sheet_.AxisX;
    const CAxe& z = sheet_.AxisZ;
    const CAxe& h = *g_.HorizontalAxis;
    // The count is the smallest of what is announced, what is really stored and what a grid row
    // can hold, so none of the three can lead to a read past the values.
    const int count =
        std::min({ax.CompanionCount, static_cast<int>(ax.CompanionValues.size()), GRID_COLUMNS});
    if (g_.CompanionX.empty() || g_.CompanionY.empty() || z.CompanionValues.size() < GRID_CELLS ||
        count < 1) {
        return;
    }
    const int room = static_cast<int>(std::min(g_.CompanionX.size(), g_.CompanionY.size()));
    for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
        for (int p = 0; p < count && c * GRID_COLUMNS + p < room && CellIndex(p, c) < GRID_CELLS;
             ++p) {
            // Each curve compares with the same row (or kept row) of the other map.
            const double hv = static_cast<double>(ax.CompanionValues[p]) - h.ShownMin;
            const double zv =
                static_cast<double>(z.CompanionValues[CellIndex(p, c)]) - z.ShownMin + lift(c);
            // This map's ranges and scales are used for the other map's values, so both curves can
            // be compared by eye. The points may therefore fall outside the plot, and Paint clips
            // them.
            g_.CompanionX[c * GRID_COLUMNS + p] = Trunc(g_.PlotLeft + hv * g_.ScaleH);
            g_.CompanionY[c * GRID_COLUMNS + p] = Trunc(g_.PlotBottom - zv * g_.ScaleZ);
        }
    }
}

void Graph2DView::Paint(GdiCanvas& canvas)
{
    if (g_.HorizontalAxis == nullptr) {
        return;
    }
    const CAxe& h = *g_.HorizontalAxis;
    const bool preview = previewShown();
    if (preview) {
        // Has to come before the points are painted, since shownAt and paintPoints read the
        // preview values for selected cells.
        computeInterpolationPreview();
    }
    const double activeLift = lift(g_.ActiveCurve);
    paintBackground(canvas, activeLift);
    paintGrid(canvas, activeLift);
    canvas.Pen = GdiPen{clBlack, 1, false};
    drawHorizontalTickLabels(canvas, h, clBlack);
    paintValueLabels(canvas, activeLift);
    paintAxes(canvas);

    const int n = std::min(h.ItemCount, GRID_COLUMNS);
    const int curves = std::min(g_.CurveCount, GRID_COLUMNS);
    const CAxe& ax = sheet_.AxisX;
    const int companions = std::min(ax.CompanionCount, GRID_COLUMNS);
    // paintCurve gets bare pointers to the start of a curve's block, so CompanionX must hold a
    // full GRID_COLUMNS entries for each curve drawn.
    if (!g_.CompanionX.empty() && !g_.CompanionY.empty() && companions >= 1 &&
        !sheet_.AxisZ.CompanionValues.empty() &&
        static_cast<int>(g_.CompanionX.size()) >= curves * GRID_COLUMNS) {
        // The other map's values may lie beyond this map's range: cut at the plot.
        QPainter& painter = canvas.Painter();
        painter.save();
        // The extra pixel each way keeps the right and bottom edges of the plot inside the clip.
        // The save and restore around it stop the clip from cutting the curves, points and marks
        // that follow.
        painter.setClipRect(g_.PlotLeft, top(), g_.PlotWidth + 1, g_.PlotHeight + 1);
        for (int c = 0; c < curves; ++c) {
            // The false at the end leaves out the selection colours and also the curve label,
            // which the map's own curve draws at the same spot.
            paintCurve(canvas, &g_.CompanionX[c * GRID_COLUMNS], &g_.CompanionY[c * GRID_COLUMNS],
                       companions, c, sheet_.CompanionColour, false);
        }
        painter.restore();
    }
    for (int c = 0; c < curves; ++c) {
        const TColor colour = c == g_.ActiveCurve ? sheet_.CurveColour : clGray;
        paintCurve(canvas, &g_.PointX[c * GRID_COLUMNS], &g_.PointY[c * GRID_COLUMNS], n, c, colour,
                   true);
    }
    paintPoints(canvas, preview);
    paintHoverMarks(canvas);

    paintBand(canvas);
    const QImage* tableSwitch = tab_.bitmap(BITMAP_SMALL_TABLE);
    if (tab_.view() == TAB_VIEW_2D && (tab_.options() & TAB_OPT_BUTTONS) == 0 &&
        tableSwitch != nullptr) {
        const TTab::TableGeometry table = tab_.tableGeometry();
        const CAxe& y = sheet_.AxisY;
        // A collapsed Y axis counts as one table row; otherwise the visible rows count. The bitmap
        // then goes just below the last of them, overlapping it by 2 pixels.
        const int k = y.Collapsed != 0 ? 1 : std::min(y.ItemCount, table.MaxVisibleRows);
        canvas.Draw(table.TableLeft - 10, Trunc(table.CellTop + k * table.CellHeight - 2),
                    *tableSwitch);
    }
}

void Graph2DView::paintBackground(GdiCanvas& canvas, double activeLift)
{
    const CAxe& z = sheet_.AxisZ;
    const int plotTop = top();
    const bool family = g_.CurveCount > 1;
    fillGraphArea(canvas);
    // A family gets a cream plot on which the active curve's own value range is painted white; a
    // single curve gets a white plot and needs no such band.
    FillBox(canvas, g_.PlotLeft, plotTop, g_.PlotWidth, g_.PlotHeight, family ? clCream : clWhite);
    int bandTop = plotTop;
    int bandBottom = g_.PlotBottom;
    if (family) {
        // The band starts at the height where the active curve has ShownMin. With PlotBottom 182,
        // a lift of 20 and ScaleZ 2 this is 182 - floor(39.5) = 143. paintGrid uses the same
        // formula for its extra line, so the two must change together.
        bandBottom = Trunc(g_.PlotBottom - std::floor(activeLift * g_.ScaleZ - 0.5));
        bandTop = std::max(
            plotTop, Trunc(bandBottom -
                           std::floor((static_cast<double>(z.ShownMax) - z.ShownMin) * g_.ScaleZ)));
        FillBox(canvas, g_.PlotLeft, bandTop, g_.PlotWidth, bandBottom - bandTop, clWhite);
    }
    const int plotRight = g_.PlotLeft + g_.PlotWidth;
    if (showsRpmLine(SHEET_LIMITER)) {
        // Everything right of the limiter is shaded. A limiter below the shown range is moved to
        // the plot's left edge and shades the whole plot; one beyond the right edge shades
        // nothing.
        const int x = std::max(g_.PlotLeft, rpmLineX(tab_.limiterRpm()));
        if (x < plotRight) {
            FillBox(canvas, x, plotTop, plotRight - x, g_.PlotHeight,
                    family ? LIMITER_SHADE_FAMILY : LIMITER_SHADE);
            if (family) {
                // The active band is shaded a second time in the neutral tone, or the family's
                // shade would hide where it lies.
                FillBox(canvas, x, bandTop, plotRight - x, bandBottom - bandTop, LIMITER_SHADE);
            }
        }
    }
    if (showsRpmLine(SHEET_START_LIMITER)) {
        const int x = rpmLineX(tab_.startLimiterRpm());
        // The band reaches 10 pixels to either side of the line and is cut at both plot edges;
        // when it lies wholly outside, left is no longer below right and nothing is drawn. Being
        // painted after the limiter shade, it covers it where they meet.
        const int left = std::max(g_.PlotLeft, x - START_LIMITER_HALF_WIDTH);
        const int right = std::min(plotRight, x + START_LIMITER_HALF_WIDTH);
        if (left < right) {
            FillBox(canvas, left, plotTop, right - left, g_.PlotHeight, START_LIMITER_BAND);
        }
    }
}

void Graph2DView::paintGrid(GdiCanvas& canvas, double activeLift)
{
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    const int plotTop = top();
    canvas.Pen = GdiPen{clSilver, 1, false};
    // Steps are stored in raw units and the axis runs in scaled ones, hence the division. The
    // lines start 3 pixels outside the plot, which makes them the tick marks as well.
    ForEachStep(h.ShownMin, h.ShownMax, h.ActiveTick.GridStep / UsableScale(h.Scale),
                [&](double v) {
                    const int x = Nearest((v - h.ShownMin) * g_.ScaleH) + g_.PlotLeft;
                    line(canvas, x, g_.PlotBottom + 3, x, plotTop);
                });
    ForEachStep(z.ShownMin, g_.ZTop, z.ActiveTick.GridStep / UsableScale(z.Scale), [&](double v) {
        const int y = g_.PlotBottom - Nearest((v - z.ShownMin) * g_.ScaleZ);
        line(canvas, g_.PlotLeft - 3, y, g_.PlotLeft + g_.PlotWidth, y);
    });
    if (g_.CurveCount > 1) {
        // Marks where the active curve's own range begins, at the lower edge of the white band
        // from paintBackground.
        const int y = Trunc(g_.PlotBottom - std::floor(activeLift * g_.ScaleZ - 0.5));
        line(canvas, g_.PlotLeft - 3, y, g_.PlotLeft + g_.PlotWidth, y);
    }
}

// Value labels follow the active curve's lift; on the left for one curve,
// on the right for a family, whose left side carries the curve labels.
void Graph2DView::paintValueLabels(GdiCanvas& canvas, double activeLift)
{
    const CAxe& z = sheet_.AxisZ;
    const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
    const int textHeight = metrics->textHeight();
    const double scale = UsableScale(z.Scale);
    const int plotTop = top();
    bool drawn = false;
    int lastY = 0;
    bool stop = false;
    ForEachStep(z.ShownMin, z.ShownMax, z.ActiveTick.LabelStep / scale, [&](double v) {
        const int y = g_.PlotBottom - Nearest((v - z.ShownMin + activeLift) * g_.ScaleZ);
        // A return from the lambda ends one step, not the walk, so the flag is kept to turn the
        // remaining steps into no-ops once a label would stand above the plot.
        stop = stop || y < plotTop;
        if (stop) {
            return;
        }
        // Labels go upwards, so y falls. After a label at 150 with a text height of 12, one at 136
        // or below it on the screen is dropped and one at 135 is drawn, which keeps labels from
        // touching.
        if (drawn && y >= lastY - textHeight - 2) {
            return;
        }
        // v is in axis units and the label step is raw, so v is multiplied back to raw before
        // formatting.
        const std::string text =
            CutUtf8(FormatTickLabel(z.ActiveTick.LabelStep, v * scale) + z.Unit, VALUE_LABEL_LIMIT);
        const int width = metrics->textWidth(text);
        const int x = g_.CurveCount < 2 ? g_.PlotLeft - width - 5 : g_.PlotLeft + g_.PlotWidth + 5;
        DrawTextAt(canvas, x, y - textHeight / 2, text, clBlack);
        lastY = y;
        drawn = true;
    });
}

// Draws one curve as lead-in, break points and lead-out, from pixel positions already placed. xs
// and ys must hold count entries; a count below 1 still draws the label but no line. With
// selectionColours the curve is taken as the map's own: it gets its label and shows selected
// segments.
void Graph2DView::paintCurve(GdiCanvas& canvas, const std::int32_t* xs, const std::int32_t* ys,
                             int count, int curve, TColor colour, bool selectionColours)
{
    const CAxe& h = *g_.HorizontalAxis;
    const TSel& selection = sheet_.Selection;
    const bool leadIn = (sheet_.Flags & SHEET_NO_LEAD_IN) == 0;
    const bool leadOut = (sheet_.Flags & SHEET_NO_LEAD_OUT) == 0;
    const int baseY = g_.CurveBaseY[curve];
    if (selectionColours && g_.CurveCount > 1 && g_.CurveAxis != nullptr) {
        const CAxe& c = *g_.CurveAxis;
        const std::string label = FormatValue(c.Values[curve], UsableScale(c.Scale), c.Unit, 1);
        const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
        DrawTextAt(canvas, g_.PlotLeft - 5 - metrics->textWidth(label),
                   baseY - metrics->textHeight() / 2, label, clBlack);
    }
    if (count < 1) {
        return;
    }
    // Runs of one colour go out as one polyline: far fewer painter calls
    // than a line per segment on a full-size family.
    QPolygon run;
    TColor runColour = colour;
    const auto flush = [&] {
        // A line needs two points; a run with fewer is dropped without a painter call.
        if (run.size() > 1) {
            QPainter& painter = canvas.Painter();
            painter.setPen(
                QPen(QtColour(runColour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(run);
        }
        run.clear();
    };
    const auto to = [&](int x, int y, TColor segmentColour) {
        if (segmentColour != runColour) {
            // The last point is taken before flush empties the run, and it opens the new run, so
            // two colours meet in a shared point without a gap.
            const QPoint last = run.isEmpty() ? QPoint(x, y) : run.last();
            flush();
            runColour = segmentColour;
            run << last;
        }
        run << QPoint(x, y);
    };
    // The lead-in is a step: level from the plot's left edge to the first break point, then
    // straight up or down to its value. Without it the line begins on the first point.
    run << QPoint(leadIn ? g_.PlotLeft : xs[0], leadIn ? baseY : ys[0]);
    if (leadIn) {
        to(xs[0], baseY, colour);
        to(xs[0], ys[0], colour);
    }
    for (int p = 1; p < count; ++p) {
        // A segment takes the selection colour when both its ends are selected. With points 2 and
        // 3 selected, the segment between them changes colour and those from 1 to 2 and from 3 to
        // 4 do not.
        const bool selected = selectionColours &&
                              selection.CellFlags[CellIndex(p - 1, curve)] != 0 &&
                              selection.CellFlags[CellIndex(p, curve)] != 0;
        to(xs[p], ys[p], selected ? sheet_.SelectionColour : colour);
    }
    if (leadOut) {
        // The last value is carried level to the position of ShownMax.
        const int end =
            Trunc(g_.PlotLeft + (static_cast<double>(h.ShownMax) - h.ShownMin) * g_.ScaleH);
        to(end, ys[count - 1], colour);
    }
    flush();
}

// The point the live circles go round, as its point and curve; false when
// none is drawn.
bool Graph2DView::livePoint(int& point, int& curve) const
{
    if ((sheet_.Flags & SHEET_LIVE) == 0 || sheet_.LiveState <= 0) {
        return false;
    }
    // A collapsed axis shows a single line, which is number 0 on the screen whatever live column
    // or row the sheet reports.
    point = sheet_.AxisX.Collapsed != 0 ? 0 : sheet_.LiveColumn;
    curve = sheet_.AxisY.Collapsed != 0 ? 0 : sheet_.LiveRow;
    if (g_.HorizontalAxis == &sheet_.AxisY) {
        // LiveColumn counts along X; with Y running horizontally it names the curve, not the
        // point.
        std::swap(point, curve);
    }
    // The result indexes PointX and CurveBaseY without another check, so live positions outside
    // the drawn points and curves are refused here. A point of -1 passes where the base advance is
    // shown.
    return curve >= 0 && curve < std::min(g_.CurveCount, GRID_COLUMNS) && point >= firstPoint() &&
           point < std::min(g_.HorizontalAxis->ItemCount, GRID_COLUMNS);
}

// The lead-in point (-1) is drawn only on a sheet that shows Base advance.
int Graph2DView::firstPoint() const
{
    return showsRpmLine(SHEET_BASE_ADV) ? -1 : 0;
}

QPoint Graph2DView::pointAt(int p, int c) const
{
    if (p < 0) {
        // The lead-in has no entry in PointX; it stands on the left edge of the plot at the
        // curve's base height.
        return {g_.PlotLeft, g_.CurveBaseY[c]};
    }
    return {g_.PointX[c * GRID_COLUMNS + p], g_.PointY[c * GRID_COLUMNS + p]};
}

bool Graph2DView::previewShown() const
{
    const TSel& selection = sheet_.Selection;
    return tab_.interpolationCornerHot() && selection.IsRectangle != 0 &&
           selection.MinColumn >= 0 && selection.MinRow >= 0;
}

// Gives the place where a point is painted: that of pointAt, except that a selected cell takes its
// height from the interpolation preview while one is shown. The x stays as it is. With preview set
// it relies on Paint having called computeInterpolationPreview.
QPoint Graph2DView::shownAt(int p, int c, bool preview) const
{
    QPoint at = pointAt(p, c);
    if (preview && p >= 0 && sheet_.Selection.CellFlags[CellIndex(p, c)] != 0) {
        const std::int32_t shown = tab_.interpolationPreview()[CellIndex(p, c)];
        at.setY(Trunc(g_.PlotBottom -
                      (static_cast<double>(shown) - sheet_.AxisZ.ShownMin + lift(c)) * g_.ScaleZ));
    }
    return at;
}

// Adds to area the places the live marks cover, without drawing them. A true result with nothing
// added means that no mark is shown; false means that the places cannot be given from the stored
// positions.
bool Graph2DView::LiveMarks(QRegion& area)
{
    if (g_.HorizontalAxis == nullptr) {
        return true; // nothing drawn
    }
    if (tab_.interpolationCornerHot()) {
        return false; // the points stand where the preview puts them
    }
    QRect line;
    if (liveRpmLine(line)) {
        area += line.normalized();
    }
    int point = 0;
    int curve = 0;
    if (livePoint(point, curve)) {
        // A point far off the control is held where the box's arithmetic stays within int.
        constexpr int FAR_OFF = 1 << 28;
        // The stored position will do here, because the case in which a preview moves the points
        // has already returned.
        const QPoint at = pointAt(point, curve);
        const QPoint held(std::clamp(at.x(), -FAR_OFF, FAR_OFF),
                          std::clamp(at.y(), -FAR_OFF, FAR_OFF));
        area += QRect(held, held)
                    .adjusted(-LIVE_RING_REACH, -LIVE_RING_REACH, LIVE_RING_REACH, LIVE_RING_REACH);
    }
    return true;
}

// The live rpm line and the circles round the live point, over everything
// else, so that a move draws them again over what lay under them.
void Graph2DView::PaintLiveMarks(GdiCanvas& canvas)
{
    if (g_.HorizontalAxis == nullptr) {
        return;
    }
    paintLiveRpmLine(canvas);
    int point = 0;
    int curve = 0;
    if (livePoint(point, curve)) {
        const QPoint at = shownAt(point, curve, previewShown());
        canvas.Pen = GdiPen{
            tab_.colour(sheet_.LiveState == 1 ? COLOUR_LIVE_IN_USE : COLOUR_LIVE_OTHER), 1, false};
        canvas.Brush = GdiBrush{clWhite, true};
        // Two circles one pixel apart in radius make a thicker ring, and the clear brush leaves
        // the point inside it visible.
        canvas.Ellipse(at.x() - 7, at.y() - 7, at.x() + 7, at.y() + 7);
        canvas.Ellipse(at.x() - 8, at.y() - 8, at.x() + 8, at.y() + 8);
        canvas.Brush = GdiBrush{};
    }
}

void Graph2DView::paintPoints(GdiCanvas& canvas, bool preview)
{
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    const TSel& selection = sheet_.Selection;
    const int n = std::min(h.ItemCount, GRID_COLUMNS);
    for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
        const bool active = c == g_.ActiveCurve;
        for (int p = firstPoint(); p < n; ++p) {
            // The lead-in has no cell, so it counts as unselected and CellIndex is not asked about
            // it.
            const int f = p >= 0 ? selection.CellFlags[CellIndex(p, c)] : 0;
            TColor pen = active ? sheet_.CurveColour : clGray;
            TColor fill = active ? clYellow : clGray;
            if (f != 0) {
                pen = sheet_.SelectionColour;
                fill = (f & SEL_ITEM_CORNER) != 0 ? clGreen : sheet_.SelectionColour;
            }
            const QPoint at = shownAt(p, c, preview);
            const int x = at.x();
            const int y = at.y();
            // During a preview, yellow marks the selected points whose value the interpolation
            // would change; those that would keep theirs stay in the selection's fill. This
            // overrides the green of a corner too.
            if (preview && f != 0 && p >= 0 &&
                tab_.interpolationPreview()[CellIndex(p, c)] != z.Values[CellIndex(p, c)]) {
                fill = clYellow;
            }
            roundedSquare(canvas, x - 3, y - 3, x + 3, y + 3, 3, pen, fill, true);
            if (f != 0) {
                // A selected point gets a second, larger and unfilled outline around it, so that
                // it stands out even where the colours are close.
                roundedSquare(canvas, x - 5, y - 5, x + 5, y + 5, 5, pen, fill, false);
            }
        }
    }
}

void Graph2DView::paintHoverMarks(GdiCanvas& canvas)
{
    const int item = g_.HoverItem;
    const TColor colour = g_.Dragging != 0 ? sheet_.SelectionColour : sheet_.CurveColour;
    const auto mark = [&](int x, int y) {
        canvas.Pen = GdiPen{colour, 1, false};
        canvas.Brush = GdiBrush{clWhite, true};
        canvas.Rectangle(x - 5, y - 5, x + 5, y + 5);
        canvas.Brush = GdiBrush{};
    };
    if (item == HOVER_BASE_ADVANCE) {
        // The base advance is one value that all curves share, so its mark appears at the lead-in
        // of each curve shown.
        for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
            mark(g_.PlotLeft, g_.CurveBaseY[c]);
        }
    } else if (item >= 0) {
        const int n = std::min(g_.HorizontalAxis->ItemCount, GRID_COLUMNS);
        for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
            for (int p = 0; p < n; ++p) {
                // Asks the same question as dragPoint, with the keys held now, so the marks show
                // beforehand which points a drag would take along.
                if (pointMoves(p, c, item % GRID_COLUMNS, item / GRID_COLUMNS)) {
                    mark(g_.PointX[c * GRID_COLUMNS + p], g_.PointY[c * GRID_COLUMNS + p]);
                }
            }
        }
    } else if (item == HOVER_LIMITER || item == HOVER_START_LIMITER) {
        const int x = rpmLineX(item == HOVER_LIMITER ? tab_.limiterRpm() : tab_.startLimiterRpm());
        canvas.Pen = GdiPen{colour, 2, false};
        line(canvas, x, g_.PlotBottom, x, top());
    }
}

// Whether a drag of point dragPoint of curve dragCurve takes point (p, c)
// along: the selection moves together; without one Shift takes the whole
// curve and Ctrl the same point of every curve.
bool Graph2DView::pointMoves(int p, int c, int dragPoint, int dragCurve) const
{
    const TSel& selection = sheet_.Selection;
    const auto flagged = [&](int point, int curve) {
        return selection.CellFlags[CellIndex(point, curve)] != 0;
    };
    const int n = std::min(g_.HorizontalAxis->ItemCount, GRID_COLUMNS);
    const int curves = std::min(g_.CurveCount, GRID_COLUMNS);
    if (flagged(dragPoint, dragCurve)) {
        if (flagged(p, c)) {
            return true;
        }
        if (tab_.shiftHeld()) {
            for (int q = 0; q < n; ++q) {
                if (flagged(q, c)) {
                    return true;
                }
            }
        }
        if (tab_.ctrlHeld()) {
            for (int k = 0; k < curves; ++k) {
                if (flagged(p, k)) {
                    return true;
                }
            }
        }
    }
    // With neither key this is true for the dragged point alone, with Shift for its curve, with
    // Ctrl for its position on all curves, and with both for everything. It also adds to the cases
    // above when they found nothing.
    return (p == dragPoint || tab_.shiftHeld()) && (c == dragCurve || tab_.ctrlHeld());
}

// Serves three states in this order: a running drag, a running selection band, and plain hovering.
// The first two return early, so the hovered item cannot change while either is going on.
void Graph2DView::MouseMove()
{
    if (g_.HorizontalAxis == nullptr) {
        return;
    }
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    if (g_.Dragging != 0) {
        const QPoint mouse = tab_.mousePos();
        // The distance from the point at which it was grabbed is taken off, or the point would
        // jump to the pointer on the first move. rx and ry count from the plot's lower left
        // corner, so ry is negative above it.
        const int rx = mouse.x() - g_.PlotLeft - g_.DragOffsetX;
        const int ry = mouse.y() - g_.PlotBottom - g_.DragOffsetY;
        if (g_.HoverItem >= 0) {
            dragPoint(rx, ry);
        } else if (g_.HoverItem == HOVER_BASE_ADVANCE) {
            // The lift is taken off again because the curve is drawn with it. With ry -100, ScaleZ
            // 2, a lift of 20 and ShownMin 10 this gives 50 - 20 + 10 = 40, which the next line
            // turns into raw units.
            const double zv = -Nearest(Ratio(ry, g_.ScaleZ)) - lift(g_.DragCurve) + z.ShownMin;
            tab_.setBaseAdvance(Trunc(zv * UsableScale(z.Scale)));
            tab_.ApplyAxisConstraints(&sheet_, 0);
            tab_.requestRepaint(REPAINT_REDRAW);
            snapCursor(0, zv, g_.DragCurve, false, true);
        } else if (g_.HoverItem == HOVER_LIMITER || g_.HoverItem == HOVER_START_LIMITER) {
            const double hv = Nearest(Ratio(rx, g_.ScaleH)) + static_cast<double>(h.ShownMin);
            const std::int32_t rpm = Trunc(hv * UsableScale(h.Scale));
            if (g_.HoverItem == HOVER_LIMITER) {
                tab_.setLimiterRpm(rpm);
            } else {
                tab_.setStartLimiterRpm(rpm);
            }
            tab_.ApplyAxisConstraints(&sheet_, 0);
            tab_.requestRepaint(REPAINT_REDRAW);
            // Both rpm lines are upright, so the pointer may be corrected sideways but keeps its
            // height.
            snapCursor(hv, 0, 0, true, false);
        }
        StatusText();
        return;
    }
    if (bandRuns()) {
        const QPoint mouse = tab_.mousePos();
        int x = mouse.x();
        int y = mouse.y();
        // A pointer outside the plot counts as being on its edge, so the band can still be pulled
        // along from there.
        clampToPlot(x, y);
        if (sheet_.Selection.Extend(g_.HitAreas, x, y, 0) != 0) {
            tab_.requestRepaint(REPAINT_REDRAW);
        }
        return;
    }
    if (tab_.pointerOverGraph()) {
        hover();
    } else if (g_.HoverItem != HOVER_NONE) {
        g_.HoverItem = HOVER_NONE; // no mark is left where the pointer is not
        tab_.requestRepaint(REPAINT_REDRAW);
    }
}

void Graph2DView::hover()
{
    const CAxe& h = *g_.HorizontalAxis;
    const bool baseAdvance = showsRpmLine(SHEET_BASE_ADV);
    const int n = std::min(h.ItemCount, GRID_COLUMNS);
    const QPoint mouse = tab_.mousePos();
    // After a wheel step the point may have moved away from the pointer. While WheelItem is set it
    // stays the hovered item, and no search by distance is made that could pick a neighbour for
    // the next step.
    if (g_.WheelItem != HOVER_NONE) {
        setHoverItem(g_.WheelItem);
        return;
    }
    int best = HOVER_NONE;
    int bestCurve = -1;
    int distance = std::numeric_limits<int>::max();
    for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
        for (int p = baseAdvance ? -1 : 0; p < n; ++p) {
            const int x = p >= 0 ? g_.PointX[c * GRID_COLUMNS + p] : g_.PlotLeft;
            const int y = p >= 0 ? g_.PointY[c * GRID_COLUMNS + p] : g_.CurveBaseY[c];
            const double dx = mouse.x() - x;
            const double dy = mouse.y() - y;
            const int d = Trunc(CheckedSqrt(dx * dx + dy * dy));
            // The strict comparison lets the first of several equally near points win, which is
            // the one on the lowest curve number. Distances are truncated beforehand, so 4.9 and
            // 4.1 count as equal.
            if (d < distance) {
                distance = d;
                bestCurve = c;
                best = p >= 0 ? c * GRID_COLUMNS + p : HOVER_BASE_ADVANCE;
            }
        }
    }
    if (bestCurve < 0) {
        return;
    }
    // The nearest curve becomes active however far the pointer is from it; the hit radius matters
    // only for the item below.
    if (bestCurve != g_.ActiveCurve) {
        g_.ActiveCurve = bestCurve;
        tab_.requestRepaint(REPAINT_REDRAW);
    }
    int item = HOVER_NONE;
    // A point within reach comes before the rpm lines, which would otherwise make points near them
    // impossible to grab. For those lines the horizontal distance alone counts.
    if (distance < HIT_RADIUS) {
        item = best;
    } else if (showsRpmLine(SHEET_LIMITER) &&
               std::abs(rpmLineX(tab_.limiterRpm()) - mouse.x()) < HIT_RADIUS) {
        item = HOVER_LIMITER;
    } else if (showsRpmLine(SHEET_START_LIMITER) &&
               std::abs(rpmLineX(tab_.startLimiterRpm()) - mouse.x()) < HIT_RADIUS) {
        item = HOVER_START_LIMITER;
    }
    if (item >= 0 &&
        (sheet_.Selection.CellFlags[CellIndex(item % GRID_COLUMNS, item / GRID_COLUMNS)] &
         SEL_ITEM_CORNER) != 0) {
        // A corner of the selection acts as the button for interpolation. It is not reported as a
        // hovered point, so that MouseDown takes its HOVER_NONE branch and runs the command
        // instead of starting a drag.
        item = HOVER_NONE;
        tab_.setInterpolationCornerHot();
    }
    if (tab_.interpolationCornerHotChanged()) {
        tab_.requestRepaint(REPAINT_REDRAW);
    }
    setHoverItem(item);
}

void Graph2DView::setHoverItem(int item)
{
    // hover has chosen the active curve for its own finds, but an item held by the wheel arrives
    // here without that, so the curve is brought into line.
    if (item >= 0 && item / GRID_COLUMNS != g_.ActiveCurve) {
        g_.ActiveCurve = item / GRID_COLUMNS;
        tab_.requestRepaint(REPAINT_REDRAW);
    }
    if (item != g_.HoverItem) {
        g_.HoverItem = item;
        tab_.requestRepaint(REPAINT_REDRAW);
    }
    StatusText();
}

// Moves the dragged point first and lets the constraints settle it; the distance it really went is
// then applied to its companions. If a value of 100 is pulled to 130 and held at 120, the others
// move by 20, and the group keeps its shape until the constraints run again.
void Graph2DView::dragPoint(int rx, int ry)
{
    CAxe& h = *g_.HorizontalAxis;
    CAxe& z = sheet_.AxisZ;
    const int j = g_.HoverItem % GRID_COLUMNS;
    const int k = g_.HoverItem / GRID_COLUMNS;
    const int flags = CHANGE_VALUES | axisFlag(&h);
    const int cell = CellIndex(j, k);
    const std::int32_t h0 = h.Values[j];
    const std::int32_t z0 = z.Values[cell];
    std::int32_t hv =
        SaturateToInt32(static_cast<std::int64_t>(h.ShownMin) + Nearest(Ratio(rx, g_.ScaleH)));
    std::int32_t zv = Trunc(-Nearest(Ratio(ry, g_.ScaleZ)) - lift(k) + z.ShownMin);
    if (z.Editable == 0) {
        // A direction that may not be edited gets its old value back, so the pointer's movement
        // along it asks for no change.
        zv = z0;
    }
    if (!breakPointsFollowDrag(h)) {
        hv = h0;
    }
    z.Values[cell] = zv;
    h.Values[j] = hv;
    tab_.ApplyAxisConstraints(&sheet_, flags);
    const std::int64_t dh = static_cast<std::int64_t>(h.Values[j]) - h0;
    const std::int64_t dz = static_cast<std::int64_t>(z.Values[cell]) - z0;
    // When the constraints have put both values back there is nothing to pass on or to repaint.
    if (dh == 0 && dz == 0) {
        return;
    }
    // A break point belongs to all curves at once, while the loop meets it once per curve. The
    // flags make it move a single time: with three curves and Ctrl held it would otherwise go
    // three times as far.
    std::array<bool, GRID_COLUMNS> moved{};
    moved[j] = true;
    const int n = std::min(h.ItemCount, GRID_COLUMNS);
    for (int c = 0; c < g_.CurveCount && c < GRID_COLUMNS; ++c) {
        for (int p = 0; p < n; ++p) {
            if (!pointMoves(p, c, j, k)) {
                continue;
            }
            // The dragged cell already holds its new value and must not get the difference a
            // second time.
            if (p != j || c != k) {
                std::int32_t& value = z.Values[CellIndex(p, c)];
                // The sum is formed in 64 bits and held at the ends of the 32-bit range, so a
                // large move cannot wrap round.
                value = SaturateToInt32(value + dz);
            }
            if (!moved[p]) {
                h.Values[p] = SaturateToInt32(h.Values[p] + dh);
                moved[p] = true;
            }
        }
    }
    // The companions have moved since the first pass, so the constraints run again on the whole
    // sheet. The dragged values are read afterwards, as this pass may change them too.
    tab_.ApplyAxisConstraints(&sheet_, flags);
    tab_.requestRepaint(REPAINT_REDRAW);
    snapCursor(h.Values[j], z.Values[cell], k, true, true);
}

// After a drag step the ranges may have grown: lay out again and keep the
// pointer on the dragged thing.
void Graph2DView::snapCursor(double hv, double zv, int curve, bool moveX, bool moveY)
{
    // The old scales are kept because ComputeGraphScales and Layout replace them, and the pointer
    // is to be moved only if they really differ.
    const double scaleH = g_.ScaleH;
    const double scaleZ = g_.ScaleZ;
    tab_.ComputeGraphScales();
    Layout();
    const CAxe& h = *g_.HorizontalAxis;
    const CAxe& z = sheet_.AxisZ;
    QPoint at = tab_.mousePos();
    const bool warpX = g_.ScaleH != scaleH && moveX;
    const bool warpY = g_.ScaleZ != scaleZ && moveY;
    if (warpX) {
        // The grab offset goes back on, so the next MouseMove subtracts it and arrives at the same
        // value instead of starting a drift.
        at.setX(Trunc((hv - h.ShownMin) * g_.ScaleH + g_.PlotLeft + g_.DragOffsetX));
    }
    if (warpY) {
        at.setY(
            Trunc(g_.PlotBottom - (zv + lift(curve) - z.ShownMin) * g_.ScaleZ + g_.DragOffsetY));
    }
    if (warpX || warpY) {
        tab_.warpMouse(at);
    }
    followRescale();
}

int Graph2DView::MouseDown()
{
    // A second press during a drag is swallowed, so the grab offsets stay and no second edit block
    // is opened.
    if (g_.Dragging != 0) {
        return 1;
    }
    if (g_.HorizontalAxis == nullptr) {
        return 0;
    }
    const CAxe& h = *g_.HorizontalAxis;
    const int item = g_.HoverItem;
    if (item == HOVER_NONE) {
        if (tab_.interpolationCornerHot()) {
            tab_.ExecuteCommand(TAB_CMD_INTERPOLATE);
            return 1;
        }
        beginBand();
        return 1;
    }
    int x = g_.PlotLeft;
    int y = g_.PlotBottom;
    if (item >= 0) {
        // Neither the break point nor the value can be changed, so the press is taken without
        // starting a drag or an edit block.
        if (!breakPointsFollowDrag(h) && sheet_.AxisZ.Editable == 0) {
            return 1;
        }
        x = g_.PointX[item];
        y = g_.PointY[item];
    } else if (item == HOVER_BASE_ADVANCE) {
        y = g_.CurveBaseY[g_.ActiveCurve];
    } else {
        x = rpmLineX(item == HOVER_LIMITER ? tab_.limiterRpm() : tab_.startLimiterRpm());
    }
    g_.Dragging = 1;
    const QPoint mouse = tab_.mousePos();
    // Measured against the item's own position, which for an rpm line is its x and for the base
    // advance the active curve's lead-in.
    g_.DragOffsetX = mouse.x() - x;
    g_.DragOffsetY = mouse.y() - y;
    // The lift of this curve is needed to turn the pointer into a base advance, so it is fixed for
    // the length of the drag.
    g_.DragCurve = g_.ActiveCurve;
    tab_.requestRepaint(REPAINT_REDRAW);
    // Opens the block that the steps of this drag fall into; MouseUp closes it with
    // EDIT_CLOSE_BLOCK.
    tab_.ChangeTransaction(0, EDIT_OPEN_BLOCK);
    StatusText();
    return 1;
}

int Graph2DView::MouseUp()
{
    // With no drag to end, the release may finish a selection band. Its cells are analysed before
    // MouseMoved looks again at what lies under the pointer.
    if (g_.Dragging == 0) {
        if (bandRuns()) {
            sheet_.Selection.Analyse(g_.HitAreas);
        }
        tab_.MouseMoved();
        tab_.requestRepaint(REPAINT_REDRAW);
        return 0;
    }
    g_.Dragging = 0;
    tab_.requestRepaint(REPAINT_REDRAW);
    tab_.ChangeTransaction(CHANGE_VALUES, EDIT_CLOSE_BLOCK);
    StatusText();
    return 1;
}

// A right press on a selected point leaves the selection alone, one on another point selects just
// that point, and one anywhere else clears it.
int Graph2DView::RightDown()
{
    closeOpenBlock();
    TSel& selection = sheet_.Selection;
    const int item = g_.HoverItem;
    if (item < 0) {
        selection.Clear();
    } else if (selection.CellFlags[CellIndex(item % GRID_COLUMNS, item / GRID_COLUMNS)] == 0) {
        selection.Clear();
        selection.BandKind = SEL_CELLS;
        selection.CellFlags[CellIndex(item % GRID_COLUMNS, item / GRID_COLUMNS)] = SEL_ITEM_BAND;
        // The cell flag must be set first, because the bounds and the analysis are worked out from
        // the flags.
        selection.UpdateBounds(g_.HitAreas);
        selection.Analyse(g_.HitAreas);
    }
    tab_.requestRepaint(REPAINT_REDRAW);
    return 0;
}

int Graph2DView::Wheel(int step)
{
    if (g_.Dragging != 0) {
        return 0;
    }
    TSel& selection = sheet_.Selection;
    const int item = g_.HoverItem;
    // Away from a point the wheel steps the selected cells, if the selection is one of cells;
    // otherwise the result 0 says that the wheel was not used.
    if (item < 0) {
        if (selection.Mode == SEL_CELLS) {
            tab_.StepSelection(step);
            return 1;
        }
        return 0;
    }
    g_.WheelItem = item;
    const int point = item % GRID_COLUMNS;
    const int curve = item / GRID_COLUMNS;
    // A selected point takes the whole selection along; an unselected one is stepped alone further
    // down.
    if (selection.CellFlags[CellIndex(point, curve)] != 0) {
        tab_.StepSelection(step);
        return 1;
    }
    const bool alongX = g_.HorizontalAxis == &sheet_.AxisX;
    // Point and curve are turned back into the sheet's column and row. With Y running
    // horizontally, point 4 of curve 2 is column 2, row 4; a collapsed axis contributes its kept
    // index instead.
    const int column =
        sheet_.AxisX.Collapsed != 0 ? sheet_.AxisX.KeptIndex : (alongX ? point : curve);
    const int row = sheet_.AxisY.Collapsed != 0 ? sheet_.AxisY.KeptIndex : (alongX ? curve : point);
    tab_.stepItemAt(column, row, step);
    return 1;
}

void Graph2DView::StatusText()
{
    const std::string prefix = g_.Dragging != 0 ? SelectLanguageText(DRAGGING_TEXT) : std::string();
    const int item = g_.HoverItem;
    std::string text;
    if (item >= 0 && g_.HorizontalAxis != nullptr) {
        const CAxe& h = *g_.HorizontalAxis;
        const CAxe& z = sheet_.AxisZ;
        const int point = item % GRID_COLUMNS;
        const int curve = item / GRID_COLUMNS;
        text = prefix;
        // A family also names the value of the curve, as the horizontal value alone would not say
        // which point is meant.
        if (g_.CurveCount > 1 && g_.CurveAxis != nullptr) {
            const CAxe& c = *g_.CurveAxis;
            text += SelectLanguageText(c.Caption) + " = " + formatShown(c.Values[curve], c) + "; ";
        }
        text += SelectLanguageText(h.Caption) + " = " + formatShown(h.Values[point], h) + "; " +
                SelectLanguageText(z.Caption) + " = " +
                formatShown(z.Values[CellIndex(point, curve)], z);
    } else if (item == HOVER_BASE_ADVANCE) {
        text = prefix + SelectLanguageText(BASE_ADVANCE_TEXT) + " = " +
               FormatValue(tab_.baseAdvance(), 1.0, sheet_.AxisZ.Unit, 1);
    } else if ((item == HOVER_LIMITER || item == HOVER_START_LIMITER) &&
               g_.HorizontalAxis != nullptr) {
        const bool limiter = item == HOVER_LIMITER;
        text = prefix + SelectLanguageText(limiter ? LIMITER_TEXT : START_LIMITER_TEXT) + " = " +
               FormatValue(limiter ? tab_.limiterRpm() : tab_.startLimiterRpm(), 1.0,
                           g_.HorizontalAxis->Unit, 1);
    } else {
        // With no item under the pointer the earlier text is left in place, not emptied.
        return;
    }
    g_.StatusText = CutUtf8(text, 399);
}
