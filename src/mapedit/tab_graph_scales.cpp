/*
 * Works out the range each graph axis shows, its tick step and how far stacked curves lie apart.
 * Ranges are gathered over all sheets linked with the current one, so that linked sheets are drawn
 * to the same scale. ComputeGraphScales then widens them for flat data and marker lines, picks
 * tick steps and rounds outwards to them, each stage building on the one before. Axis ranges are
 * kept in raw units; multiplying by Scale gives the units of the tick steps.
 */
#include "mapedit/int32_conversion.h"
#include "mapedit/tab.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Start values that real data replaces; a minimum still at NO_MINIMUM tells ComputeGraphScales
// that an axis had no break points.
constexpr std::int32_t NO_MINIMUM = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t NO_MAXIMUM = -std::numeric_limits<std::int32_t>::max();
constexpr double MIN_SPAN = 2;     // raw units a graph axis spans at least
constexpr double END_ROOM = 0.2;   // room left beyond the data, in range steps
constexpr double CURVE_ROOM = 0.5; // room between stacked curves, in range steps

// Widens ShownMin and ShownMax of the axis outwards to multiples of its
// active range step, leaving a fifth of a step of room beyond the data;
// a range that starts at or above zero never goes below it, one that ends
// at or below zero never above it.
void widenToRangeSteps(CAxe& axis)
{
    const double step = axis.ActiveTick.RangeStep;
    if (!(step > 0)) {
        return; // a tick table without a range step leaves the range alone
    }
    const double low = axis.ShownMin * axis.Scale;
    const double high = axis.ShownMax * axis.Scale;
    // With step 100 and Scale 1, data from 130 to 990 gives ends of 110 and 1010, hence a range of
    // 100 to 1100. Data starting at 10 would reach -10 and is stopped at 0.
    double lowEnd = low - END_ROOM * step;
    if (low >= 0 && lowEnd < 0) {
        lowEnd = 0;
    }
    double highEnd = high + END_ROOM * step;
    if (high <= 0 && highEnd > 0) {
        highEnd = 0;
    }
    // Adding 0.5 before the floor rounds to the nearest raw value, since a step need not be a
    // whole number of raw units.
    axis.ShownMin =
        TruncateToInt32(std::floor(step * std::floor(lowEnd / step) / axis.Scale + 0.5));
    axis.ShownMax =
        TruncateToInt32(std::floor(step * std::ceil(highEnd / step) / axis.Scale + 0.5));
}

// Gives raw units: a first range step of 10 at Scale 0.25 spans 40, while a step of 1 at Scale 1
// is raised to 2.
double minimumSpan(const CAxe& axis)
{
    const double span = axis.TickCount > 0 ? axis.TickTable[0].RangeStep / axis.Scale : 0;
    return std::max(span, MIN_SPAN);
}

void includeIn(CAxe& axis, std::int32_t value)
{
    axis.ShownMin = std::min(axis.ShownMin, value);
    axis.ShownMax = std::max(axis.ShownMax, value);
}

} // namespace

// The role is meant as the graph sees it, so a swapped current sheet compares Y axes for
// RANGE_AXIS_X. LinkGroup is a bit mask in which one common bit is enough, and 0 links to no other
// sheet. CurrentSheet must not be null.
bool TTab::sheetLinked(const CSheet& sheet, int role) const
{
    if (&sheet == CurrentSheet) {
        return true;
    }
    const bool swap = (CurrentSheet->Flags & SHEET_SWAP_XY) != 0;
    const auto axisInRole = [&](const CSheet& s) -> const CAxe& {
        if (role == RANGE_AXIS_X) {
            return swap ? s.AxisY : s.AxisX;
        }
        if (role == RANGE_AXIS_Y) {
            return swap ? s.AxisX : s.AxisY;
        }
        return s.AxisZ;
    };
    const CAxe& mine = axisInRole(*CurrentSheet);
    const CAxe& theirs = axisInRole(sheet);
    if ((mine.LinkGroup & theirs.LinkGroup) == 0) {
        return false;
    }
    // One axis with break points and one without cannot share a range, as the first spans values
    // and the second item indices.
    return role == RANGE_VALUES || mine.ValueAxis == theirs.ValueAxis;
}

// Leaves both results untouched without a sheet or for another role; if no break point is found
// they keep the start values.
void TTab::AxisRange(int which, std::int32_t& minimum, std::int32_t& maximum)
{
    if (CurrentSheet == nullptr || (which != RANGE_AXIS_X && which != RANGE_AXIS_Y)) {
        return;
    }
    const bool swap = (CurrentSheet->Flags & SHEET_SWAP_XY) != 0;
    minimum = NO_MINIMUM;
    maximum = NO_MAXIMUM;
    for (int i = 0; i < SheetCount; ++i) {
        const CSheet& sheet = Sheets[i];
        if (!sheetLinked(sheet, which)) {
            continue;
        }
        // Picks AxisX when exactly one of the two holds: the X role is asked for, or the sheet is
        // swapped.
        const CAxe& axis = (which == RANGE_AXIS_X) != swap ? sheet.AxisX : sheet.AxisY;
        if (axis.ValueAxis == 0) {
            // An axis without break points runs over its indices, 0 to 15 for 16 items. Linked
            // axes agree in ValueAxis, so this never overwrites a minimum taken from values.
            minimum = 0;
            maximum = std::max(maximum, axis.ItemCount - 1);
            continue;
        }
        const int count = std::min<int>(axis.ItemCount, static_cast<int>(axis.Values.size()));
        for (int k = 0; k < count; ++k) {
            minimum = std::min(minimum, axis.Values[k]);
            maximum = std::max(maximum, axis.Values[k]);
        }
    }
}

