#include "common/qt_colour.h"
#include "mapedit/graph_2d_view.h"
#include "mapedit/map_grid.h"
#include "support/fake_cursor_warp.h"
#include "support/popup_menu_texts.h"
#include "tab_fixture.h"

#include <QWheelEvent>
#include <array>

class Graph2D : public TabTest {
protected:
    FakeCursorWarp warp; // a drag that rescales moves the pointer
    static constexpr std::array<TickRange, 2> VALUE_TICKS{{{1000, 10, 5, 5, 10}, {}}};

    // An advance map shown as a 2D graph alone, laid out and drawn.
    TTab& graphTab(int rows = 10, std::uint32_t flags = SHEET_LIVE | SHEET_BASE_ADV |
                                                        SHEET_LIMITER | SHEET_START_LIMITER)
    {
        TTab& tab = makeTab(600, 320, TAB_OPT_2D);
        const int sheet = addAdvanceSheet(tab, "a", 15, rows, flags);
        TTab::AxisDefinition z;
        z.Key = "ADV";
        z.RawMin = -10;
        z.RawMax = 60;
        z.Ticks = VALUE_TICKS;
        tab.DefineSheetAxes(sheet, TTab::AXIS_Z, z);
        tab.SelectSheet(sheet);
        tab.SetViewMode(TAB_VIEW_2D);
        tab.Redraw();
        return tab;
    }

    static CSheet& sheet(TTab& tab) { return *tab.currentSheet(); }

    // Presses on the item at its pixel, moves by (dx, dy) and lets go.
    static void drag(TTab& tab, int item, int x, int y, int dx, int dy)
    {
        Graph2DView view(tab);
        tab.MouseX = x;
        tab.MouseY = y;
        tab.graph().HoverItem = item;
        ASSERT_EQ(view.MouseDown(), 1);
        tab.MouseX = x + dx;
        tab.MouseY = y + dy;
        view.MouseMove();
        view.MouseUp();
    }

