/*
 * Drives the power output page through its controls and editors and checks the result in the
 * parameter image. A test puts bytes into the image and loads the pages, or clicks, types and
 * signals a change as a user would, then reads the image, the editor sheets and the count of
 * recorded changes. The image is the shared state: loading carries it into the editors, and a
 * change signalled by an editor carries the sheet back. Outputs are numbered from 0 in the helpers
 * and from 1 in the control names.
 */
#include "app/pages/power_out_page.h"
#include "app/pages/radio_group.h"
#include "common/language_text.h"
#include "mapedit/tab.h"
#include "page_fixture.h"
#include "support/popup_menu_texts.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Byte addresses in the parameter image, as byte() takes them. The load thresholds are 16-bit
// values and are reached by word index through word() instead.
constexpr int SENSOR = 186;
constexpr int FUNCTION_1 = 214;
constexpr int FUNCTION_2 = 215;
constexpr int HYSTERESIS_1 = 230;
constexpr int PULSE_1 = 242;

class PowerOutPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        dispatcher->mapEditors().SetInitialised(true);
        showPage(PAGE_POWER_OUT);
    }

    PowerOutPage& page() { return dispatcher->powerOutPage(); }
    TTab& onOff(int output) { return *page().onOffEditor(output); }
    TTab& pwm(int output) { return *page().pwmEditor(output); }
    CSheet& grid(int output) { return onOff(output).Sheets[0]; }
    CSheet& map(int output) { return pwm(output).Sheets[0]; }
    int word(int index) const { return state.image.Adrw(index); }

    // A click on item `index` of output `output`'s function group.
    void pickFunction(int output, int index)
    {
        // Output 0 belongs to the control RadioGroupPOut1, so the name needs the index plus one.
        const QString name = QStringLiteral("RadioGroupPOut%1").arg(output + 1);
        control<RadioGroup>(name.toLatin1().constData())
            .findChildren<QRadioButton*>()
            .at(index)
            ->click();
    }

    // Output 1's function set in the image and the page loaded, as after a file.
    void setFunction(int function, int sensor = LOAD_SENSOR_IAP)
    {
        // The bytes go straight into the image, so only the load that follows brings them to the
        // page. The sensor is written on every call: a test that set another sensor must pass it
        // again, or it falls back to the IAP.
        byte(FUNCTION_1) = static_cast<std::uint8_t>(function);
        byte(SENSOR) = static_cast<std::uint8_t>(sensor);
        dispatcher->LoadPages(false);
    }

    // A change in an editor as it reaches the window.
    void notifyChange(TTab& editor) { Q_EMIT editor.MapEditorChanged(&editor); }
};

TEST_F(PowerOutPageTest, OffToGearShiftLightGivesTwoRpmColumnsForThatOutputOnly)
{
    setFunction(POWER_OUT_OFF);
    // Bytes 221 to 223 hold output 2's rpm thresholds, next to output 1's at 218. They are copied
    // before the click, because the defaults written for output 1 must not run over into them.
    const std::vector<std::uint8_t> secondOutput(state.image.bytes.begin() + 221,
                                                 state.image.bytes.begin() + 224);
    ASSERT_TRUE(onOff(0).isHidden());

    pickFunction(0, 2);
    EXPECT_EQ(byte(FUNCTION_1), POWER_OUT_SHIFT_LIGHT);
    EXPECT_EQ(byte(218), 90); // the shift light's rpm thresholds
    EXPECT_EQ(byte(219), 95);
    EXPECT_EQ(
        std::vector<std::uint8_t>(state.image.bytes.begin() + 221, state.image.bytes.begin() + 224),
        secondOutput);
    // The function code and the thresholds change together, yet the click counts as one recorded
    // change.
    EXPECT_EQ(host.recorded, 1);

    EXPECT_FALSE(onOff(0).isHidden());
    EXPECT_TRUE(pwm(0).isHidden());
    EXPECT_EQ(grid(0).AxisX.ItemCount, 2);
    EXPECT_EQ(grid(0).AxisY.Collapsed, 1);
    EXPECT_EQ(grid(0).AxisZ.Editable, 0);
    EXPECT_EQ(grid(0).Cell(1, 1), 3) << "the cell the light flashes from, in the row shown";
    EXPECT_FALSE(spin("EditPOutHysteresis1").isHidden());
    EXPECT_FALSE(control<QLabel>("LabelPOutHysteresis1").isHidden());
    EXPECT_TRUE(spin("EditPOutPwm1").isHidden());
}

