#include "common/qt_colour.h"
#include "mapedit/graph_3d_view.h"
#include "tab_fixture.h"

#include <array>
#include <cmath>
#include <functional>

class Graph3D : public TabTest {
protected:
    TTab& surfaceTab()
    {
        TTab& tab = makeTab(700, 400, TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D);
        tab.SelectSheet(addAdvanceSheet(tab, "a"));
        tab.SetViewMode(TAB_VIEW_3D);
        tab.Redraw();
        return tab;
    }
};

TEST_F(Graph3D, ThePaletteBlendsItsKeyColours)
{
    const HeightPaletteTable palette = BuildHeightPalette();
    const std::array<std::pair<int, std::uint32_t>, 6> expected{{
        {0, 0x000055},
        {7, 0x0000A4}, // 8/15 of 0x55 and 7/15 of 0xFF
        {15, 0x0000FF},
        {20, 0x007F7F}, // half way to green, each half cut down
        {61, 0xFF00FF},
        {62, 0xFF00FF},
    }};
    for (const auto& [index, colour] : expected) {
        EXPECT_EQ(palette[index], colour) << index;
    }
}

TEST_F(Graph3D, PresetsSetTheirAnglesAndTheTopViewLooksStraightDown)
{
    struct Case {
        int command;
        std::array<int, 3> angles;
    };
    const std::array<Case, 3> cases{{{TAB_CMD_VIEW_TOP, {-18, 0, 0}},
                                     {TAB_CMD_VIEW_ISO1, {-5, 4, 0}},
                                     {TAB_CMD_VIEW_ISO2, {-5, 24, 0}}}};
    TTab& tab = surfaceTab();
    for (const Case& test : cases) {
        tab.ExecuteCommand(test.command);
        tab.Redraw();
        const TTabGraph& g = tab.graph();
        EXPECT_EQ((std::array{g.AngleX, g.AngleXY, g.AngleXYZ}), test.angles) << test.command;
        // Each screen row is a unit vector scaled to sum 1 before the axis scales.
        const std::array<double, 3> scales{g.ScaleH, g.ScaleZ, g.ScaleY};
        for (int row = 0; row < 2; ++row) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += std::abs(g.Projection[row][k] / scales[k]);
            }
            EXPECT_NEAR(sum, 1.0, 1e-9) << test.command << " row " << row;
        }
        EXPECT_EQ(g.Projection[2][1], 0.0); // depth never depends on the value
        Graph3DView(tab).SyncViewPresetButtons();
        for (const Case& other : cases) {
            EXPECT_EQ(tab.Buttons[other.command].Down, other.command == test.command ? 1 : 0);
        }
    }
    tab.ExecuteCommand(TAB_CMD_VIEW_TOP);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    EXPECT_NEAR(g.Projection[0][0], g.ScaleH, 1e-9); // X runs across
    EXPECT_NEAR(g.Projection[1][1], 0.0, 1e-9);      // the values point at the viewer
    EXPECT_NEAR(g.Projection[1][2], -g.ScaleY, 1e-9);
}

TEST_F(Graph3D, RotationFollowsTheMouseAndWrapsPast36)
{
    TTab& tab = surfaceTab();
    TTabGraph& g = tab.graph();
    g.AngleXY = 36;
    g.AngleX = 0;
    Graph3DView view(tab);
    tab.MouseX = 300;
    tab.MouseY = 200;
    ASSERT_EQ(view.MouseDown(), 1);
    tab.MouseX = 310; // 10 px right: one step
    tab.MouseY = 180; // 20 px up: two steps
    view.MouseMove();
    EXPECT_EQ(g.AngleXY, -35);
    EXPECT_EQ(g.AngleX, 2);
    view.MouseUp();
    g.AngleXYZ = 36;
    EXPECT_EQ(view.Wheel(1), 1);
    EXPECT_EQ(g.AngleXYZ, -35);
    // Over the legend the press is not taken.
    tab.MouseX = g.LeftZone - 5;
    EXPECT_EQ(view.MouseDown(), 0);
}