    static ::testing::AssertionResult pixelIs(TTab& tab, int x, int y, TColor colour)
    {
        const QRgb found = tab.OffscreenImage().pixel(x, y) & 0xFFFFFF;
        if (found == (QtRgb(colour) & 0xFFFFFF)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << found << ", expected "
               << (QtRgb(colour) & 0xFFFFFF);
    }
};

TEST_F(Graph2D, PointsLieAtTheirBreakPointsAndValuesWithCurveZeroOnTop)
{
    TTab& tab = graphTab();
    const TTabGraph& g = tab.graph();
    const CAxe& x = sheet(tab).AxisX;
    const CAxe& z = sheet(tab).AxisZ;
    ASSERT_EQ(g.CurveCount, 10);
    // The ends of the shown ranges are the plot's edges.
    EXPECT_EQ(g.PlotLeft, g.MarginLeft + 45);
    EXPECT_EQ(x.ShownMin, 0); // the Base advance lead-in starts at 0 rpm
    const int lastX = g.PointX[14];
    EXPECT_EQ(lastX, static_cast<int>(g.PlotLeft + (x.Values[14] - x.ShownMin) * g.ScaleH));
    EXPECT_NEAR(g.ScaleH * (x.ShownMax - x.ShownMin), g.PlotWidth, 1e-9);
    EXPECT_NEAR(g.ScaleZ * (g.ZTop - z.ShownMin), g.PlotHeight, 1e-9);
    for (int p = 1; p < 15; ++p) {
        EXPECT_GT(g.PointX[p], g.PointX[p - 1]) << p;
    }
    // Stacked: every curve lies above the next one.
    for (int c = 1; c < 10; ++c) {
        EXPECT_LT(g.PointY[(c - 1) * 50], g.PointY[c * 50]) << c;
    }
    // The hit rectangle of a point surrounds it.
    const HitRect& hit = g.HitAreas.CellRect[GridIndex(4, 3)];
    EXPECT_EQ(hit.Left + 2, g.PointX[3 * 50 + 4]);
    EXPECT_EQ(hit.Top + 2, g.PointY[3 * 50 + 4]);
}

TEST_F(Graph2D, TheLeadInStartsAtTheBaseAdvanceLevel)
{
    TTab& tab = graphTab(1);
    sheet(tab).AxisY.Collapsed = 1;
    tab.setBaseAdvance(20);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    ASSERT_EQ(g.CurveCount, 1);
    const CAxe& z = sheet(tab).AxisZ;
    EXPECT_EQ(g.CurveBaseY[0], static_cast<int>(g.PlotBottom - (20 - z.ShownMin) * g.ScaleZ));
}

TEST_F(Graph2D, ModifiersPickWhichPointsADragMoves)
{
    struct Case {
        int shift;
        int ctrl;
        bool (*moves)(int column, int row);
    };
    const std::array<Case, 4> cases{{
        {0, 0, [](int c, int r) { return c == 3 && r == 2; }},
        {1, 0, [](int, int r) { return r == 2; }}, // the whole curve
        {0, 1, [](int c, int) { return c == 3; }}, // the same point on every curve
        {1, 1, [](int, int) { return true; }},     // everything
    }};
    for (const Case& test : cases) {
        TTab& tab = graphTab();
        CSheet& s = sheet(tab);
        s.AxisX.Editable = 0; // values only: the break points stay
        tab.ShiftDown = test.shift;
        tab.CtrlDown = test.ctrl;
        const std::vector<std::int32_t> before = s.AxisZ.Values;
        const int item = 2 * 50 + 3;
        drag(tab, item, tab.graph().PointX[item], tab.graph().PointY[item], 0, -12);
        const int dz = s.Cell(3, 2) - before[GridIndex(3, 2)];
        EXPECT_GT(dz, 0);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 15; ++c) {
                const int expected = before[GridIndex(c, r)] + (test.moves(c, r) ? dz : 0);
                EXPECT_EQ(s.Cell(c, r), expected) << "shift " << test.shift << " ctrl " << test.ctrl
                                                  << " cell " << c << ", " << r;
            }
        }
    }
}

TEST_F(Graph2D, DraggingTheLimiterLineStoresItsRpm)
{
    TTab& tab = graphTab();
    tab.setLimiterRpm(6000);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    const CAxe& x = sheet(tab).AxisX;
    const int lineX = static_cast<int>((60 - x.ShownMin) * g.ScaleH + g.PlotLeft);
    const int y = g.PlotBottom - 5;
    // A pointer 3 px beside the line takes it.
    tab.SetMousePos(lineX + 3, y);
    ASSERT_EQ(g.HoverItem, HOVER_LIMITER);
    EXPECT_NE(tab.graph().StatusText.find("Limiter = 6 000"), std::string::npos);
    const int target = static_cast<int>((112 - x.ShownMin) * g.ScaleH + g.PlotLeft + 0.5);
    drag(tab, HOVER_LIMITER, lineX, y, target - lineX, 0);
    EXPECT_EQ(tab.limiterRpm(), 11200);
}

// A drag past the end of the range widens it; the pointer is put back on
// the dragged line, and only the echo of that warp is ignored.
TEST_F(Graph2D, ARescalingDragWarpsTheCursorWithoutSwallowingARealMove)
{
    TTab& tab = graphTab();
    tab.setLimiterRpm(7000);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    TTabGraph& g = tab.graph();
    const double scaleBefore = g.ScaleH;
    const int lineX = static_cast<int>((70 - sheet(tab).AxisX.ShownMin) * g.ScaleH + g.PlotLeft);
    Graph2DView view(tab);
    tab.MouseX = lineX;
    tab.MouseY = g.PlotBottom - 5;
    g.HoverItem = HOVER_LIMITER;
    view.MouseDown();
    tab.MouseX = g.PlotLeft + g.PlotWidth + 60;
    view.MouseMove();
    EXPECT_NE(g.ScaleH, scaleBefore);
    ASSERT_EQ(warp.warps.size(), 1u);
    EXPECT_TRUE(tab.mouseWarpPending());
    const int limiterX = static_cast<int>(
        (tab.limiterRpm() / 100.0 - sheet(tab).AxisX.ShownMin) * g.ScaleH + g.PlotLeft);
    EXPECT_NEAR(tab.MouseX, limiterX, 1);
    // The platform ignored the warp: the next real move still drags.
    const int limiter = tab.limiterRpm();
    tab.SetMousePos(g.PlotLeft + 40, tab.MouseY);
    EXPECT_LT(tab.limiterRpm(), limiter);
    view.MouseUp();
}