TEST_F(PowerOutPageTest, EachFunctionShowsItsEditorAndSettings)
{
    // True means the control is shown. The checks negate it because isHidden() reads the widget's
    // own flag, which does not depend on its window being on screen.
    struct Case {
        int function;
        bool onOff;
        bool pwm;
        bool hysteresis;
        bool duty;
        bool frequency;
        bool pulse;
    };
    for (const Case& c : {Case{POWER_OUT_OFF, false, false, false, false, false, false},
                          Case{POWER_OUT_FUEL_PUMP, false, false, false, false, false, false},
                          Case{POWER_OUT_SHIFT_LIGHT, true, false, true, false, false, false},
                          Case{POWER_OUT_SPECIAL, true, false, true, true, false, false},
                          Case{POWER_OUT_SPECIAL_PWM, false, true, false, false, true, false},
                          Case{POWER_OUT_SPECIAL_PULSE, false, true, false, false, false, true}}) {
        // The same page goes through all the cases in turn, so leftovers show up too: the duty
        // field shown for POWER_OUT_SPECIAL has to be gone again for POWER_OUT_SPECIAL_PWM.
        setFunction(c.function);
        EXPECT_EQ(onOff(0).isHidden(), !c.onOff) << c.function;
        EXPECT_EQ(pwm(0).isHidden(), !c.pwm) << c.function;
        EXPECT_EQ(spin("EditPOutHysteresis1").isHidden(), !c.hysteresis) << c.function;
        EXPECT_EQ(spin("EditPOutPwm1").isHidden(), !c.duty) << c.function;
        EXPECT_EQ(control<QLabel>("LabelPOutPwm1").isHidden(), !c.duty) << c.function;
        EXPECT_EQ(spin("EditPOutFrequency1").isHidden(), !c.frequency) << c.function;
        EXPECT_EQ(spin("EditPOutPulse1").isHidden(), !c.pulse) << c.function;
        EXPECT_EQ(control<QLabel>("LabelPOutPulse1").isHidden(), !c.pulse) << c.function;
    }
}

TEST_F(PowerOutPageTest, SpecialPwmIsADutyMapAndSpecialPulseAPeriodMapAboveThePulse)
{
    setFunction(POWER_OUT_SPECIAL_PWM);
    // A reference, so the expectations after the second load read the same axis with its new
    // contents.
    const CAxe& value = map(0).AxisZ;
    EXPECT_EQ(value.Key, "PWM");
    EXPECT_EQ(value.Unit, "%");
    EXPECT_EQ(value.RawMin, 0);
    EXPECT_EQ(value.RawMax, 100);

    // Set before the load, since the least period is worked out from the pulse: 20 steps of 5 ms
    // are 100 ms, which is 2 steps of 0.05 s on the period axis.
    byte(PULSE_1) = 20; // 100 ms
    setFunction(POWER_OUT_SPECIAL_PULSE);
    EXPECT_EQ(value.Key, "T");
    EXPECT_EQ(value.Unit, "s");
    EXPECT_DOUBLE_EQ(value.Scale, 0.05);
    EXPECT_EQ(value.RawMin, 2) << "0.1 s";
    EXPECT_EQ(value.RawMax, 200);

    // A longer pulse raises the least period at once, and the cells with it.
    spin("EditPOutPulse1").setValue(300);
    // The test sends the edited signal itself, in place of the user finishing the entry. 300 ms is
    // stored as 300 / 5 = 60, and the least period becomes 0.3 / 0.05 = 6 steps.
    Q_EMIT spin("EditPOutPulse1").edited();
    EXPECT_EQ(byte(PULSE_1), 60);
    EXPECT_EQ(value.RawMin, 6);
    // Byte 282 is the first cell of output 1's map. The test never sets it, so only the lower
    // bound is checked.
    EXPECT_GE(byte(282), 6);
}

TEST_F(PowerOutPageTest, WithoutALoadSensorTheShownEditorRunsOnRpmAlone)
{
    for (const int sensor : {LOAD_SENSOR_NONE, LOAD_SENSOR_TPS, LOAD_SENSOR_IAP}) {
        const int collapsed = sensor == LOAD_SENSOR_NONE ? 1 : 0;
        // The load axis is checked in the editor that the function shows: the on/off grid here,
        // the PWM map for the two functions of the inner loop.
        setFunction(POWER_OUT_SPECIAL, sensor);
        EXPECT_EQ(grid(0).AxisY.Collapsed, collapsed) << sensor;
        for (const int function : {POWER_OUT_SPECIAL_PWM, POWER_OUT_SPECIAL_PULSE}) {
            setFunction(function, sensor);
            EXPECT_EQ(map(0).AxisY.Collapsed, collapsed) << sensor << " " << function;
        }
    }
}

