/*
 * Checks how the advance page moves two ignition maps between the parameter image and the map
 * editor. Tests write image bytes and load the pages, or change a sheet and send the editor's
 * change notice, then look at the other side. Each map has 15 columns by 10 rows, stored row by
 * row from byte 600 or 900. The load axis depends on the sensor chosen in byte 186. The correction
 * boxes, the base advance and its indicator are checked as well.
 */
#include "app/languages/message_table.h"
#include "app/pages/advance_page.h"
#include "app/pages/map_fields.h"
#include "mapedit/map_grid.h"
#include "mapedit/tab.h"
#include "page_fixture.h"

#include <QLabel>

namespace {

class AdvancePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        dispatcher->mapEditors().SetInitialised(true);
        showPage(PAGE_ADVANCE);
    }

    TTab& editor() { return *dispatcher->advancePage().editor(); }
    CSheet& sheet(int index) { return editor().Sheets[index]; }
    // An edit in the editor as it reaches the window: its change notice.
    void notifyChange() { Q_EMIT editor().MapEditorChanged(&editor()); }
    // The index counts whole 16-bit words, not bytes, so neighbouring indexes do not overlap.
    int word(int index) const { return state.image.Adrw(index); }
};

TEST_F(AdvancePageTest, CellsAreStoredAsDegreesPlusOneHundred)
{
    // Set straight in the sheet, which sends no notice; these two cells reach the image with the
    // commit below, because the whole sheet is stored.
    sheet(0).Cell(1, 0) = 60;
    sheet(0).Cell(14, 9) = 0;
    // Typed into the table, the value takes the editor's own way to the image.
    editor().StartCellEdit(0, 0, true);
    editor().EditorText = "-30";
    editor().CommitCellEdit();
    EXPECT_EQ(byte(600), 70);
    EXPECT_EQ(byte(601), 160);
    // The last cell of the map, 600 + 135 + 14 = byte 749. Zero degrees is stored as 100, which
    // leaves room for negative values.
    EXPECT_EQ(byte(600 + 15 * 9 + 14), 100);
    EXPECT_EQ(host.recorded, 1);
}

TEST_F(AdvancePageTest, ColumnsBeyondThoseInUseRepeatTheLastOne)
{
    struct Case {
        int sheet;
        int cells;
        int columnsByte;
    };
    for (const Case& c : {Case{0, 600, 206}, Case{1, 900, 207}}) {
        editor().SelectSheet(c.sheet);
        CSheet& map = sheet(c.sheet);
        // With 12 columns in use the last one is index 11, so columns 12 to 14 must receive its
        // values.
        map.AxisX.ItemCount = 12;
        for (int row = 0; row < 10; ++row) {
            map.Cell(11, row) = row + 3;
            map.Cell(13, row) = 50; // out of use: overwritten by the copy
        }
        notifyChange();
        EXPECT_EQ(byte(c.columnsByte), 12) << c.sheet;
        for (int row = 0; row < 10; ++row) {
            for (int column = 11; column < 15; ++column) {
                // Row 0 holds 3 and is stored as 103, row 9 holds 12 and is stored as 112, alike
                // in columns 11 to 14.
                EXPECT_EQ(byte(c.cells + 15 * row + column), row + 103)
                    << c.sheet << " " << column << "," << row;
            }
        }
        EXPECT_EQ(sheet(c.sheet).AxisX.ItemCount, 12); // reloaded as stored
    }
}

TEST_F(AdvancePageTest, EachSheetShowsTheOtherMapForComparison)
{
    // Stored with the offset of 100: 95 is -5 degrees in the first map and 112 is 12 degrees in
    // the second. Each sheet must show the other's number as its companion.
    byte(600) = 95;
    byte(900) = 112;
    byte(206) = 15;
    byte(207) = 9;
    // The second map's first rpm point, which the first sheet shows beside its own.
    byte(585) = 21;
    // The bytes were written past the editor, so the pages have to be loaded before the sheets
    // show them.
    dispatcher->LoadPages(false);
    EXPECT_EQ(sheet(0).AxisZ.CompanionValues[GridIndex(0, 0)], 12);
    EXPECT_EQ(sheet(0).AxisX.CompanionValues[0], 21);
    EXPECT_EQ(sheet(0).AxisX.CompanionCount, 9);
    EXPECT_EQ(sheet(1).AxisZ.CompanionValues[GridIndex(0, 0)], -5);
    EXPECT_EQ(sheet(1).AxisX.ItemCount, 9);
    EXPECT_EQ(sheet(1).AxisX.CompanionCount, 15);
}

TEST_F(AdvancePageTest, WithATpsTheLoadAxisShowsTheFixedPointsAndKeepsThePressurePoints)
{
    byte(186) = 1; // TPS
    byte(204) = 1;
    for (int row = 0; row < 10; ++row) {
        // The first map's pressure points, 20 to 110 in words 6 to 15. The axis does not show them
        // with this sensor.
        state.image.setAdrw(6 + row, static_cast<std::uint16_t>(20 + 10 * row));
    }
    dispatcher->LoadPages(false);
    const CAxe& load = sheet(0).AxisY;
    EXPECT_EQ(load.Key, "TP");
    EXPECT_EQ(load.Editable, 0);
    EXPECT_EQ(load.Collapsed, 0);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(load.Values[row], FIXED_TP_POINTS[row]) << row;
    }

    sheet(0).Cell(0, 0) = 7;
    notifyChange();
    EXPECT_EQ(byte(600), 107);
    for (int row = 0; row < 10; ++row) {
        // Storing the sheet must not write the fixed throttle points over the pressure points,
        // which would be lost for a later change of sensor.
        EXPECT_EQ(word(6 + row), 20 + 10 * row) << row;
    }
}