TEST_F(Graph2D, TheWheelOverAnUnselectedPointStepsThatPointAlone)
{
    TTab& tab = graphTab();
    CSheet& s = sheet(tab);
    const std::vector<std::int32_t> before = s.AxisZ.Values;
    tab.graph().HoverItem = 4 * 50 + 6;
    EXPECT_EQ(Graph2DView(tab).Wheel(1), 1);
    tab.CommitPendingChange();
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 15; ++c) {
            EXPECT_EQ(s.Cell(c, r) - before[GridIndex(c, r)], c == 6 && r == 4 ? 1 : 0) << c << r;
        }
    }
    // Off the points without a cell selection the notch is not used.
    tab.graph().HoverItem = HOVER_NONE;
    EXPECT_EQ(Graph2DView(tab).Wheel(1), 0);
}

TEST_F(Graph2D, PixelsShowTheCurveTheLimiterShadeAndTheLiveLine)
{
    TTab& tab = graphTab(1, SHEET_LIVE | SHEET_LIMITER);
    sheet(tab).AxisY.Collapsed = 1;
    tab.setLimiterRpm(6000);
    tab.setLiveRpm(1200);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    const int top = g.PlotBottom - g.PlotHeight;
    const int right = g.PlotLeft + g.PlotWidth;
    const CAxe& x = sheet(tab).AxisX;
    // Middle of the segment between points 5 and 6.
    EXPECT_TRUE(pixelIs(tab, (g.PointX[5] + g.PointX[6]) / 2, (g.PointY[5] + g.PointY[6]) / 2,
                        sheet(tab).CurveColour));
    EXPECT_TRUE(pixelIs(tab, right - 3, top + 3, 0xDDDDDD));
    const int liveX = static_cast<int>(g.PlotLeft + (12 - x.ShownMin) * g.ScaleH);
    EXPECT_TRUE(pixelIs(tab, liveX, top + 3, clLime));
}

// Tiny controls and empty ranges give no division by zero and no
// negative plot.
TEST_F(Graph2D, ATinyControlLaysOutWithoutFaults)
{
    TTab& tab = graphTab();
    tab.resize(40, 30);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    EXPECT_GE(tab.graph().PlotWidth, 1);
    EXPECT_GE(tab.graph().PlotHeight, 1);
}

TEST_F(Graph2D, ARightPressEndsADragAndClosesItsEditBlock)
{
    TTab& tab = graphTab();
    Graph2DView view(tab);
    const int item = 50 + 2;
    tab.MouseX = tab.graph().PointX[item];
    tab.MouseY = tab.graph().PointY[item];
    tab.graph().HoverItem = item;
    view.MouseDown();
    ASSERT_EQ(tab.PendingEditKey, EDIT_OPEN_BLOCK);
    EXPECT_EQ(view.RightDown(), 0);
    EXPECT_EQ(tab.graph().Dragging, 0);
    EXPECT_NE(tab.PendingEditKey, EDIT_OPEN_BLOCK);
    // The point under the pointer is now the selection for the popup menu.
    EXPECT_NE(tab.currentSheet()->Selection.CellFlags[GridIndex(2, 1)], 0);
}

