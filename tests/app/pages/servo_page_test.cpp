/*
 * Checks that the servo page, its map editor and the parameter image stay in step. Values enter
 * through the image and a page load, through a check box click, or through the sheet followed by
 * the editor's change signal, and the tests read the other sides afterwards. Byte 378 enables the
 * servo, 379 selects percent or volts, 380 holds the map mode and 186 the load sensor.
 */
#include "app/pages/map_fields.h"
#include "app/pages/servo_page.h"
#include "mapedit/tab.h"
#include "page_fixture.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class ServoPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        dispatcher->mapEditors().SetInitialised(true);
        // The servo is enabled before the page is shown, so the tests start with its settings
        // visible.
        byte(378) = 1;
        showPage(PAGE_SERVO);
    }

    TTab& editor() { return *dispatcher->servoPage().editor(); }
    CSheet& sheet() { return editor().Sheets[0]; }
    void notifyChange() { Q_EMIT editor().MapEditorChanged(&editor()); }
};

TEST_F(ServoPageTest, PercentAndVoltsConvertTheMapBothWays)
{
    byte(379) = 0;
    byte(750) = 125; // 2.5 V
    byte(751) = 1;   // 0.02 V: below half a percent
    byte(752) = 250;
    dispatcher->LoadPages(false);
    QCheckBox& percent = control<QCheckBox>("CheckBoxServoProcenta");

    // Volts are stored in steps of 0.02 V, so 250 is 5 V or 100 %. 125 * 100 / 250 gives 50, while
    // 1 gives 0.4 and rounds to 0.
    percent.click();
    EXPECT_EQ(byte(379), 1);
    EXPECT_EQ(byte(750), 50);
    EXPECT_EQ(byte(751), 0);
    EXPECT_EQ(byte(752), 100);
    EXPECT_EQ(sheet().Cell(0, 0), 50);
    EXPECT_EQ(sheet().AxisZ.Unit, "%");
    EXPECT_EQ(sheet().AxisZ.RawMax, 100);
    EXPECT_EQ(host.recorded, 1); // one commit, not one inside another

    percent.click();
    EXPECT_EQ(byte(379), 0);
    EXPECT_EQ(byte(750), 125);
    // The way back starts from the rounded percent, so the former 0.02 V does not return.
    EXPECT_EQ(byte(751), 0);
    EXPECT_EQ(byte(752), 250);
    EXPECT_EQ(sheet().AxisZ.Unit, "V");
    EXPECT_EQ(host.recorded, 2);
}

TEST_F(ServoPageTest, TheMapModeFollowsTheOpenAxes)
{
    struct Case {
        int sensor;
        int xCollapsed;
        int yCollapsed;
        int mode;
    };
    // Mode 2 means both axes are open, 1 load only and 0 rpm only. The case without a sensor must
    // stay last, because the checks after the loop look at the sheet it leaves.
    for (const Case& c : {Case{2, 0, 0, 2}, Case{2, 1, 0, 1}, Case{2, 0, 1, 0}, Case{1, 1, 0, 1},
                          Case{0, 0, 0, 0}}) {
        byte(186) = static_cast<std::uint8_t>(c.sensor);
        byte(380) = 2;
        dispatcher->LoadPages(false);
        sheet().AxisX.Collapsed = c.xCollapsed;
        sheet().AxisY.Collapsed = c.yCollapsed;
        notifyChange();
        EXPECT_EQ(byte(380), c.mode) << c.sensor << c.xCollapsed << c.yCollapsed;
    }
    // Without a sensor the load axis cannot be opened.
    EXPECT_EQ(sheet().AxisY.Collapsed, 1);
    EXPECT_EQ(sheet().AxisY.CollapsePolicy, CAxe::COLLAPSE_ALWAYS);
}

TEST_F(ServoPageTest, PressurePointsAreKeptOnlyForAnIap)
{
    for (int row = 0; row < 10; ++row) {
        state.image.setAdrw(26 + row, static_cast<std::uint16_t>(20 + 10 * row));
    }
    byte(186) = 2;
    byte(380) = 2;
    dispatcher->LoadPages(false);
    // The ten points lie in words 26 to 35, from 20 to 110. Changing the last one must alter word
    // 35 and leave 100 in word 34.
    sheet().AxisY.Values[9] = 115;
    sheet().AxisX.Collapsed = 1; // load only
    notifyChange();
    EXPECT_EQ(byte(380), 1);
    EXPECT_EQ(state.image.Adrw(35), 115);
    EXPECT_EQ(state.image.Adrw(34), 100);

    byte(186) = 1; // the throttle points are fixed and never stored
    dispatcher->LoadPages(false);
    EXPECT_EQ(sheet().AxisY.Values[9], FIXED_TP_POINTS[9]);
    // The sheet now holds the fixed throttle points; storing them would overwrite the 115 kept for
    // the IAP.
    notifyChange();
    EXPECT_EQ(state.image.Adrw(35), 115);
}

TEST_F(ServoPageTest, TheSheetCheckBoxIsTheServoEnable)
{
    sheet().Enabled = 0;
    notifyChange();
    EXPECT_EQ(byte(378), 0);
    EXPECT_FALSE(control<QCheckBox>("CheckBoxServoEnable").isChecked());
    EXPECT_TRUE(spin("EditServoHyster").isHidden());
    EXPECT_TRUE(control<QLabel>("LabelServoNo").isHidden());

    // The opposite direction: the box now sets both the image and the sheet.
    control<QCheckBox>("CheckBoxServoEnable").click();
    EXPECT_EQ(byte(378), 1);
    EXPECT_EQ(sheet().Enabled, 1);
    EXPECT_FALSE(spin("EditServoHyster").isHidden());
}

} // namespace
