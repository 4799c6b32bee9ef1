/*
 * Turns made-up monitor frames into a view and checks what the widgets show for it. The fixture
 * fills a frame, derives the live values from it and describes both in the current language; a
 * panel or a set of page controls then applies the result. The parameters stay in the fixture, so
 * a test can change the configuration between two frames. Further tests cover missing controls,
 * gauge limits, the cost of a new layout and a change of language.
 */
#include "app/languages/language_switch.h"
#include "app/live/monitor_panel.h"
#include "common/qt_colour.h"
#include "link/monitor_values.h"
#include "params/param_fields.h"
#include "qt_app_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

namespace {

using namespace mon;

// What one frame is made from. The default fill changes nothing, so an empty setup means a live
// frame outside service mode with the contents it was constructed with.
struct FrameSetup {
    bool live = true;
    bool serviceMode = false;
    std::function<void(MonitorFrame&)> fill = [](MonitorFrame&) {};
};

// Stores a value as two bytes, low byte first, at twice the word number: 9100 becomes 140 and 35,
// as 35 * 256 + 140 = 9100. The value must lie in 0 to 65535, since higher bits are cut off; a
// word beyond the frame throws from at().
void setWord(MonitorFrame& frame, int word, int value)
{
    frame.bytes.at(static_cast<std::size_t>(2 * word)) = static_cast<std::uint8_t>(value & 0xFF);
    frame.bytes.at(static_cast<std::size_t>(2 * word + 1)) = static_cast<std::uint8_t>(value >> 8);
}

class MonitorPanelTest : public QtAppTest {
protected:
    // Goes the whole way from raw bytes to the view. The messages are built again on each call, so
    // a language set since the last call takes effect, and the live values start anew, so nothing
    // carries over from an earlier frame.
    MonitorView describe(const FrameSetup& setup)
    {
        messages.Build(LanguageIndex());
        MonitorFrame frame;
        setup.fill(frame);
        MonitorLiveValues live;
        UpdateLiveValues(frame, setup.serviceMode, live);
        const MonitorContext context{
            setup.live, setup.live, setup.serviceMode,
            params,     unit,       [this](int n) { return messages.Message(n); }};
        return DescribeMonitor(frame, live, context);
    }

    // Finds a control by name at any depth. A missing control, or one of another widget type,
    // throws with its name, so a test stops with a readable fault instead of following a null
    // pointer.
    template <typename Widget = QLabel> Widget& control(QWidget& root, const char* name)
    {
        auto* widget = root.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::logic_error(std::string("no control ") + name);
        }
        return *widget;
    }

    // Kept between calls of describe within one test; each test gets its own fixture and so starts
    // with fresh parameters.
    ParamState params;
    IdentityTexts unit;
    MessageTable messages;
};

// A stand-in for the Test page with the controls it shares with the monitor.
class TestPageStandIn : public QWidget {
public:
    // `skip` leaves one control out; `asButton` makes one a push button.
    explicit TestPageStandIn(const QString& skip = {}, const QString& asButton = {})
    {
        auto* layout = new QVBoxLayout(this);
        for (const MonitorRow& row : MonitorRows()) {
            const QString name = QString::fromLatin1(row.control);
            if (row.place != MonitorPlace::TestPage || name == skip) {
                continue;
            }
            QWidget* widget = name.startsWith(QLatin1String("Button")) || name == asButton
                                  ? static_cast<QWidget*>(new QPushButton)
                                  : new QLabel;
            widget->setObjectName(name);
            layout->addWidget(widget);
        }
    }
};

TEST_F(MonitorPanelTest, EveryRowOfTheTableFindsExactlyOneControlOfItsKind)
{
    MonitorPanel panel;
    for (const MonitorRow& row : MonitorRows()) {
        if (row.place == MonitorPlace::Panel) {
            // Searched as plain widgets, so two controls sharing a name are counted even if their
            // types differ.
            EXPECT_EQ(panel.findChildren<QWidget*>(QString::fromLatin1(row.control)).size(), 1)
                << row.control;
        }
    }

    TestPageStandIn page;
    const MonitorControls testPage(page, MonitorPlace::TestPage);
    testPage.apply(describe({}));
    EXPECT_EQ(control(page, "LabelTest1").text(), QStringLiteral("Test1 = 0 "));
    EXPECT_EQ(control<QPushButton>(page, "ButtonTest01").text(),
              QStringLiteral("Power out 1 - Not used"));

    // A page missing a control, or holding one that cannot show its value,
    // is refused by name rather than skipped.
    TestPageStandIn missing(QStringLiteral("LabelTest3"));
    TestPageStandIn wrongKind({}, QStringLiteral("LabelHourMeter"));
    for (QWidget* faulty : {static_cast<QWidget*>(&missing), static_cast<QWidget*>(&wrongKind)}) {
        try {
            // The constructor itself has to throw; no view is applied here. ADD_FAILURE only
            // records the failure, so the catch below cannot swallow it.
            MonitorControls controls(*faulty, MonitorPlace::TestPage);
            ADD_FAILURE() << "a faulty page was taken";
        } catch (const std::logic_error& error) {
            EXPECT_TRUE(std::string(error.what()).find("LabelTest3") != std::string::npos ||
                        std::string(error.what()).find("LabelHourMeter") != std::string::npos)
                << error.what();
        }
    }
}

