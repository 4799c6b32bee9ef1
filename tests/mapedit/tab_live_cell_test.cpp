/*
 * Checks which table cell the live engine values point at and what state the sheet reports for it.
 * A test sets the rpm, throttle and sensor bits on the tab, then has the live cell worked out by
 * UpdateLiveCell or by selecting a sheet, and reads LiveColumn, LiveRow and LiveState from the
 * current sheet.
 */
#include "tab_fixture.h"

class TabLiveCell : public TabTest {
protected:
    // Two advance maps with rpm points 500, 1000, 1500 at scale 1.
    TTab& advanceTab()
    {
        TTab& tab = makeTab(600, 300, 0x71);
        for (const char* name : {"first", "second"}) {
            const int index = addAdvanceSheet(tab, name, 3, 4);
            CAxe& x = tab.Sheets[index].AxisX;
            // At scale 1 the raw value is the rpm itself, so the fixture's raw maximum of 250
            // would be too small for these points.
            x.RawMax = 5000;
            x.SetScale(1.0);
            x.Values[0] = 500;
            x.Values[1] = 1000;
            x.Values[2] = 1500;
        }
        tab.SelectSheet(0);
        tab.LiveTp = 15;
        return tab;
    }
};

TEST_F(TabLiveCell, HalfWayBetweenPointsBelongsToTheUpperOne)
{
    TTab& tab = advanceTab();
    struct Case {
        int rpm, column;
    };
    // The middle of 1000 and 1500 is 1250, which goes to column 2, while 1249 stays with column 1.
    // Rpm beyond the last point is held at the last column; below the first point there is a value
    // of its own.
    for (const Case& c : {Case{1250, 2}, Case{1249, 1}, Case{750, 1}, Case{749, 0}, Case{500, 0},
                          Case{99999, 2}, Case{499, LIVE_BELOW_FIRST}}) {
        tab.setLiveRpm(c.rpm);
        tab.UpdateLiveCell();
        EXPECT_EQ(tab.currentSheet()->LiveColumn, c.column) << c.rpm << " rpm";
        EXPECT_EQ(tab.currentSheet()->LiveRow, 2) << c.rpm << " rpm"; // 15 % between 10 and 20
    }
}

TEST_F(TabLiveCell, BelowTheFirstPointOnlyABaseAdvanceSheetReportsLeftOfTheTable)
{
    TTab& tab = advanceTab();
    tab.Sheets[1].Flags &= ~SHEET_BASE_ADV;
    tab.setLiveRpm(300);
    // SelectSheet works out the live cell itself, so no UpdateLiveCell is needed here.
    tab.SelectSheet(1);
    EXPECT_EQ(tab.currentSheet()->LiveColumn, 0);
    tab.SelectSheet(0);
    EXPECT_EQ(tab.currentSheet()->LiveColumn, LIVE_BELOW_FIRST);
}

TEST_F(TabLiveCell, StateFollowsTheMapInUseAndItsLoadSensor)
{
    TTab& tab = advanceTab();
    tab.setLiveRpm(1200);
    struct Case {
        int sheet;
        std::uint32_t sensorBits;
        int state;
    };
    // Bit 0x01 puts the second map in use: state 1 is the map in use, 2 the other one. 0x10
    // concerns the first map's load sensor and 0x20 the second's, so 0x10 leaves the second sheet
    // at 2; -1 means that the sensor does not match the rows.
    for (const Case& c : {Case{0, 0x00, 1}, Case{1, 0x00, 2}, Case{1, 0x01, 1},
                          Case{0, 0x10, -1}, // the first map runs on IAP, its rows are TP
                          Case{1, 0x10, 2}, Case{1, 0x20, -1}}) {
        tab.LiveSensorBits = c.sensorBits;
        tab.SelectSheet(c.sheet);
        EXPECT_EQ(tab.currentSheet()->LiveState, c.state)
            << "sheet " << c.sheet << " bits " << c.sensorBits;
    }
    tab.setLiveRpm(0); // the engine stands
    tab.UpdateLiveCell();
    EXPECT_EQ(tab.currentSheet()->LiveState, 0);
}

TEST_F(TabLiveCell, SheetWithoutLiveFlagOrLiveKeyHasNoLivePoint)
{
    TTab& tab = advanceTab();
    tab.setLiveRpm(1200);
    tab.Sheets[0].Flags &= ~SHEET_LIVE;
    tab.UpdateLiveCell();
    EXPECT_EQ(tab.currentSheet()->LiveState, 0);
    EXPECT_EQ(tab.currentSheet()->LiveColumn, LIVE_NONE);
    EXPECT_EQ(tab.currentSheet()->LiveRow, LIVE_NONE);

    // The flag is put back first, so that the key alone is the reason for the missing live point.
    tab.Sheets[0].Flags |= SHEET_LIVE;
    tab.Sheets[0].AxisY.SetKey("U"); // a label, not a live value
    tab.UpdateLiveCell();
    EXPECT_EQ(tab.currentSheet()->LiveState, 0);
    EXPECT_EQ(tab.currentSheet()->LiveRow, LIVE_NONE);

    tab.Sheets[0].AxisY.Collapsed = 1; // a collapsed axis keeps its item
    tab.Sheets[0].AxisY.KeptIndex = 3;
    tab.UpdateLiveCell();
    // The key is still "U" here: a collapsed axis takes its row from KeptIndex and needs no live
    // value.
    EXPECT_EQ(tab.currentSheet()->LiveState, 1);
    EXPECT_EQ(tab.currentSheet()->LiveRow, 3);
}

TEST_F(TabLiveCell, AutoscrollBringsTheLiveCellIntoView)
{
    TTab& tab = makeTab(600, 300, 0x71);
    addAdvanceSheet(tab, "wide", 40, 10);
    tab.SelectSheet(0);
    int autoscroll = 1;
    tab.AutoscrollSetting = &autoscroll;
    tab.setLiveRpm(20000); // past the last point, 40 x 500 rpm
    tab.LiveTp = 50;
    tab.UpdateLiveCell();
    EXPECT_EQ(tab.currentSheet()->LiveColumn, 39);
    // 40 columns less a page of 15: the sheet scrolls to its last page, where column 39 is in
    // view.
    EXPECT_EQ(tab.currentSheet()->AxisX.FirstVisible, 25);
    EXPECT_EQ(tab.HScroll.Position, 25);
}