// Besides the range, finds the largest rise from one curve to the next at the same point, and the
// top of the first curve. Curve r thus stays at or below firstTop + r * rise: tops of 10, 25, 30
// give a rise of 15, and 30 lies under 10 + 2 * 15.
void TTab::ValueRange(std::int32_t& minimum, std::int32_t& maximum, std::int32_t& rise,
                      std::int32_t& firstTop)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    minimum = NO_MINIMUM;
    maximum = NO_MAXIMUM;
    // The difference of two 32-bit values may need 33 bits. Starting at 0 keeps the rise from
    // going negative when values only fall.
    std::int64_t columnRise = 0;
    std::int64_t rowRise = 0;
    std::int32_t firstColumnTop = NO_MAXIMUM;
    std::int32_t firstRowTop = NO_MAXIMUM;
    for (int i = 0; i < SheetCount; ++i) {
        const CSheet& sheet = Sheets[i];
        // Cell positions assume a full grid, so a shorter value list is passed over.
        if (!sheetLinked(sheet, RANGE_VALUES) || sheet.AxisZ.Values.size() < GRID_CELLS) {
            continue;
        }
        const CAxe& x = sheet.AxisX;
        const CAxe& y = sheet.AxisY;
        const int columns = std::min(x.ItemCount, GRID_COLUMNS);
        const int rows = std::min(y.ItemCount, GRID_ROWS);
        for (int c = 0; c < columns; ++c) {
            if (x.Collapsed != 0 && c != x.KeptIndex) {
                continue;
            }
            for (int r = 0; r < rows; ++r) {
                if (y.Collapsed != 0 && r != y.KeptIndex) {
                    continue;
                }
                const std::int32_t v = sheet.Cell(c, r);
                minimum = std::min(minimum, v);
                maximum = std::max(maximum, v);
                // On a collapsed axis the neighbour is hidden and must not affect the spacing.
                if (c > 0 && x.Collapsed == 0) {
                    columnRise =
                        std::max<std::int64_t>(columnRise, std::int64_t{v} - sheet.Cell(c - 1, r));
                }
                if (r > 0 && y.Collapsed == 0) {
                    rowRise =
                        std::max<std::int64_t>(rowRise, std::int64_t{v} - sheet.Cell(c, r - 1));
                }
                if (c == 0) {
                    firstColumnTop = std::max(firstColumnTop, v);
                }
                if (r == 0) {
                    firstRowTop = std::max(firstRowTop, v);
                }
            }
        }
    }
    const bool swap = (CurrentSheet->Flags & SHEET_SWAP_XY) != 0;
    // Curves are rows unless the sheet is swapped, when they are columns.
    rise = SaturateToInt32(swap ? columnRise : rowRise);
    firstTop = swap ? firstColumnTop : firstRowTop;
}