TEST_F(Graph3D, TheWheelWithModifiersSetsQualityAndLabelsWithinTheirRanges)
{
    TTab& tab = surfaceTab();
    TTabGraph& g = tab.graph();
    Graph3DView view(tab);
    tab.MouseX = 400;
    tab.CtrlDown = 1;
    g.Quality = 5;
    view.Wheel(1);
    EXPECT_EQ(g.Quality, 5);
    tab.CtrlDown = 0;
    tab.ShiftDown = 1;
    g.ValueLabels = 0;
    view.Wheel(-1);
    EXPECT_EQ(g.ValueLabels, 0);
    EXPECT_EQ(view.Key(' '), 1);
    EXPECT_EQ(g.ValueLabels, 1);
}

// Every quality and label mode draws a full-size sheet, also in a control
// too small for a picture.
TEST_F(Graph3D, EveryModeDrawsAtAnySize)
{
    TTab& tab = makeTab(700, 400, TAB_OPT_3D);
    tab.SelectSheet(addAdvanceSheet(tab, "a", GRID_COLUMNS, GRID_ROWS));
    tab.SetViewMode(TAB_VIEW_3D);
    for (const QSize size : {QSize(700, 400), QSize(30, 20)}) {
        tab.resize(size);
        for (int quality = 0; quality <= 5; ++quality) {
            tab.graph().Quality = quality;
            tab.graph().ValueLabels = quality % 4;
            tab.requestRepaint(REPAINT_LAYOUT);
            tab.Redraw();
        }
    }
    EXPECT_GE(tab.graph().PlotHeight, 1);
}

// The axis caption boxes stay right of the legend zone: in the Top and ISO1
// presets the value axis ends near the preset buttons and the angle text,
// and its box must cover neither.
TEST_F(Graph3D, CaptionBoxesLeaveTheLegendZoneFree)
{
    TTab& tab = surfaceTab();
    const TTabGraph& g = tab.graph();
    for (const int preset : {TAB_CMD_VIEW_TOP, TAB_CMD_VIEW_ISO1}) {
        tab.ExecuteCommand(preset);
        tab.Redraw();
        tab.OffscreenImage().save(QString("/tmp/shots/cap_%1.png").arg(preset));
        const int zoneRight = g.MarginLeft + g.LeftZone;
        int foreign = 0;
        for (int x = zoneRight - 4; x < zoneRight; ++x) {
            for (int y = g.MarginTop; y < g.MarginTop + 45; ++y) {
                foreign += tab.OffscreenImage().pixel(x, y) != QtRgb(tab.controlColour()) ? 1 : 0;
            }
        }
        EXPECT_EQ(foreign, 0) << "preset " << preset;
    }
}

// A frame in which only the live point moved draws the live point over the
// kept surface instead of shading the surface again, and looks as a frame
// drawn anew does; anything else the surface shows draws it anew.
TEST_F(Graph3D, OnlyAMovedLivePointIsDrawnOverTheKeptSurface)
{
    TTab& tab = surfaceTab();
    CSheet& sheet = *tab.currentSheet();
    sheet.Cell(4, 3) = 55; // a peak for the marker to sit on
    sheet.LiveState = 1;
    sheet.LiveColumn = 2;
    sheet.LiveRow = 2;
    tab.graph().ValueLabels = 2;
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool drawnAnew;
    };
    const std::array<Case, 5> cases{{
        {"live point moved", [&] { sheet.LiveColumn = 4, sheet.LiveRow = 3; }, false},
        {"live point on the lead-in", [&] { sheet.LiveColumn = LIVE_BELOW_FIRST; }, false},
        {"quality", [&] { tab.graph().Quality = 3; }, true},
        {"cell edited", [&] { sheet.Cell(7, 5) = -4; }, true},
        {"size", [&] { tab.resize(680, 400); }, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const int generation = tab.graph().KeptSurface.Generation();
        c.apply();
        tab.requestRepaint(REPAINT_LAYOUT);
        tab.Redraw();
        EXPECT_EQ(tab.graph().KeptSurface.Generation() != generation, c.drawnAnew);
        const QImage frame = tab.OffscreenImage().copy();
        tab.graph().KeptSurface.Forget();
        tab.requestRepaint(REPAINT_REDRAW);
        tab.Redraw();
        EXPECT_TRUE(frame == tab.OffscreenImage()) << "differs from a frame drawn anew";
    }
}