// A right press in the grid offers the load axis by the sensor in force;
// without a sensor there is no load axis to offer.
TEST_F(PowerOutPageTest, TheGridsMenuOffersTheLoadAxisOfTheSensorInForce)
{
    struct Case {
        int sensor;
        QStringList axisItems;
    };
    // The case without a sensor stands between the other two, so the same editor has to drop its
    // axis items and then offer them again with the other sensor's name.
    for (const Case& c :
         {Case{LOAD_SENSOR_IAP, {"Use only RPM", "Use RPM and IAP"}}, Case{LOAD_SENSOR_NONE, {}},
          Case{LOAD_SENSOR_TPS, {"Use only RPM", "Use RPM and TP"}}}) {
        setFunction(POWER_OUT_SPECIAL, c.sensor);
        TTab& editor = onOff(0);
        editor.Redraw();
        const TTabGraph& g = editor.graph();
        // The press point is half way across the plot and 5 pixels above its lower edge, so it
        // falls inside the grid.
        const QStringList offered =
            PopupMenuTexts(editor, {g.PlotLeft + g.PlotWidth / 2, g.PlotBottom - 5});
        // The menu may hold other items; only those that begin with "Use" concern the axis.
        const QStringList axisItems = offered.filter(QRegularExpression("^Use"));
        EXPECT_EQ(axisItems.join(", ").toStdString(), c.axisItems.join(", ").toStdString())
            << "sensor " << c.sensor;
        EXPECT_EQ(grid(0).AxisY.Collapsed, c.sensor == LOAD_SENSOR_NONE ? 1 : 0);
    }
}

TEST_F(PowerOutPageTest, IapToTpsAndBackKeepsTheKpaThresholds)
{
    setFunction(POWER_OUT_SPECIAL, LOAD_SENSOR_IAP);
    // Words 36 and 37 are the load thresholds of output 1's grid, and words 44 to 47 the load
    // points of its PWM map, here 30, 50, 70 and 90. All of them fit a throttle's 0 to 100 as
    // well, so no switch has a reason to alter them.
    state.image.setAdrw(36, 60);
    state.image.setAdrw(37, 95);
    for (int point = 0; point < 4; ++point) {
        state.image.setAdrw(44 + point, static_cast<std::uint16_t>(30 + 20 * point));
    }
    dispatcher->LoadPages(false);
    RadioGroup& sensor = control<RadioGroup>("RadioGroupTpsIap");
    // Changes the sensor the way a user does, on the other page, and comes back. The button's
    // position equals the sensor code. A failed ASSERT leaves only this lambda, not the test.
    const auto switchSensor = [&](int to) {
        showPage(PAGE_MISC);
        sensor.findChildren<QRadioButton*>().at(to)->click();
        ASSERT_EQ(byte(SENSOR), to);
        showPage(PAGE_POWER_OUT);
    };

    switchSensor(LOAD_SENSOR_TPS);
    EXPECT_EQ(grid(0).AxisY.Key, "TP");
    EXPECT_EQ(grid(0).AxisY.Unit, "%");
    EXPECT_EQ(map(0).AxisY.Key, "TP");
    EXPECT_EQ(grid(0).AxisY.Values[1], 95);
    // An edit on the page under the throttle stores the thresholds as they are.
    spin("EditPOutHysteresis1").setValue(300);
    Q_EMIT spin("EditPOutHysteresis1").edited();
    // The hysteresis is stored in steps of 10 rpm, so 300 becomes 30.
    EXPECT_EQ(byte(HYSTERESIS_1), 30);

    switchSensor(LOAD_SENSOR_IAP);
    EXPECT_EQ(grid(0).AxisY.Key, "IAP");
    EXPECT_EQ(grid(0).AxisY.Unit, "kPa");
    EXPECT_EQ(grid(0).AxisY.RawMax, 999);
    EXPECT_EQ(word(36), 60);
    EXPECT_EQ(word(37), 95);
    for (int point = 0; point < 4; ++point) {
        EXPECT_EQ(word(44 + point), 30 + 20 * point) << point;
    }
    EXPECT_EQ(grid(0).AxisY.Values[0], 60);
}

// Thresholds beyond a throttle's range are fitted in the editor; the image
// follows only with a change that is recorded.
TEST_F(PowerOutPageTest, ShowingThePageUnderATpsWritesNothingBehindTheUsersBack)
{
    setFunction(POWER_OUT_SPECIAL, LOAD_SENSOR_IAP);
    state.image.setAdrw(36, 150);
    state.image.setAdrw(37, 200);
    byte(SENSOR) = LOAD_SENSOR_TPS;
    // Taken after the last direct write and before the load, so any difference found below comes
    // from the loading alone.
    const ParamImage shown = state.image;
    dispatcher->LoadPages(false);
    EXPECT_EQ(state.image, shown);
    // Fitting 150 and 200 into a range that ends at 100 would make them equal. The upper one
    // becomes 100 and the lower one stays a step below it, at 99.
    EXPECT_EQ(grid(0).AxisY.Values[0], 99);
    EXPECT_EQ(grid(0).AxisY.Values[1], 100);

    notifyChange(onOff(0));
    EXPECT_EQ(word(36), 99);
    EXPECT_EQ(word(37), 100);
    EXPECT_EQ(host.recorded, 1);
}

