/*
 * Operates the Miscellaneous page as a user would and checks the bytes and words it stores, as
 * well as which controls it shows or enables. Clicks on radio buttons and check boxes commit by
 * themselves, so these tests read the image straight afterwards. Calibration curves are changed in
 * their sheet data and then reported to the map editors, since changing the data alone notifies
 * nobody. The last test covers values written by the program, which stay out of the image until
 * Enter is pressed.
 */
#include "app/pages/misc_page.h"
#include "app/pages/radio_group.h"
#include "mapedit/tab.h"
#include "page_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>

namespace {

class MiscPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        showPage(PAGE_MISC);
    }

    // The user picks `code` in input group `input` (0 or 1).
    void pickInput(int input, int code)
    {
        // Codes and positions differ in these groups, so the item is searched for by its code.
        // Items without text are passed over as not offered.
        RadioGroup& group =
            control<RadioGroup>(input == 0 ? "RadioGroupInput1" : "RadioGroupInput2");
        for (int index = 0; index < group.count(); ++index) {
            if (group.code(index) == code && !group.items()[index].isEmpty()) {
                // Children are found in the order they were added, so the button's index is taken
                // to be the item's index.
                group.findChildren<QRadioButton*>()[index]->click();
                return;
            }
        }
        // Records the failure without stopping the test, so later checks may fail as a
        // consequence.
        ADD_FAILURE() << "code " << code << " not offered";
    }
};

TEST_F(MiscPageTest, ShortAndLongDwellFixTheDwellTime)
{
    // Both fixed modes store their own time in steps of 100: 10 is shown as 1000 and 30 as 3000.
    // The box is hidden but still has to follow.
    for (const auto& [mode, stored] : {std::pair{0, 10}, std::pair{1, 30}}) {
        control<QRadioButton>(mode == 0 ? "RadioButtonDwellMode0" : "RadioButtonDwellMode1")
            .click();
        EXPECT_EQ(byte(179), mode);
        EXPECT_EQ(byte(180), stored);
        EXPECT_EQ(spin("EditDwellTime").value(), stored * 100);
        EXPECT_TRUE(spin("EditDwellTime").isHidden());
    }
    // In this mode the time can be edited again, together with the dynamic value but without the
    // correction.
    control<QRadioButton>("RadioButtonDwellMode2").click();
    EXPECT_FALSE(spin("EditDwellTime").isHidden());
    EXPECT_FALSE(spin("EditDwellDyn").isHidden());
    EXPECT_TRUE(spin("EditDwellCor").isHidden());
}

TEST_F(MiscPageTest, InputGroupsOfferTheirFunctionsInDisplayOrder)
{
    // The order is compared too, because the button positions follow it. Both inputs offer the
    // same list.
    const QStringList expected = {"Off",    "Kill switch",   "Blocking",         "Quickshift",
                                  "Retard", "Start limiter", "2nd advance chart"};
    for (const char* name : {"RadioGroupInput1", "RadioGroupInput2"}) {
        EXPECT_EQ(control<RadioGroup>(name).items(), expected) << name;
    }
}

TEST_F(MiscPageTest, InputFunctionsEnableTheirControls)
{
    pickInput(0, INPUT_RETARD);
    EXPECT_EQ(byte(189), INPUT_RETARD);
    EXPECT_TRUE(spin("EditRetard").isEnabled());
    EXPECT_TRUE(spin("EditRetard").arrowsVisible());
    EXPECT_FALSE(spin("EditClutchTime").isEnabled());

    // An unused value is disabled and loses its arrows but stays in view, unlike the dwell boxes,
    // which are hidden.
    pickInput(0, INPUT_OFF);
    EXPECT_FALSE(spin("EditRetard").isEnabled());
    EXPECT_FALSE(spin("EditRetard").arrowsVisible());
    EXPECT_FALSE(spin("EditRetard").isHidden());

    pickInput(1, INPUT_QUICKSHIFT);
    EXPECT_TRUE(spin("EditClutchTime").isEnabled());
    EXPECT_TRUE(spin("EditClutchPause").arrowsVisible());
    // Replaces quickshift on the same input. No other input uses the clutch time by then, so it
    // must be disabled again.
    pickInput(1, INPUT_START_LIMITER);
    EXPECT_TRUE(spin("EditStartLimiter").isEnabled());
    EXPECT_FALSE(spin("EditClutchTime").isEnabled());
}