TEST_F(Graph2D, APressOnACornerMarkInterpolatesTheSelection)
{
    TTab& tab = graphTab(1);
    CSheet& s = sheet(tab);
    s.AxisY.Collapsed = 1;
    s.AxisX.Editable = 0;
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    s.Cell(2, 0) = 10;
    s.Cell(3, 0) = 40;
    s.Cell(4, 0) = 11;
    s.Cell(5, 0) = 30;
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    TSel& selection = s.Selection;
    selection.BeginCellBand(tab.graph().HitAreas, g.PointX[2] - 3, g.PlotBottom - g.PlotHeight + 1,
                            false, false);
    selection.Extend(tab.graph().HitAreas, g.PointX[5] + 3, g.PlotBottom - 1, 1);
    selection.Analyse(tab.graph().HitAreas);
    ASSERT_EQ(selection.IsRectangle, 1);
    // Hover the corner mark on point 5, then press.
    tab.SetMousePos(g.PointX[5], g.PointY[5]);
    ASSERT_TRUE(tab.interpolationCornerHot());
    EXPECT_EQ(g.HoverItem, HOVER_NONE);
    Graph2DView(tab).MouseDown();
    EXPECT_EQ(s.Cell(2, 0), 10);
    EXPECT_EQ(s.Cell(5, 0), 30);
    EXPECT_GT(s.Cell(3, 0), 10);
    EXPECT_LT(s.Cell(3, 0), s.Cell(4, 0));
}

// With the other map equal to this one, its comparison curve lies on each
// curve: on every row of the family, and on the kept row once "Only RPM"
// collapses the load axis.
TEST_F(Graph2D, TheComparisonCurveOfAnEqualMapLiesOnEveryCurve)
{
    for (const int keptItem : {CAxe::KEEP_FIRST, 3}) {
        TTab& tab = makeTab(700, 320, TAB_OPT_BUTTONS | TAB_OPT_2D);
        addAdvanceSheet(tab, "a");
        CSheet& s = tab.Sheets[0];
        s.AxisY.KeptItem = keptItem;
        s.AxisX.CompanionValues = s.AxisX.Values;
        s.AxisX.CompanionCount = s.AxisX.ItemCount;
        s.AxisZ.CompanionValues = s.AxisZ.Values;
        tab.graph().CompanionX.assign(GRID_CELLS, 0);
        tab.graph().CompanionY.assign(GRID_CELLS, 0);
        tab.SelectSheet(0);
        tab.SetViewMode(TAB_VIEW_2D);
        tab.Redraw();
        const TTabGraph& g = tab.graph();
        ASSERT_EQ(g.CurveCount, 10);
        for (int c = 0; c < g.CurveCount; ++c) {
            for (int p = 0; p < 15; ++p) {
                EXPECT_EQ(g.CompanionY[c * 50 + p], g.PointY[c * 50 + p]) << c << ", " << p;
            }
        }

        const PixelBox& onlyRpm = tab.Buttons[TAB_CMD_ONLY_X].Rect;
        click(tab, QPoint((onlyRpm.Left + onlyRpm.Right) / 2, (onlyRpm.Top + onlyRpm.Bottom) / 2));
        tab.Redraw();
        ASSERT_EQ(s.AxisY.Collapsed, 1);
        ASSERT_EQ(g.CurveCount, 1);
        for (int p = 0; p < 15; ++p) {
            EXPECT_EQ(g.CompanionY[p], g.PointY[p]) << "kept " << keptItem << ", " << p;
        }
    }
}