TEST_F(PowerOutPageTest, GridCellsAreBitsAndPwmCellsBytesOfTheirOutput)
{
    // Written directly, because setFunction() serves output 1 only.
    byte(FUNCTION_2) = POWER_OUT_SPECIAL;
    byte(249) = 0b0101;
    byte(250) = 0b1010;
    byte(251) = 0b1111;
    dispatcher->LoadPages(false);
    // Each grid row is one byte and bit n is column n; Cell takes the column first. Row 0 is
    // 0b0101, so column 0 is on and column 1 off.
    EXPECT_EQ(grid(1).Cell(0, 0), 1);
    EXPECT_EQ(grid(1).Cell(1, 0), 0);
    EXPECT_EQ(grid(1).Cell(3, 1), 1);
    EXPECT_EQ(grid(1).Cell(2, 2), 1);

    // Setting column 2 turns row 1 from 0b1010 into 0b1110, and clearing column 3 turns row 2 from
    // 0b1111 into 0b0111. The third rpm threshold lands at 221 + 2 = 223.
    grid(1).Cell(2, 1) = 1;
    grid(1).Cell(3, 2) = 0;
    grid(1).AxisX.Values[2] = 150;
    notifyChange(onOff(1));
    EXPECT_EQ(byte(223), 150);
    EXPECT_EQ(byte(250), 0b1110);
    EXPECT_EQ(byte(251), 0b0111);
    EXPECT_EQ(byte(246), 2) << "output 1 keeps its own grid";

    // Typed into output 2's PWM table: row 2, column 3.
    byte(FUNCTION_2) = POWER_OUT_SPECIAL_PWM;
    dispatcher->LoadPages(false);
    // Set in the sheet without a signal of its own; the cell commit below stores it as well, in
    // word 48 + 3 = 51.
    map(1).AxisY.Values[3] = 95;
    pwm(1).StartCellEdit(3, 2, true);
    pwm(1).EditorText = "45";
    pwm(1).CommitCellEdit();
    // A map row has six cells, so row 2, column 3 is 15 bytes in: 321 for output 2 and 297 for
    // output 1, which must stay untouched.
    EXPECT_EQ(byte(306 + 6 * 2 + 3), 45);
    EXPECT_EQ(byte(282 + 6 * 2 + 3), 0);
    EXPECT_EQ(word(51), 95);
}

TEST_F(PowerOutPageTest, TheHysteresisIsMarkedInTheGrid)
{
    setFunction(POWER_OUT_SPECIAL);
    spin("EditPOutHysteresis1").setValue(500);
    Q_EMIT spin("EditPOutHysteresis1").edited();
    EXPECT_EQ(byte(HYSTERESIS_1), 50);
    // The marker is given in rpm, not in the stored steps of 10.
    EXPECT_EQ(onOff(0).gridMarker(), 500);
}

TEST_F(PowerOutPageTest, ALanguageSwitchRelabelsTheFunctionsAndKeepsTheirCodes)
{
    LanguageHooks hooks;
    // Connected before ApplyLanguage() is given the hooks, through which the page's own texts take
    // part in the switch.
    dispatcher->ConnectLanguageHooks(hooks);
    MessageTable messages;
    setFunction(POWER_OUT_SPECIAL_PWM);
    for (const auto& [language, title, item] :
         {std::tuple{LANGUAGE_GERMAN, "Power out 1 (pin 3)", "Schaltblitz"},
          std::tuple{LANGUAGE_CZECH, "Power out 1 (pin 3)", "Kontrolka řazení"}}) {
        SetLanguageIndex(language);
        ApplyLanguage(*pageControl, messages, hooks);
        const RadioGroup& group = control<RadioGroup>("RadioGroupPOut1");
        EXPECT_EQ(group.title(), QString::fromUtf8(title));
        EXPECT_EQ(group.items().at(2), QString::fromUtf8(item));
        EXPECT_EQ(GetRadioCode(group), POWER_OUT_SPECIAL_PWM);
    }
    // Replacing the labels must not pass for the user choosing a function, so nothing is recorded.
    EXPECT_EQ(host.recorded, 0);
}

} // namespace
