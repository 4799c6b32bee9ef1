/*
 * Checks the ranges a graph settles on: the rpm span across, the value span upwards and the
 * spacing of stacked curves. Each test builds its sheets, selects one, sets GraphKind by hand and
 * calls ComputeGraphScales, then reads the results back from the sheet's axes and from graph().
 * Rpm points and their shown ranges are raw numbers at 100 rpm a unit, while the limiter is given
 * in rpm.
 */
#include "tab_fixture.h"

#include <array>

class TabGraphScales : public TabTest {
protected:
    // A current sheet of `rows` rows without rpm lines, values at scale 1
    // from fill(column, row), its value ticks all stepping by rangeStep.
    TTab& valueTab(int rows, int (*fill)(int, int), std::span<const TickRange> ticks)
    {
        TTab& tab = makeTab(700, 300, 0x71);
        const int sheet = addAdvanceSheet(tab, "v", 15, rows, 0);
        TTab::AxisDefinition z;
        z.Key = "U";
        z.RawMin = -1000;
        z.RawMax = 1000;
        z.Ticks = ticks;
        // Takes the place of the advance axis that addAdvanceSheet defined, giving room for -1000
        // to 1000 and the caller's ticks.
        tab.DefineSheetAxes(sheet, TTab::AXIS_Z, z);
        for (int c = 0; c < 15; ++c) {
            for (int r = 0; r < rows; ++r) {
                // Overwrites the 10 + c + r values of the fixture. fill is a plain function
                // pointer, so the lambdas passed in cannot capture anything.
                tab.Sheets[sheet].Cell(c, r) = fill(c, r);
            }
        }
        tab.SelectSheet(sheet);
        return tab;
    }
};

TEST_F(TabGraphScales, LimiterBeyondTheRpmPointsWidensTheRpmRange)
{
    TTab& tab = makeTab(700, 300, 0x71);
    const int sheet = addAdvanceSheet(tab, "a");
    CAxe& x = tab.Sheets[sheet].AxisX;
    // Integer division still ends exactly on the raw maximum: 3 + 14 * 247 / 14 = 250.
    for (int c = 0; c < 15; ++c) {
        x.Values[c] = 3 + c * 247 / 14; // 300 .. 25000 rpm
    }
    tab.SelectSheet(sheet);
    tab.graph().GraphKind = GRAPH_BOTH_OPEN;
    // 16000 rpm is raw 160 and lies within the points, so the last point, 250, stays the maximum;
    // 26000 rpm is raw 260 and pushes it out.
    for (const auto& [limiter, shownMax] : {std::pair{16000, 250}, std::pair{26000, 260}}) {
        tab.setLimiterRpm(limiter);
        tab.ComputeGraphScales();
        EXPECT_EQ(x.ShownMin, 0) << limiter; // a Base advance sheet's rpm starts at 0
        EXPECT_EQ(x.ShownMax, shownMax) << limiter;
    }
}

TEST_F(TabGraphScales, OneCurveWidensTheValuesToTheChosenRangeStep)
{
    const std::array<TickRange, 3> ticks{{{10, 5, 1, 1, 2}, {30, 5, 5, 5, 5}, {}}};
    TTab& tab = valueTab(
        1, [](int c, int) { return 10 + c * 20 / 14; }, ticks);
    tab.Sheets[0].AxisY.Collapsed = 1;
    tab.graph().GraphKind = GRAPH_Y_COLLAPSED;
    tab.ComputeGraphScales();
    const CAxe& z = tab.Sheets[0].AxisZ;
    EXPECT_EQ(z.ActiveTick.Bound, 30); // the span of 20 picks the second rule
    // The values run from 10 to 30 and already sit on multiples of 5, yet each end gets one more
    // step: 5 and 35.
    EXPECT_EQ(z.ShownMin, 5);
    EXPECT_EQ(z.ShownMax, 35);
    EXPECT_EQ(tab.graph().ZTop, 35);
    EXPECT_EQ(tab.graph().CurveCount, 1);
}

TEST_F(TabGraphScales, StackedCurvesAreLiftedByWholeRangeSteps)
{
    const std::array<TickRange, 2> ticks{{{1000, 5, 5, 5, 5}, {}}};
    // Rows rise by 3; the first row tops out at 20.
    TTab& tab = valueTab(
        10, [](int c, int r) { return 20 + 3 * r - c; }, ticks);
    tab.graph().GraphKind = GRAPH_BOTH_OPEN;
    tab.ComputeGraphScales();
    EXPECT_EQ(tab.graph().CurveOffset, 10);  // 3 + 2.5 up to a multiple of 5
    EXPECT_EQ(tab.graph().BaseCurveTop, 25); // 20 + 1 up to a multiple of 5
    EXPECT_GE(tab.Sheets[0].AxisZ.ShownMax, 25);
    // The tenth curve is lifted nine times: 9 * 10 + 25 = 115.
    EXPECT_EQ(tab.graph().ZTop, 9 * 10 + 25);
    EXPECT_EQ(tab.graph().CurveCount, 10);
    EXPECT_EQ(tab.graph().CurveAxis, &tab.Sheets[0].AxisY);
}

TEST_F(TabGraphScales, LinkedSheetsShareTheirRanges)
{
    TTab& tab = makeTab(700, 300, 0x71);
    for (int shift : {0, 40}) {
        const int sheet = addAdvanceSheet(tab, "a");
        CSheet& s = tab.Sheets[sheet];
        s.AxisX.LinkGroup = s.AxisZ.LinkGroup = 256;
        for (int c = 0; c < 15; ++c) {
            s.AxisX.Values[c] += shift;
            // Only the first row moves, so the value ranges differ: 10 to 33 on the first sheet,
            // 11 to 44 on the second.
            s.Cell(c, 0) += shift / 2;
        }
    }
    std::array<std::array<std::int32_t, 4>, 2> seen{};
    // Sheet 0 is measured before this test selects sheet 1, so its range has to take in the linked
    // sheet's points already.
    for (int sheet : {0, 1}) {
        tab.SelectSheet(sheet);
        tab.graph().GraphKind = GRAPH_BOTH_OPEN;
        tab.ComputeGraphScales();
        const CSheet& s = tab.Sheets[sheet];
        seen[sheet] = {s.AxisX.ShownMin, s.AxisX.ShownMax, s.AxisZ.ShownMin, s.AxisZ.ShownMax};
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0][1], 115); // the second sheet's last rpm point
}

TEST_F(TabGraphScales, CollapsedXDrawsOneCurveAlongY)
{
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "a");
    tab.Sheets[0].AxisX.Collapsed = 1;
    tab.SelectSheet(0);
    tab.graph().GraphKind = GRAPH_X_COLLAPSED;
    tab.ComputeGraphScales();
    // With X collapsed the axes swap parts: the throttle points run across and X becomes the axis
    // that tells curves apart.
    EXPECT_EQ(tab.graph().HorizontalAxis, &tab.Sheets[0].AxisY);
    EXPECT_EQ(tab.graph().CurveAxis, &tab.Sheets[0].AxisX);
    EXPECT_EQ(tab.graph().CurveCount, 1);
}