// What one label must show. A null caption leaves the text unchecked and clNone leaves the colour
// unchecked, for rows where only the visibility matters.
struct Shown {
    const char* control;
    const char* caption;
    TColor colour;
    bool visible = true;
};

struct FrameCase {
    const char* name;
    FrameSetup setup;
    std::vector<Shown> expected;
};

TEST_F(MonitorPanelTest, FramesShowTheirCaptionsAndColours)
{
    const FrameCase cases[] = {
        {"offline",
         {false},
         {{"LabelRpm", "RPM = ---", clBtnFace},
          {"LabelNapeti", "U = --- [V]", clBtnFace},
          {"LabelMonSnimac1", "Pick-up (CKPS) 1 =  ---", clBtnFace},
          {"LabelAdvance1", "Advance 1 = --- [°]", clBtnFace},
          {"LabelCalibratedValueEE", "Calibated value EE = ---", clBtnFace, false}}},
        {"limiter, weak battery, advance at its maximum, pick-up running",
         {true, false,
          [](MonitorFrame& frame) {
              setWord(frame, MONW_RPM, 9100);
              frame.bytes[MONB_STATE] = 1 << STATE_LIMITER;
              // The supply arrives in thousandths of a volt: 10500 is shown as 10.5.
              setWord(frame, MONW_SUPPLY_MV, 10500);
              // The advance byte carries 100 more than the degrees, so 130 is shown as 30. The
              // maximum below has no such offset, and reaching it exactly is enough for yellow.
              frame.bytes[MONB_ADVANCE_1] = 130;
              setWord(frame, MONW_MAX_ADVANCE_1, 30);
              // Pick-ups count from 0 here but from 1 in the control names, so index 0 lights
              // LabelMonSnimac1.
              frame.bytes[MONB_PICKUPS] = 1 << PickupSignalBit(0);
          }},
         {{"LabelRpm", "RPM = 9100", clRed},
          {"LabelNapeti", "U = 10.5 [V]", clYellow},
          {"LabelAdvance1", "Advance 1 = 30 [°] /max 30 [°]", clYellow},
          {"LabelMonSnimac1", "Pick-up (CKPS) 1 = is running, positive polarity", clLime},
          {"LabelMonLimiterOut", "Limiter = YES", clRed}}},
        {"service mode with a stored calibration out of range and a data fault",
         {true, true,
          [](MonitorFrame& frame) {
              // The stored value 79 turns its label red, while the flash value, which this frame
              // leaves alone, is shown as "none".
              frame.bytes[MONB_CALIBRATION_EE] = 79;
              frame.bytes[MONB_FAULTS] = 1 << FAULT_DATA;
              // Function 1 puts "Fuel pump" into the caption of output 1; the lowest bit of the
              // outputs byte then turns it to YES.
              frame.bytes[MONB_OUTPUT_1_FUNCTION] = 1;
              frame.bytes[MONB_OUTPUTS] = 1;
          }},
         {{"LabelCalibratedValueEE", "Calibated value EE = 79", clRed},
          {"LabelCalibratedValueFLASH", "Calibated value FLASH = none", clBtnFace},
          {"LabelEeDataErr", nullptr, clNone},
          {"LabelMonPOut1", "POUT1(Fuel pump) = YES", clTeal}}},
    };
    for (const FrameCase& frameCase : cases) {
        SCOPED_TRACE(frameCase.name);
        MonitorPanel panel;
        panel.apply(describe(frameCase.setup));
        for (const Shown& shown : frameCase.expected) {
            SCOPED_TRACE(shown.control);
            const QLabel& label = control(panel, shown.control);
            // The panel is never shown, so isVisible would be false for every label. isHidden
            // tells only whether the label itself was hidden.
            EXPECT_EQ(label.isHidden(), !shown.visible);
            if (shown.caption != nullptr) {
                EXPECT_EQ(label.text(), QString::fromUtf8(shown.caption));
            }
            if (shown.colour != clNone) {
                // A label paints its palette's window colour only with this flag set; without it
                // the right colour would stay unseen.
                EXPECT_TRUE(label.autoFillBackground());
                // clBtnFace is a system colour without a fixed value, so the expected colour is
                // worked out from the application's palette.
                EXPECT_EQ(label.palette().color(QPalette::Window),
                          QtColour(shown.colour, QApplication::palette(&label)));
            }
        }
    }
}