TEST_F(MiscPageTest, InverseBoxShowsOnlyForInvertibleFunctions)
{
    pickInput(0, INPUT_KILL_SWITCH);
    EXPECT_TRUE(control<QCheckBox>("CheckBoxInverseInput1").isHidden());
    pickInput(0, INPUT_QUICKSHIFT);
    EXPECT_FALSE(control<QCheckBox>("CheckBoxInverseInput1").isHidden());

    control<QCheckBox>("CheckBoxInverseInput1").click();
    // Only bit 0, the flag of input 1, is looked at; the rest of the byte is left open.
    EXPECT_EQ(byte(195) & 0x01, 0x01);
}

TEST_F(MiscPageTest, NeutralAndSideStandTakesBothInputs)
{
    // Both inputs first get functions that enable controls of their own, so the checks at the end
    // can see them being switched off.
    pickInput(0, INPUT_RETARD);
    pickInput(1, INPUT_QUICKSHIFT);
    control<QCheckBox>("CheckBoxInNeutralSs").click();
    EXPECT_EQ(byte(196), 1);
    for (const char* name : {"RadioGroupInput1", "RadioGroupInput2"}) {
        EXPECT_FALSE(control<RadioGroup>(name).isEnabled()) << name;
    }
    for (const char* name : {"CheckBoxInverseInput1", "CheckBoxInverseInput2"}) {
        EXPECT_TRUE(control<QCheckBox>(name).isHidden()) << name;
    }
    // The functions the groups still show no longer count.
    EXPECT_FALSE(spin("EditRetard").isEnabled());
    EXPECT_FALSE(spin("EditClutchTime").isEnabled());
}

TEST_F(MiscPageTest, SensorChoiceShowsItsCalibrationAndKeepsTheOther)
{
    struct Case {
        int sensor;
        bool tps; // the TPS buttons and curve
        bool iap;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.sensor);
        // The button's index is also the sensor code stored in byte 186.
        control<RadioGroup>("RadioGroupTpsIap").findChildren<QRadioButton*>()[c.sensor]->click();
        EXPECT_EQ(byte(186), c.sensor);
        EXPECT_EQ(!control<QPushButton>("BitBtnTps0").isHidden(), c.tps);
        EXPECT_EQ(!control<QPushButton>("BitBtnTps100").isHidden(), c.tps);
        EXPECT_EQ(!control("TabTpsSensor").isHidden(), c.tps);
        EXPECT_EQ(!control("TabIapSensor").isHidden(), c.iap);
    }
    // Words 0..5 travel through every read, through the hidden curves too.
    const std::array<int, 6> defaults = {700, 3790, 55, 2305, 105, 3756};
    // Each click above read the whole page back, including the curve that was hidden at that
    // moment. A hidden curve holding stale values would have overwritten these words.
    for (int word = 0; word < 6; ++word) {
        EXPECT_EQ(state.image.Adrw(word), defaults[static_cast<std::size_t>(word)]) << word;
    }
    const CSheet& iap = dispatcher->miscPage().iapEditor().Sheets[0];
    // Words 4 and 5 are the second point of this curve: 105 on the axis and 3756 in the cell.
    // Words 2 and 3 hold the first point in the same way.
    EXPECT_EQ(iap.AxisY.Values[1], 105);
    EXPECT_EQ(iap.Cell(0, 1), 3756);
}

