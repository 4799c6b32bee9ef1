/*
 * Checks how a tab takes in sheets and keeps their data within limits. AddSheet hands out
 * consecutive indexes and cuts the counts to the grid, DefineSheetAxes applies one definition to
 * the axes named in a mask, and ApplyAxisConstraints pulls the tab's rpm and advance lines into
 * the ranges of the sheet's axes. Indexes outside the added sheets are ignored by naming and
 * selecting alike.
 */
#include "tab_fixture.h"

class TabSheets : public TabTest {};

TEST_F(TabSheets, ANinthSheetIsRefusedAndCountsAreCutToTheGrid)
{
    TTab& tab = makeTab(600, 300, 0x71);
    struct Case {
        int columns, rows, keptColumns, keptRows;
    };
    // Requested and kept sizes: the grid holds 50 columns by 30 rows, so 60 by 40 is cut to that,
    // and zero or negative counts become 1.
    const Case cases[] = {{15, 10, 15, 10}, {60, 40, 50, 30}, {0, -3, 1, 1}, {50, 30, 50, 30}};
    int added = 0;
    for (const Case& c : cases) {
        const int index = tab.AddSheet("s", "X", "Y", "Z", c.columns, c.rows, 0);
        // The index returned must equal the number of sheets added so far; the macro evaluates the
        // increment just once.
        ASSERT_EQ(index, added++);
        EXPECT_EQ(tab.Sheets[index].AxisX.ItemCount, c.keptColumns);
        EXPECT_EQ(tab.Sheets[index].AxisX.MaxItems, c.keptColumns);
        EXPECT_EQ(tab.Sheets[index].AxisY.ItemCount, c.keptRows);
    }
    while (added < TTab::MAX_SHEETS) {
        ASSERT_EQ(tab.AddSheet("s", "X", "Y", "Z", 2, 2, 0), added++);
    }
    EXPECT_EQ(tab.AddSheet("ninth", "X", "Y", "Z", 2, 2, 0), -1);
    EXPECT_EQ(tab.SheetCount, TTab::MAX_SHEETS);
}

TEST_F(TabSheets, NewSheetCarriesNameCaptionsAndUnitSwitches)
{
    TTab& tab = makeTab(600, 300, TAB_OPT_CELL_GRID | TAB_OPT_TABLE);
    // The name carries three wordings, and the tab is sized for the longest so that each of them
    // fits.
    const int index = tab.AddSheet("###Map##Kennfeld##Mapa", "RPM", "TP", "Out", 3, 2, SHEET_LIVE);
    const CSheet& sheet = tab.Sheets[index];
    EXPECT_EQ(sheet.Flags, SHEET_LIVE);
    EXPECT_EQ(sheet.AxisX.Caption, "RPM");
    EXPECT_EQ(sheet.AxisZ.Caption, "Out");
    EXPECT_EQ(sheet.AxisX.ShowUnit, 1);
    EXPECT_EQ(sheet.AxisZ.ShowUnit, 0);
    // The widest wording ("Kennfeld", 8 characters) plus the tab's padding.
    EXPECT_EQ(sheet.TabWidth, 8 * FixedWidthTextMeasure::GLYPH_WIDTH + 15);
    EXPECT_EQ(sheet.TableFontSize, -10);
    EXPECT_EQ(sheet.AxisY.FontSize, -9);

    tab.SetSheetName(index, "Ab");
    EXPECT_EQ(tab.Sheets[index].TabWidth, 2 * FixedWidthTextMeasure::GLYPH_WIDTH + 15);
    // Only one sheet exists, so index 5 names none and its slot keeps an empty name.
    tab.SetSheetName(5, "ignored");
    EXPECT_EQ(tab.Sheets[5].Name, "");
}

TEST_F(TabSheets, DefineSheetAxesKeepsItemCountsWithinTheAxisLimits)
{
    TTab& tab = makeTab(600, 300, 0x71);
    const int index = tab.AddSheet("s", "X", "Y", "Z", 15, 10, 0);
    TTab::AxisDefinition d;
    d.Key = "TP";
    d.Unit = "%";
    d.RawMin = 5;
    d.RawMax = 95;
    d.Scale = 0.5;
    d.MinItems = 0;
    d.ItemCount = 20;
    d.Options = TTab::AXIS_FULL_COLOURS;
    d.LinkGroup = 256;
    // Only the axes in the mask take the definition. The minimum of 0 is raised to 1, and the
    // count of 20 is cut to the maximum of 15 set when the sheet was added.
    tab.DefineSheetAxes(index, TTab::AXIS_X | TTab::AXIS_Z, d);
    const CSheet& sheet = tab.Sheets[index];
    EXPECT_EQ(sheet.AxisX.MinItems, 1);
    EXPECT_EQ(sheet.AxisX.ItemCount, 15);
    EXPECT_EQ(sheet.AxisX.ValueAxis, 0);
    EXPECT_EQ(sheet.AxisX.Key, "TP");
    EXPECT_EQ(sheet.AxisZ.Key, "TP");
    EXPECT_EQ(sheet.AxisZ.ValueAxis, 1); // values are always placed by value
    EXPECT_EQ(sheet.AxisZ.FullRangeColours, 1);
    EXPECT_EQ(sheet.AxisZ.LinkGroup, 256);
    EXPECT_EQ(sheet.AxisY.Key, ""); // not named
    EXPECT_EQ(sheet.AxisY.ItemCount, 10);

    // Now the lower limit decides: a count of 3 is raised to the minimum of 12.
    d.MinItems = 12;
    d.ItemCount = 3;
    tab.DefineSheetAxes(index, TTab::AXIS_X, d);
    EXPECT_EQ(sheet.AxisX.ItemCount, 12);
}

TEST_F(TabSheets, RpmLinesStayWithinTheirAxesOnEveryCall)
{
    TTab& tab = makeTab(600, 300, 0x71);
    const int index = addAdvanceSheet(tab, "a");
    tab.setBaseAdvance(99);
    tab.setLimiterRpm(30000);
    tab.setStartLimiterRpm(100);
    // The limits come from raw axis ends times scale: 250 * 100 = 25000 above and 3 * 100 = 300
    // below.
    tab.ApplyAxisConstraints(&tab.Sheets[index], 0);
    EXPECT_EQ(tab.baseAdvance(), 60);      // Z up to 60 at scale 1
    EXPECT_EQ(tab.limiterRpm(), 25000);    // X up to 250 at scale 100
    EXPECT_EQ(tab.startLimiterRpm(), 300); // X from 3

    tab.Sheets[index].AxisX.SetCaption("Speed"); // only an rpm axis owns the lines
    tab.setLimiterRpm(30000);
    tab.ApplyAxisConstraints(&tab.Sheets[index], 0);
    EXPECT_EQ(tab.limiterRpm(), 30000);
}

TEST_F(TabSheets, SelectSheetIgnoresIndexesOutsideTheSheets)
{
    TTab& tab = makeTab(600, 300, 0x71);
    addAdvanceSheet(tab, "a");
    addAdvanceSheet(tab, "b");
    tab.SelectSheet(1);
    tab.SelectSheet(0);
    EXPECT_EQ(tab.PreviousSheetIndex, 1);
    // Two sheets have indexes 0 and 1, so 2 is the first one past the end.
    tab.SelectSheet(2);
    tab.SelectSheet(-1);
    EXPECT_EQ(tab.CurrentSheetIndex, 0);
    EXPECT_EQ(tab.currentSheet(), &tab.Sheets[0]);
}
