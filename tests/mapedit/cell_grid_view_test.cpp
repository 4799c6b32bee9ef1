#include "common/qt_colour.h"
#include "mapedit/cell_grid_view.h"
#include "support/fake_clipboard.h"
#include "support/fake_cursor_warp.h"
#include "tab_fixture.h"

#include <array>
#include <vector>

class CellGrid : public TabTest {
protected:
    FakeCursorWarp warp; // a line drag that rescales moves the pointer
    // An on/off map of `columns` x `rows` break points in the cell-grid
    // layout, laid out and drawn.
    TTab& gridTab(int columns = 3, int rows = 2, int width = 600, int height = 320)
    {
        TTab& tab = makeTab(width, height, TAB_OPT_TABLE | TAB_OPT_CELL_GRID);
        const int sheet = tab.AddSheet("g", "RPM", "TP", "On", columns, rows, 0);
        TTab::AxisDefinition x;
        x.Key = "RPM";
        x.RawMax = 250;
        x.Scale = 100;
        x.Options = TTab::AXIS_BY_VALUE;
        x.ItemCount = columns;
        tab.DefineSheetAxes(sheet, TTab::AXIS_X, x);
        TTab::AxisDefinition y;
        y.Key = "TP";
        y.Options = TTab::AXIS_BY_VALUE;
        y.ItemCount = rows;
        tab.DefineSheetAxes(sheet, TTab::AXIS_Y, y);
        TTab::AxisDefinition z;
        z.Key = "ON";
        z.RawMax = 3;
        tab.DefineSheetAxes(sheet, TTab::AXIS_Z, z);
        CSheet& s = tab.Sheets[sheet];
        for (int c = 0; c < columns; ++c) {
            s.AxisX.Values[c] = 50 * (c + 1) * 3 / columns;
        }
        for (int r = 0; r < rows; ++r) {
            s.AxisY.Values[r] = 30 * (r + 1) * 2 / rows;
        }
        tab.ApplyAxisConstraints(&s, CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
        tab.SelectSheet(sheet);
        tab.requestRepaint(REPAINT_LAYOUT);
        tab.Redraw();
        return tab;
    }

    static void clickAt(TTab& tab, int x, int y)
    {
        CellGridView view(tab);
        tab.graph().HoverItem = HOVER_NONE;
        tab.MouseX = x;
        tab.MouseY = y;
        view.MouseDown();
        view.MouseUp();
    }

    static std::vector<std::int32_t> cells(TTab& tab) { return tab.currentSheet()->AxisZ.Values; }
};

TEST_F(CellGrid, AClickTogglesTheCellsItTouches)
{
    struct Case {
        const char* where;
        int dx; // from X line 0
        int dy; // from Y line 0
        std::vector<std::pair<int, int>> toggled;
    };
    const std::vector<Case> cases{
        {"inside a cell", 8, 8, {{1, 1}}},
        {"on an X line", 0, 8, {{0, 1}, {1, 1}}},
        {"on a crossing", 0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case& test : cases) {
        TTab& tab = gridTab();
        const TTabGraph& g = tab.graph();
        ASSERT_NE(tab.view() & TAB_VIEW_GRID, 0u);
        const std::vector<std::int32_t> before = cells(tab);
        tab.currentSheet()->Cell(1, 1) = 1; // an on cell turns off
        clickAt(tab, g.PointX[0] + test.dx, g.PointY[0] + test.dy);
        for (int r = 0; r <= 2; ++r) {
            for (int c = 0; c <= 3; ++c) {
                const bool toggled = std::find(test.toggled.begin(), test.toggled.end(),
                                               std::pair{c, r}) != test.toggled.end();
                const int was = c == 1 && r == 1 ? 1 : before[GridIndex(c, r)];
                EXPECT_EQ(tab.currentSheet()->Cell(c, r), toggled ? 1 - was : was)
                    << test.where << ": cell " << c << ", " << r;
            }
        }
        EXPECT_EQ(tab.currentSheet()->Selection.BandKind, 0);
    }
}

TEST_F(CellGrid, LinesAreTakenOnlyInTheProportionalSpacingAndYWinsATie)
{
    TTab& tab = gridTab();
    TTabGraph& g = tab.graph();
    // 2 px from X line 1 and from Y line 0.
    tab.SetMousePos(g.PointX[1] + 2, g.PointY[0] - 2);
    EXPECT_EQ(g.HoverItem, HOVER_NONE); // evenly spaced: no line can be taken

    g.GridProportional = 1;
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    tab.MouseX = g.PointX[1] + 2;
    tab.MouseY = g.PointY[0] - 2;
    CellGridView(tab).MouseMove();
    EXPECT_EQ(g.HoverItem, GRID_Y_LINE + 0);
    tab.MouseY = g.PointY[0] - 3;
    CellGridView(tab).MouseMove();
    EXPECT_EQ(g.HoverItem, GRID_X_LINE + 1);
    EXPECT_NE(g.StatusText.find(" = "), std::string::npos);
}

TEST_F(CellGrid, ALockedMapIsDimmedAndIgnoresPresses)
{
    TTab& tab = gridTab();
    tab.currentSheet()->AxisZ.Editable = 0;
    tab.currentSheet()->Cell(0, 0) = 1;
    tab.Redraw();
    const std::vector<std::int32_t> before = cells(tab);
    const TTabGraph& g = tab.graph();
    const int top = g.PlotBottom - g.PlotHeight;
    const QRgb dimmedOn = QtRgb(ScaleColor(0x008000, 0.5, 0.5, 0.5)) & 0xFFFFFF;
    EXPECT_EQ(tab.OffscreenImage().pixel(g.PlotLeft + 3, top + 3) & 0xFFFFFF, dimmedOn);
    CellGridView view(tab);
    tab.MouseX = g.PointX[0] + 8;
    tab.MouseY = g.PointY[0] + 8;
    EXPECT_EQ(view.MouseDown(), 0);
    view.MouseUp();
    EXPECT_EQ(cells(tab), before);
}

TEST_F(CellGrid, OnCellsAreGreenAndSecondStatesHalfGreen)
{
    TTab& tab = gridTab();
    CSheet& s = *tab.currentSheet();
    s.Cell(0, 0) = 1;
    s.Cell(1, 0) = 3;
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    const int top = g.PlotBottom - g.PlotHeight;
    const auto pixel = [&](int x, int y) { return tab.OffscreenImage().pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(pixel(g.PlotLeft + 3, top + 3), QtRgb(0x008000) & 0xFFFFFF);
    // The second state: the lower right half green, the upper left not.
    EXPECT_EQ(pixel(g.PointX[1] - 3, g.PointY[0] - 3), QtRgb(0x008000) & 0xFFFFFF);
    EXPECT_EQ(pixel(g.PointX[0] + 3, top + 3), QtRgb(0xE0F0F0) & 0xFFFFFF);
    EXPECT_EQ(pixel(g.PointX[2] + 8, g.PointY[1] + 3), QtRgb(0xE0F0F0) & 0xFFFFFF);
}

// With the load axis collapsed the grid shows one row of cells: the kept
// row, the one "Copy the entire table" copies, and a click toggles it.
TEST_F(CellGrid, ACollapsedGridShowsAndTogglesTheRowItsCopyTakes)
{
    TTab& tab = gridTab();
    CSheet& s = *tab.currentSheet();
    s.AxisY.KeptItem = CAxe::KEEP_LAST;
    s.AxisY.Collapsed = 1;
    for (int c = 0; c <= 3; ++c) {
        s.Cell(c, 0) = c % 2;     // row 0: off, on, off, on
        s.Cell(c, 1) = 1 - c % 2; // the kept row: on, off, on, off
    }
    tab.SelectSheet(0);
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    ASSERT_EQ(s.AxisY.KeptIndex, 1);
    FakeClipboard clipboard;
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    const std::string copied = clipboard.text();
    const std::string keptRow = copied.substr(copied.find('\n') + 1);
    ASSERT_EQ(keptRow, "1\t0\t1\t0");

    const TTabGraph& g = tab.graph();
    const int top = g.PlotBottom - g.PlotHeight;
    const auto colourOf = [&](int c) {
        const int left = c == 0 ? g.PlotLeft : g.PointX[c - 1];
        return tab.OffscreenImage().pixel(left + 3, top + 3) & 0xFFFFFF;
    };
    const QRgb on = QtRgb(0x008000) & 0xFFFFFF;
    for (int c = 0; c <= 3; ++c) {
        EXPECT_EQ(colourOf(c) == on, keptRow[2 * c] == '1') << "column " << c;
    }

    click(tab, QPoint((g.PointX[0] + g.PointX[1]) / 2, (top + g.PlotBottom) / 2));
    EXPECT_EQ(s.Cell(1, 1), 1) << "the kept row's cell turned on";
    EXPECT_EQ(s.Cell(1, 0), 1) << "row 0 as it was";
    tab.Redraw();
    EXPECT_EQ(colourOf(1), on);
}

// A full-size sheet fills the grid: the cells keep inside it, so the
// grid shows one line less than the sheet has items.
TEST_F(CellGrid, AFullSizeSheetStaysInsideTheGrid)
{
    TTab& tab = gridTab(GRID_COLUMNS, GRID_ROWS, 1400, 900);
    CellGridView view(tab);
    EXPECT_EQ(view.XLines(), GRID_COLUMNS - 1);
    EXPECT_EQ(view.YLines(), GRID_ROWS - 1);
    const TTabGraph& g = tab.graph();
    clickAt(tab, g.PlotLeft + g.PlotWidth - 1, g.PlotBottom - 1);
    EXPECT_EQ(tab.currentSheet()->Cell(GRID_COLUMNS - 1, GRID_ROWS - 1), 1);
}

TEST_F(CellGrid, ARightPressEndsABandAndItsEditBlock)
{
    TTab& tab = gridTab();
    const std::vector<std::int32_t> before = cells(tab);
    CellGridView view(tab);
    tab.graph().HoverItem = HOVER_NONE;
    tab.MouseX = tab.graph().PointX[0] + 8;
    tab.MouseY = tab.graph().PointY[0] + 8;
    view.MouseDown();
    ASSERT_EQ(tab.PendingEditKey, EDIT_OPEN_BLOCK);
    EXPECT_EQ(view.RightDown(), 0);
    EXPECT_NE(tab.PendingEditKey, EDIT_OPEN_BLOCK);
    EXPECT_EQ(tab.currentSheet()->Selection.BandKind, 0);
    view.MouseUp();
    EXPECT_EQ(cells(tab), before);
}

TEST_F(CellGrid, TheWheelMovesAHoveredLineByOneRawUnit)
{
    TTab& tab = gridTab();
    tab.graph().GridProportional = 1;
    tab.graph().HoverItem = GRID_X_LINE + 1;
    const int before = tab.currentSheet()->AxisX.Values[1];
    CellGridView view(tab);
    EXPECT_EQ(view.Wheel(1), 1);
    EXPECT_EQ(view.Wheel(1), 1);
    EXPECT_EQ(tab.currentSheet()->AxisX.Values[1], before + 2);
    tab.currentSheet()->AxisX.Editable = 0;
    EXPECT_EQ(view.Wheel(1), 0);
}

// An on cell's check box shows its check mark: dark pixels on the green,
// also when the map is locked and dimmed, and in the lower box of a
// second state.
TEST_F(CellGrid, OnCellsShowAVisibleCheckMark)
{
    for (const int editable : {1, 0}) {
        TTab& tab = gridTab();
        CSheet& s = *tab.currentSheet();
        s.AxisZ.Editable = editable;
        s.Cell(1, 1) = 1;
        s.Cell(2, 1) = 3;
        tab.Redraw();
        const TTabGraph& g = tab.graph();
        // Dark pixels around (cx, cy), darker than any cell colour.
        const auto darkAround = [&](int cx, int cy, int half) {
            int dark = 0;
            for (int x = cx - half; x <= cx + half; ++x) {
                for (int y = cy - half; y <= cy + half; ++y) {
                    dark += qGray(tab.OffscreenImage().pixel(x, y)) < 40 ? 1 : 0;
                }
            }
            return dark;
        };
        const int onX = (g.PointX[0] + g.PointX[1]) / 2;
        const int secondX = (g.PointX[1] + g.PointX[2]) / 2;
        const int cy = (g.PointY[0] + g.PointY[1]) / 2;
        EXPECT_GE(darkAround(onX, cy, 4), 8) << "editable " << editable;
        EXPECT_GE(darkAround(secondX, cy + 10, 4), 8) << "editable " << editable;
        EXPECT_EQ(darkAround(secondX, cy - 10, 4), 0) << "editable " << editable; // empty upper box
    }
}

// In the proportional spacing the load labels right of the grid show whole,
// "100kPa" included: the plot leaves room for the widest of them.
TEST_F(CellGrid, LoadLabelsRightOfTheProportionalGridShowWhole)
{
    TTab& tab = gridTab();
    CAxe& load = tab.currentSheet()->AxisY;
    load.SetUnit("kPa");
    load.RawMax = 100;
    tab.graph().GridProportional = 1;
    tab.requestRepaint(REPAINT_LAYOUT);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    const int labelsLeft = g.PlotLeft + g.PlotWidth + 5;
    EXPECT_LE(labelsLeft + FixedWidthTextMeasure().textWidth("100kPa"), tab.width());
}

// A hovered row header's step glyphs stand in the strip between the header
// and the grid, and end before the grid's two-pixel frame.
TEST_F(CellGrid, ARowHeadersStepGlyphsLeaveTheGridsFrameWhole)
{
    TTab& tab = gridTab();
    const TTab::TableGeometry table = tab.tableGeometry();
    tab.SetMousePos(table.TableLeft + table.RowHeaderWidth / 2,
                    static_cast<int>(table.CellTop + table.CellHeight / 2));
    ASSERT_TRUE(tab.hoverValid());
    ASSERT_EQ(tab.PlusGlyphRect.Left, table.TableLeft + table.RowHeaderWidth) << "a row header";
    const int frame = tab.graph().PlotLeft - 1;
    for (const PixelBox& glyph : {tab.PlusGlyphRect, tab.MinusGlyphRect}) {
        EXPECT_LT(glyph.Right, frame) << "a free pixel before the frame";
    }
}