TEST_F(AdvancePageTest, WithAnIapTheLoadAxisEditsThePressurePoints)
{
    byte(186) = 2; // IAP
    byte(205) = 1;
    for (int row = 0; row < 10; ++row) {
        // The second map's pressure points sit in words 16 to 25 and run from 30 to 75.
        state.image.setAdrw(16 + row, static_cast<std::uint16_t>(30 + 5 * row));
    }
    dispatcher->LoadPages(false);
    editor().SelectSheet(1);
    CAxe& load = sheet(1).AxisY;
    EXPECT_EQ(load.Key, "IAP");
    EXPECT_EQ(load.Unit, "kPa");
    EXPECT_EQ(load.Editable, 1);
    EXPECT_EQ(load.Values[9], 75);
    // Each sheet follows its own byte, 204 for the first and 205 for the second.
    EXPECT_EQ(sheet(0).AxisY.Collapsed, byte(204) == 0 ? 1 : 0);

    load.Values[9] = 101;
    notifyChange();
    // Point 9 lands in word 16 + 9 = 25; its neighbour keeps 30 + 5 * 8 = 70.
    EXPECT_EQ(word(25), 101);
    EXPECT_EQ(word(24), 70);
}

TEST_F(AdvancePageTest, WithoutALoadSensorBothMapsRunOnRpmAlone)
{
    byte(186) = 0;
    // Both maps ask for a load axis here, yet without a sensor they must collapse all the same.
    byte(204) = 1;
    byte(205) = 1;
    dispatcher->LoadPages(false);
    for (int index : {0, 1}) {
        EXPECT_EQ(sheet(index).AxisY.Collapsed, 1) << index;
        EXPECT_EQ(sheet(index).AxisY.CollapsePolicy, CAxe::COLLAPSE_ALWAYS) << index;
    }
    notifyChange();
    // One change notice clears the bytes of both maps, not just that of the sheet on show.
    EXPECT_EQ(byte(204), 0);
    EXPECT_EQ(byte(205), 0);
}

TEST_F(AdvancePageTest, OnlyTheCylindersThereAreShowACorrection)
{
    // Built before the pages are loaded, because the caption checked at the end comes from this
    // table.
    programMessages().Build(LANGUAGE_ENGLISH);
    for (int channels = 1; channels <= 4; ++channels) {
        byte(156) = static_cast<std::uint8_t>(channels);
        dispatcher->LoadPages(false);
        // Runs to 4 whatever the channel count, so surplus boxes must be hidden and must come back
        // as the count rises.
        for (int cylinder = 1; cylinder <= 4; ++cylinder) {
            const std::string edit = "EditKorAdv" + std::to_string(cylinder);
            const std::string label = "LabelCor" + std::to_string(cylinder);
            EXPECT_EQ(spin(edit.c_str()).isHidden(), cylinder > channels) << channels;
            EXPECT_EQ(control<QLabel>(label.c_str()).isHidden(), cylinder > channels) << channels;
        }
    }
    EXPECT_EQ(control<QLabel>("LabelCorections").text(), "Correction for cylinder:");
}

TEST_F(AdvancePageTest, TheBaseAdvanceLabelLightsWhileTheEngineRunsBelowTheFirstRpmPoint)
{
    // Rpm points are in hundreds, so 15 means 1500. At 1000 the label lights, at exactly 1500 it
    // no longer does, and offline it stays dark although 0 lies below the point.
    sheet(0).AxisX.Values[0] = 15;
    const QLabel& label = control<QLabel>("LabelBaseAdv");
    struct Case {
        bool live;
        int rpm;
        bool lit;
    };
    for (const Case& c : {Case{true, 1000, true}, Case{true, 1500, false}, Case{false, 0, false}}) {
        host.unitConnected = c.live;
        host.live.rpm = c.rpm;
        dispatcher->UpdateBaseAdvanceIndicator();
        EXPECT_EQ(label.palette().color(QPalette::Window) == QColor(Qt::green), c.lit) << c.rpm;
    }
}

TEST_F(AdvancePageTest, TheBaseAdvanceBoxAndTheDraggedLineMeetInTheImage)
{
    spin("EditBaseAdv").setValue(14);
    // Sent by hand to stand for the user's edit, after the value has been set from code.
    Q_EMIT spin("EditBaseAdv").edited();
    EXPECT_EQ(byte(203), 14);
    EXPECT_EQ(editor().baseAdvance(), 14);

    // Dragged in the 2D graph, within the box's range or below it.
    for (const auto& [dragged, stored] : {std::pair{22, 22}, std::pair{-5, 0}}) {
        editor().setBaseAdvance(dragged);
        notifyChange();
        EXPECT_EQ(byte(203), stored) << dragged;
        EXPECT_EQ(spin("EditBaseAdv").value(), stored) << dragged;
    }
}

} // namespace