TEST_F(MiscPageTest, AnEditInACalibrationCurveIsStoredAtOnce)
{
    byte(186) = LOAD_SENSOR_IAP;
    dispatcher->LoadPages(false);
    dispatcher->mapEditors().PushMonitorToEditors(); // the limiter lines, as a tick does
    const ParamImage before = state.image;
    TTab& iap = dispatcher->miscPage().iapEditor();
    // Changes the sheet behind the editor's back; nothing is stored until MapEditorChanged is
    // called below.
    iap.Sheets[0].AxisY.Values[1] = 120;
    iap.Sheets[0].Cell(0, 0) = 1900;
    dispatcher->mapEditors().MapEditorChanged(&iap);
    EXPECT_EQ(state.image.Adrw(4), 120);
    EXPECT_EQ(state.image.Adrw(3), 1900);
    // The edit reads a curve that also carries limiter lines, and the limiter byte must not be
    // disturbed by that.
    EXPECT_EQ(state.image.Adrb(172), before.Adrb(172));
    EXPECT_EQ(host.recorded, 1);

    // A second point at or below the first is raised to it.
    iap.Sheets[0].AxisY.Values[0] = 150;
    // The first point is now 150 and the second still 120. The second is raised to 150 in the
    // image and in the editor, so that the axis does not run backwards.
    dispatcher->mapEditors().MapEditorChanged(&iap);
    EXPECT_EQ(state.image.Adrw(2), 150);
    EXPECT_EQ(state.image.Adrw(4), 150);
    EXPECT_EQ(iap.Sheets[0].AxisY.Values[1], 150);
}

TEST_F(MiscPageTest, TpsButtonsTakeTheLiveVoltageOnlyFromAConnectedUnit)
{
    byte(186) = LOAD_SENSOR_TPS;
    dispatcher->LoadPages(false);
    // Set before the unit is connected, so the first call has a voltage it could wrongly take.
    host.live.sensorVoltage = 612;
    host.unitConnected = false;
    dispatcher->miscPage().TakeTpsPoint(0);
    // Still the default of 700, and nothing is recorded for a refused point.
    EXPECT_EQ(state.image.Adrw(0), 700);
    EXPECT_EQ(host.recorded, 0);

    host.unitConnected = true;
    dispatcher->miscPage().TakeTpsPoint(0);
    EXPECT_EQ(state.image.Adrw(0), 612);
    host.live.sensorVoltage = 4100;
    // The button leads to the same routine for the other end of the range, stored in word 1.
    control<QPushButton>("BitBtnTps100").click();
    EXPECT_EQ(state.image.Adrw(1), 4100);
    EXPECT_EQ(host.recorded, 2);
}

TEST_F(MiscPageTest, EnterOnACheckBoxOrRadioButtonCommitsAndMovesOn)
{
    // Keyboard focus is given only in an active window, so this test has to show the page control
    // and wait for it.
    pageControl->show();
    pageControl->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pageControl.get()));
    auto& neutral = control<QCheckBox>("CheckBoxInNeutralSs");
    auto& sensor = control<RadioGroup>("RadioGroupTpsIap");
    QRadioButton* iap = sensor.findChildren<QRadioButton*>()[LOAD_SENSOR_IAP];
    struct Case {
        QWidget* control;
        std::function<void()> change; // as the program writes it: nothing reported
        int address;
        int stored;
    };
    const Case cases[] = {
        {&neutral, [&] { neutral.setChecked(true); }, 196, 1},
        {iap, [&] { sensor.setItemIndex(LOAD_SENSOR_IAP); }, 186, LOAD_SENSOR_IAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // The count goes on from case to case, so each one is measured against its own start.
        const int recorded = host.recorded;
        c.control->setFocus();
        c.change();
        // Proves that the change made by the program was not committed, which leaves Enter as the
        // only cause of the next result.
        EXPECT_NE(byte(c.address), c.stored);
        QTest::keyClick(c.control, Qt::Key_Return);
        EXPECT_EQ(byte(c.address), c.stored);
        EXPECT_EQ(host.recorded, recorded + 1);
        // Enter also moves the focus on, as it would when leaving a field.
        EXPECT_FALSE(c.control->hasFocus());
    }
}

} // namespace
