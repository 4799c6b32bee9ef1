/*
 * Checks the controls of a built main window: which of them the user sees in normal and in service
 * mode, that a name written by the captions or the monitor belongs to one control, what a named
 * bike locks, and the colour of the ticked programming box. Each test builds its own window from
 * the fixture's services and finds controls by object name or through the window's accessors. The
 * visibility test runs a table of names through expectShown, which leaves it to shownOnItsPage to
 * bring the right page forward before asking Qt.
 */
#include "app/languages/page_captions.h"
#include "app/live/monitor_rows.h"
#include "app/pages/param_spin_box.h"
#include "app/window/main_window.h"
#include "params/page_flags.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "params/settings_store.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <set>

namespace {

using MainWindowControls = WindowTest;

// Whether the user sees `widget` when its page is brought to the front.
bool shownOnItsPage(MainWindow& window, QWidget& widget)
{
    // Qt hides the pages of a tab widget that are not current, so isVisible() would be false for a
    // control there. The page is therefore made current first; a control outside the pages matches
    // none and is asked directly.
    QTabWidget& pages = window.PageControl1();
    for (int page = 0; page < pages.count(); ++page) {
        if (pages.widget(page)->isAncestorOf(&widget)) {
            if (!pages.isTabVisible(page)) {
                return false;
            }
            pages.setCurrentIndex(page);
        }
    }
    return widget.isVisible();
}

// Every control of that name (none, when the window does not build it) is
// shown or hidden as `shown` says.
void expectShown(MainWindow& window, const char* name, bool shown, const char* mode)
{
    const QList<QWidget*> found = window.findChildren<QWidget*>(QString::fromLatin1(name));
    // A name expected to be shown must exist exactly once. A failed assert leaves only this
    // helper, so the test goes on with the next name.
    if (shown) {
        ASSERT_EQ(found.size(), 1) << name;
    }
    for (QWidget* widget : found) {
        EXPECT_EQ(shownOnItsPage(window, *widget), shown) << name << " " << mode;
    }
}

// `names` is a list of object names separated by spaces; the two flags hold for every name in it.
struct Shown {
    const char* names;
    bool normally;
    bool inServiceMode;
};

const Shown CONTROLS_SHOWN[] = {
    // What this unit type does not have.
    {"LabelMonLambda CGaugeLambda LabelMonTachoLambdaOut GroupBoxLambdaBar LabelLambdaBlue "
     "LabelLambdaGreen LabelLambdaRed LabelStartLimiterMin EditStartLimiterMin "
     "UpDownStartLimiterMin EditSoftLimiter UpDownSoftLimiter LabelSoftLimiter LabelMonPotiCor "
     "LabelPotentiometer CGaugePotentiometer GroupBoxPoti GroupBoxAcc RadioButtonPoti4 "
     "LabelMonN2oProcent LabelMonGear LabelMonSpeed UpDownPocSynchro LabelPocSynchro "
     "EditPocSynchro GroupBoxChannelsEnable GroupBoxInputsEnable GroupBoxCAN LabelT1 LabelT2 "
     "LabelT3 LabelT4 LabelDwell1 LabelDwell2 LabelDwell3 LabelDwell4 CheckBoxFourStrokeIgn "
     "LabelMonPOut3 LabelMonPOut4 ButtonTest03 ButtonTest04 ButtonTestN2O",
     false, false},
    // Shown only while something happens.
    {"CGaugeProgram LabelEeDataErr LabelDwellCalibError", false, false},
    // For service work only.
    {"LabelTest1 LabelTest2 LabelTest3 LabelTest4 LabelTest5 LabelTest6 LabelTest7 LabelTest8 "
     "LabelTest9 LabelTest10 GroupCalibDwell LabelCalibratedValueEE LabelCalibratedValueFLASH "
     "LabelCalibratedValueNEW",
     false, true},
    // Always there.
    {"CheckBoxInNeutralSs LabelHourMeter LabelMonInput1In LabelMonInput2In ButtonTest01 "
     "LabelMonLimiterOut",
     true, true},
};

TEST_F(MainWindowControls, ShowOnlyWhatTheUnitHasAndServiceControlsOnlyInServiceMode)
{
    // Normal mode has to come first: the switch file written in the second round would otherwise
    // be there for both. The stream is a temporary, closed at the end of its statement, so the
    // file is complete before the window is built.
    for (const bool service : {false, true}) {
        if (service) {
            std::ofstream(SettingsFiles::InitSettingsPaths().testSwitchFilePath()) << "TEST_ENABLE";
        }
        MainWindow window(services());
        window.show();
        for (const Shown& row : CONTROLS_SHOWN) {
            for (const QString& name :
                 QString::fromLatin1(row.names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                expectShown(window, name.toLatin1().constData(),
                            service ? row.inServiceMode : row.normally,
                            service ? "in service mode" : "normally");
            }
        }
        // A QMenu is a popup, visible only while open; its entry in the menu bar is the
        // menuAction.
        EXPECT_EQ(window.findChild<QMenu*>("MenuServis")->menuAction()->isVisible(), service);
    }
}

// The language switch and the monitor write a control found by its name:
// a second control of the same name would keep its build-time text for good.
TEST_F(MainWindowControls, EveryNameTheTextsAndTheMonitorWriteIsOneControl)
{
    MainWindow window(services());
    std::set<QString> written;
    const auto addNames = [&written](const char* list) {
        for (const QString& name :
             QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            written.insert(name);
        }
    };
    for (const CaptionStep& step : PageCaptionSteps()) {
        std::visit(
            [&](const auto& row) {
                // A FillStep is left out at compile time, so it needs no `controls` member.
                if constexpr (!std::is_same_v<std::decay_t<decltype(row)>, FillStep>) {
                    addNames(row.controls);
                }
            },
            step);
    }
    for (const MonitorRow& row : MonitorRows()) {
        addNames(row.control);
        // The whole string is looked up here as one name, and the control must exist. The caption
        // names below may be missing from the window, but not double.
        EXPECT_EQ(window.findChildren<QObject*>(QString::fromLatin1(row.control)).size(), 1)
            << row.control;
    }
    for (const QString& name : written) {
        EXPECT_LE(window.findChildren<QObject*>(name).size(), 1) << name.toStdString();
    }
}

TEST_F(MainWindowControls, NamedBikeLocksTheCompensationTextButNotItsArrows)
{
    MainWindow window(services());
    window.show();
    window.PageControl1().setCurrentIndex(PAGE_BIKE);
    auto* compensation = window.findChild<ParamSpinBox*>("EditKompenz");
    ASSERT_NE(compensation, nullptr);
    ASSERT_NE(window.paramState().image.Adrb(field::BikeCode.address), BIKE_SPECIAL);
    const int before = window.paramState().image.Adrb(field::Compensation.address);

    compensation->setFocus();
    // End puts the cursor after the last digit, so an unlocked box would take the 7 and commit it
    // on Return.
    QTest::keyClick(compensation, Qt::Key_End);
    QTest::keyClicks(compensation, "7");
    QTest::keyClick(compensation, Qt::Key_Return);
    EXPECT_EQ(window.paramState().image.Adrb(field::Compensation.address), before)
        << "typing is locked";

    compensation->setFocus();
    QTest::keyClick(compensation, Qt::Key_Up);
    window.mainLoop().tick();
    for (int tick = 0; tick < 6; ++tick) {
        window.mainLoop().tick();
    }
    EXPECT_EQ(window.paramState().image.Adrb(field::Compensation.address), before + 1)
        << "the up-down still steps";
}

TEST_F(MainWindowControls, ProgrammingAfterChangeTurnsItsBackgroundRed)
{
    MainWindow window(services());
    window.show();
    QCheckBox& box = *window.toolBar().CheckBoxProgHned;
    // Sampled near the right edge, away from the check mark, and before the click, so that a box
    // that is red from the start fails too.
    const QColor plain = box.grab().toImage().pixelColor(box.width() - 2, box.height() / 2);
    QTest::mouseClick(&box, Qt::LeftButton);
    ASSERT_TRUE(box.isChecked());
    const QImage picture = box.grab().toImage();
    EXPECT_EQ(picture.pixelColor(box.width() - 2, box.height() / 2), QColor(Qt::red));
    EXPECT_NE(plain, QColor(Qt::red));
}

} // namespace