void TTab::ComputeGraphScales()
{
    if (CurrentSheet == nullptr || Graph.GraphAxisX == nullptr || Graph.GraphAxisY == nullptr ||
        Graph.GraphAxisZ == nullptr) {
        return;
    }
    CAxe& gx = *Graph.GraphAxisX;
    CAxe& gy = *Graph.GraphAxisY;
    CAxe& gz = *Graph.GraphAxisZ;
    const bool stacked = Graph.GraphKind == GRAPH_BOTH_OPEN;

    AxisRange(RANGE_AXIS_X, gx.ShownMin, gx.ShownMax);
    AxisRange(RANGE_AXIS_Y, gy.ShownMin, gy.ShownMax);
    // CurveOffset and BaseCurveTop hold the bare rise and top for now; they are rounded to steps
    // further down.
    ValueRange(gz.ShownMin, gz.ShownMax, Graph.CurveOffset, Graph.BaseCurveTop);
    // Noted here because the marker lines and the rounding below overwrite the start values.
    const bool xEmpty = gx.ShownMin == NO_MINIMUM;
    const bool yEmpty = gy.ShownMin == NO_MINIMUM;

    for (CAxe* axis : {&gx, &gy, &gz}) {
        const double span = minimumSpan(*axis);
        // Flat data would leave no height to scale by: 5 to 5 with a span of 2 becomes 5 to 7.
        if (axis->ShownMax <= axis->ShownMin + span) {
            axis->ShownMax = TruncateToInt32(axis->ShownMin + span);
        }
    }
    // Also covers a first curve that is hidden, for which ValueRange leaves NO_MAXIMUM.
    if (Graph.BaseCurveTop <= gz.ShownMin + minimumSpan(gz)) {
        Graph.BaseCurveTop = TruncateToInt32(gz.ShownMin + minimumSpan(gz));
    }

    const std::uint32_t flags = CurrentSheet->Flags;
    // Marker lines must be inside the ranges before tick steps are chosen, or the steps would suit
    // a smaller span.
    for (CAxe* axis : {&gx, &gy}) {
        if (!axis->IsRpmAxis()) {
            continue;
        }
        if ((flags & SHEET_BASE_ADV) != 0) {
            axis->ShownMin = std::min(axis->ShownMin, 0);
            // Division by Scale turns the advance into the raw units of the value axis.
            const std::int32_t base = TruncateToInt32(BaseAdvance / gz.Scale);
            includeIn(gz, base);
            if (axis == &gx) {
                Graph.BaseCurveTop = std::max(Graph.BaseCurveTop, base);
            }
        }
        if ((flags & SHEET_LIMITER) != 0) {
            includeIn(*axis, TruncateToInt32(LimiterRpm / axis->Scale));
        }
        if ((flags & SHEET_START_LIMITER) != 0) {
            includeIn(*axis, TruncateToInt32(StartLimiterRpm / axis->Scale));
        }
    }

    for (CAxe* axis : {&gx, &gy}) {
        // The span is taken in double, as the difference may exceed 32 bits. The step has to be
        // selected before widening, which reads ActiveTick.
        axis->SelectTickStep(
            TruncateToInt32((static_cast<double>(axis->ShownMax) - axis->ShownMin) * axis->Scale));
        if (axis->ValueAxis != 0) {
            widenToRangeSteps(*axis);
        }
    }
    // In the stacked 2D view the Y axis only counts curves, so it runs over item indices whatever
    // its break points are.
    if (stacked && (View & TAB_VIEW_2D) != 0) {
        gy.ShownMin = 0;
        gy.ShownMax = gy.ItemCount - 1;
    }

    // Used twice: with the bare figures to choose the tick step, and with the rounded ones for
    // ZTop. Eight curves 50 apart over a base top of 120 reach 7 * 50 + 120 = 470.
    const auto stackTop = [&] {
        return stacked ? TruncateToInt32(static_cast<double>(gy.ItemCount - 1) * Graph.CurveOffset +
                                         Graph.BaseCurveTop)
                       : gz.ShownMax;
    };
    gz.SelectTickStep(TruncateToInt32((static_cast<double>(stackTop()) - gz.ShownMin) * gz.Scale));
    widenToRangeSteps(gz);
    double step = gz.ActiveTick.RangeStep;
    if (!(step > 0)) {
        step = gz.Scale; // one raw unit
    }
    const double rawStep = step / gz.Scale;
    // Guarantees one full range step; where RawMax is 0 the bottom moves down instead of the top
    // up.
    if (gz.ShownMax < gz.ShownMin + rawStep) {
        if (gz.RawMax != 0) {
            gz.ShownMax = TruncateToInt32(gz.ShownMin + rawStep);
        } else {
            gz.ShownMin = TruncateToInt32(gz.ShownMax - rawStep);
        }
    }
    // Rounds up with half a step to spare: at step 50 and Scale 1 a rise of 130 becomes 200, and a
    // rise of 0 still keeps curves 50 apart.
    Graph.CurveOffset = TruncateToInt32(std::floor(
        step * std::ceil((Graph.CurveOffset * gz.Scale + CURVE_ROOM * step) / step) / gz.Scale +
        0.5));
    Graph.BaseCurveTop = TruncateToInt32(std::floor(
        step * std::ceil((Graph.BaseCurveTop * gz.Scale + END_ROOM * step) / step) / gz.Scale +
        0.5));
    Graph.BaseCurveTop = std::max(Graph.BaseCurveTop, TruncateToInt32(gz.ShownMin + rawStep));
    // Applied last, so the shown maximum wins over the one-step minimum set just above.
    Graph.BaseCurveTop = std::min(Graph.BaseCurveTop, gz.ShownMax);
    Graph.ZTop = stackTop();

    // Comes after all rounding so that an axis without data ends up with its plain index range.
    if (xEmpty) {
        gx.ShownMin = 0;
        gx.ShownMax = gx.ItemCount - 1;
    }
    if (yEmpty) {
        gy.ShownMin = 0;
        gy.ShownMax = gy.ItemCount - 1;
    }

    Graph.HorizontalAxis = &gx;
    Graph.CurveAxis = &gy;
    Graph.CurveCount = 1;
    // The curves run along X unless it is collapsed. If both axes are collapsed, GraphKind
    // decides: GRAPH_Y_COLLAPSED gives Y here, while GRAPH_X_COLLAPSED keeps X.
    if (Graph.GraphKind == GRAPH_Y_COLLAPSED && gx.Collapsed != 0) {
        Graph.HorizontalAxis = &gy;
        Graph.CurveAxis = &gx;
    } else if (Graph.GraphKind == GRAPH_X_COLLAPSED && gy.Collapsed == 0) {
        Graph.HorizontalAxis = &gy;
        Graph.CurveAxis = &gx;
    } else if (stacked) {
        Graph.CurveCount = gy.ItemCount;
    }
}