TEST_F(MonitorPanelTest, GaugesStopAtTheirMaximumAndTakeTheSensorColour)
{
    MonitorPanel panel;
    auto& load = control<QProgressBar>(panel, "CGaugeTps");
    auto& rpm = control<QProgressBar>(panel, "CGaugeRpm");
    params.image.Adrb(field::Limiter.address) = 100;
    panel.apply(describe({true, false, [](MonitorFrame& frame) {
                              frame.bytes[MONB_SENSOR_MODE] = 2;
                              setWord(frame, MONW_LOAD, 420);
                              setWord(frame, MONW_RPM, 4200);
                          }}));
    EXPECT_EQ(load.maximum(), 300);
    // QProgressBar ignores a value outside its range, so the load of 420 has to be cut to 300
    // before it is set, and the maximum raised from its default of 100 first.
    EXPECT_EQ(load.value(), 300);
    EXPECT_EQ(load.palette().color(QPalette::Highlight), QColor(128, 0, 128));
    // The rpm gauge counts in hundreds: 4200 rpm gives 42.
    EXPECT_EQ(rpm.value(), 42);
    // The rpm gauge has no colour of its own and keeps the style's bar colour.
    EXPECT_EQ(rpm.palette().color(QPalette::Highlight),
              QApplication::palette(&rpm).color(QPalette::Highlight));

    // Offline the configured sensor decides; the accent colour stands in for
    // the desktop colour of a throttle sensor.
    params.image.Adrb(field::LoadSensor.address) = 1;
    panel.apply(describe({false}));
    EXPECT_EQ(load.maximum(), 100);
    // Shrinking the range from 300 to 100 below the current value resets a QProgressBar to -1, so
    // the 0 has to be set expressly.
    EXPECT_EQ(load.value(), 0);
    EXPECT_EQ(load.palette().color(QPalette::Highlight),
              QApplication::palette(&load).color(QPalette::Highlight));
}

// Counts the requests for a new layout that reach a widget.
class LayoutRequests : public QObject {
public:
    int count = 0;

protected:
    // Only counts: returning false lets the event go on to the window, whose layout would
    // otherwise not be redone.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
        }
        return false;
    }
};

// A request for a new layout climbs one level of layouts per pass.
void settleLayouts()
{
    // The number of passes is fixed, so a window with more nested layouts than passes would not be
    // settled afterwards.
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::processEvents();
    }
}

TEST_F(MonitorPanelTest, ANewValueLaysTheWindowOutAgainOnlyWhenItNeedsOtherRoom)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new MonitorPanel;
    layout->addWidget(panel);
    // Takes the spare height, so the labels' heights follow their texts and not the window.
    layout->addStretch();
    window.resize(1024, 600);
    window.show();
    const auto running = [&](int rpm, bool serviceMode = false) {
        return describe({true, serviceMode, [rpm](MonitorFrame& frame) {
                             setWord(frame, MONW_RPM, rpm);
                             frame.bytes[MONB_PICKUPS] = 1 << PickupSignalBit(0);
                         }});
    };
    panel->apply(running(2140));
    settleLayouts();
    LayoutRequests requests;
    // Installed only after the first layout has settled, so the requests of the start-up are not
    // counted.
    window.installEventFilter(&requests);

    // The same digits in another order take the same room.
    for (const int rpm : {4120, 1240, 4210}) {
        panel->apply(running(rpm));
        settleLayouts();
    }
    // Shows that the text really changed, so the count of 0 does not come from values that were
    // never applied.
    EXPECT_EQ(control(*panel, "LabelRpm").text(), QStringLiteral("RPM = 4210"));
    EXPECT_EQ(requests.count, 0);

    // Narrower, the pick-up's long text takes more lines; the calibration
    // values come into view in service mode. Each shows whole.
    const QLabel& pickup = control(*panel, "LabelMonSnimac1");
    const QLabel& calibration = control(*panel, "LabelCalibratedValueEE");
    // Copied before the window shrinks, because the label reference will give the new height
    // afterwards.
    const int pickupHeight = pickup.height();
    window.resize(400, 600);
    panel->apply(running(4210, true));
    settleLayouts();
    EXPECT_GT(pickup.height(), pickupHeight);
    // Asserted, since the height of a label not on show says nothing about its text.
    ASSERT_TRUE(calibration.isVisible());
    for (const QLabel* label : {&pickup, &calibration}) {
        // heightForWidth gives the height the wrapped text needs at the present width; anything
        // less would cut lines off.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->objectName().toStdString();
    }
}

TEST_F(MonitorPanelTest, TheLanguageSwitchRewritesThePanel)
{
    QWidget form;
    auto* panel = new MonitorPanel(&form);
    LanguageHooks hooks;
    // The panel's texts hold live values, so the switch has them written through this hook, which
    // describes an offline frame in the new language.
    hooks.updateMonitor = [&] { panel->apply(describe({false})); };
    // Has to come before ApplyLanguage, because describe reads the language index when the hook
    // runs.
    SetLanguageIndex(LANGUAGE_GERMAN);
    ApplyLanguage(form, messages, hooks);
    EXPECT_EQ(control(*panel, "LabelMonSnimac2").text(), QStringLiteral("Geber (CKPS) 2 =  ---"));
    EXPECT_EQ(control(*panel, "LabelEeDataErr").text(),
              QString::fromUtf8("Fehler der programmierten Daten in der Zündung!"));
}

} // namespace