// A right press on a point that is not selected makes it the selection:
// the popup menu offers Copy, and the wheel then steps that cell alone.
TEST_F(Graph2D, ARightPressOnAPointSelectsItForThePopupMenuAndTheWheel)
{
    TTab& tab = graphTab();
    CSheet& s = sheet(tab);
    const int item = 50 + 2; // point 2 of curve 1: cell (2, 1)
    const QPoint at(tab.graph().PointX[item], tab.graph().PointY[item]);
    send(tab, QEvent::MouseMove, at, Qt::NoButton);
    ASSERT_EQ(tab.graph().HoverItem, item);
    const QStringList offered = PopupMenuTexts(tab, at);
    EXPECT_TRUE(offered.contains("Copy")) << offered.join(", ").toStdString();

    const int before = s.Cell(2, 1);
    const int neighbour = s.Cell(3, 1);
    QWheelEvent up(at, tab.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(&tab, &up);
    EXPECT_EQ(s.Cell(2, 1), before + 1);
    EXPECT_EQ(s.Cell(3, 1), neighbour);
}

// The hover mark goes with the pointer: it is not left on a point while the
// pointer is on the button bar, also not after switching to the table and
// back.
TEST_F(Graph2D, NoHoverMarkIsLeftWhileThePointerIsOutsideTheGraph)
{
    TTab& tab = makeTab(700, 300, TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D);
    addAdvanceSheet(tab, "a");
    tab.SelectSheet(0);
    const auto buttonCentre = [&tab](int index) {
        const PixelBox& box = tab.Buttons[index].Rect;
        return QPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    };
    click(tab, buttonCentre(TAB_CMD_VIEW_2D));
    const TTabGraph& g = tab.graph();
    tab.OffscreenImage();
    const int item = 4; // point 4 of curve 0, the active curve
    const QRect around(g.PointX[item] - 6, g.PointY[item] - 6, 13, 13);
    const QImage unmarked = tab.OffscreenImage().copy(around);

    send(tab, QEvent::MouseMove, QPoint(g.PointX[item], g.PointY[item]), Qt::NoButton);
    ASSERT_EQ(g.HoverItem, item);
    ASSERT_NE(tab.OffscreenImage().copy(around), unmarked) << "the mark shows while hovered";

    send(tab, QEvent::MouseMove, buttonCentre(TAB_CMD_VIEW_TABLE), Qt::NoButton);
    EXPECT_EQ(tab.OffscreenImage().copy(around), unmarked) << "pointer on the button bar";
    click(tab, buttonCentre(TAB_CMD_VIEW_TABLE));
    click(tab, buttonCentre(TAB_CMD_VIEW_2D));
    ASSERT_EQ(tab.view(), TAB_VIEW_2D);
    EXPECT_EQ(g.HoverItem, HOVER_NONE);
    EXPECT_EQ(tab.OffscreenImage().copy(around), unmarked) << "back in the 2D graph";
}

// The other map's comparison curves of a family may lie far above this
// map's: they are cut at the plot's edges, never drawn over the labels
// and buttons around it.
TEST_F(Graph2D, ComparisonCurvesStayInsideThePlot)
{
    TTab& tab = graphTab();
    CSheet& s = sheet(tab);
    constexpr TColor COMPARISON = 0x00C0FF;
    s.CompanionColour = COMPARISON;
    s.AxisX.CompanionValues = s.AxisX.Values;
    s.AxisX.CompanionCount = s.AxisX.ItemCount;
    s.AxisZ.CompanionValues = s.AxisZ.Values;
    for (std::int32_t& value : s.AxisZ.CompanionValues) {
        value += 40; // the other map advances much further
    }
    tab.graph().CompanionX.assign(GRID_CELLS, 0);
    tab.graph().CompanionY.assign(GRID_CELLS, 0);
    tab.requestRepaint(REPAINT_LAYOUT);
    const QImage& image = tab.OffscreenImage();
    const TTabGraph& g = tab.graph();
    ASSERT_GT(g.CurveCount, 1);
    ASSERT_LT(g.CompanionY[0], g.PlotBottom - g.PlotHeight) << "curve 0 compares above the plot";
    const QRect plot(g.PlotLeft, g.PlotBottom - g.PlotHeight, g.PlotWidth + 1, g.PlotHeight + 1);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (QtRgb(COMPARISON) & 0xFFFFFF)) {
                ++(plot.contains(x, y) ? inside : outside);
            }
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}
