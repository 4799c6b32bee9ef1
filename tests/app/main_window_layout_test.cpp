/*
 * Measures where the window's controls stand and whether they are whole while a unit connects,
 * texts change, the player runs and the language switches. The tests for movement take a map of
 * rectangles, act, take a second map and compare the two. The tests for wholeness hold a control
 * against its minimum size hint, its full text or the visible part of its page. The fixture
 * supplies a simulated unit and a clock, and WindowDriver ticks the window forward until a request
 * or condition is met. Pending events are processed before measuring, since Qt does its layout
 * work while handling them.
 */
#include "app/bars/main_status_bar.h"
#include "app/bars/status_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"
#include "common/language_text.h"
#include "link/monitor_recorder.h"
#include "params/page_flags.h"
#include "params/param_fields.h"
#include "stamped_unit_fixture.h"
#include "support/fake_file_dialogs.h"
#include "window_driver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <map>

namespace {

using MainWindowLayout = StampedUnitTest;

// Where every control the user sees stands in the window: the controls of
// the page in front, the tab bar, the status row and the player.
std::map<QWidget*, QRect> placesOfShownControls(MainWindow& window)
{
    // Lets pending layout work finish, so that the rectangles are final and not those from before
    // the last change.
    QCoreApplication::processEvents();
    std::map<QWidget*, QRect> places;
    QWidget* page = window.PageControl1().currentWidget();
    // The search covers the whole window, because the play buttons lie outside the page area. The
    // test below then narrows it down.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool watched = page->isAncestorOf(widget) ||
                             widget->objectName().startsWith(QLatin1String("SpeedButtonPlay")) ||
                             widget == &window.PageControl1() || widget == page;
        if (watched && widget->isVisible()) {
            // Places are taken in window coordinates, so a control also counts as moved when only
            // one of its parents has shifted.
            places[widget] = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        }
    }
    return places;
}

void expectNothingMoved(const std::map<QWidget*, QRect>& before,
                        const std::map<QWidget*, QRect>& after, const char* what)
{
    for (const auto& [widget, place] : before) {
        const auto now = after.find(widget);
        // Controls found in just one of the maps are passed over: they may appear or go, but those
        // that stay must not move. The match also comes first because only then is the widget's
        // name read through the pointer.
        if (now != after.end()) {
            EXPECT_EQ(now->second, place)
                << widget->metaObject()->className() << " '" << widget->objectName().toStdString()
                << "' moved when " << what;
        }
    }
}

void showPlayer(MainWindow& window)
{
    QAction* player = window.menuBar()->findChild<QAction*>(QStringLiteral("MenuMonitorPlayer"));
    // Calling this with the player already shown changes nothing, as triggering a checked item
    // would switch it off.
    if (!player->isChecked()) {
        player->trigger();
    }
}

TEST_F(MainWindowLayout, NothingMovesWhenTheGaugeAStatusTextOrThePlayerAppears)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    WindowDriver driver(window, clock);
    // One tick runs before the first measurement, so that the start-up state has settled and is
    // not taken for movement later.
    driver.tick();
    window.PageControl1().setCurrentIndex(PAGE_MISC);
    const auto offline = placesOfShownControls(window);
    // The gauge must be hidden in the reference state, or its appearance on connecting would prove
    // nothing.
    ASSERT_FALSE(window.findChild<QProgressBar*>("CGaugeProgram")->isVisible());

    // Connecting shows the progress gauge and the result and comparison texts.
    ASSERT_TRUE(driver.connect());
    ASSERT_TRUE(window.findChild<QProgressBar*>("CGaugeProgram")->isVisible());
    ASSERT_FALSE(window.findChild<QLabel*>("LabelResult")->text().isEmpty());
    expectNothingMoved(offline, placesOfShownControls(window), "connecting");

    // Puts another text into a slot while the unit stays connected, and still compares with the
    // places from before connecting.
    window.statusSlots().ShowStatusText(4, "Unit and PC settings are different, longer", -1,
                                        clBlack, clYellow, 0);
    expectNothingMoved(offline, placesOfShownControls(window), "a status text changed");

    showPlayer(window);
    // A second reference, taken with the player on screen, so that recording and playback are each
    // judged on their own and not together with the showing of the player.
    const auto idle = placesOfShownControls(window);
    FakeFileDialogs dialogs;
    const std::string recording = (workFolder() / "run.ignlog").string();
    // The answer has to be queued before the click, because the button asks for the file while the
    // click is being handled.
    dialogs.saveAnswers.push_back(recording);
    QTest::mouseClick(window.findChild<QAbstractButton*>("SpeedButtonPlay1"), Qt::LeftButton);
    // Confirms that recording really began; otherwise the comparison below would only measure an
    // idle player.
    ASSERT_TRUE(window.recorder().controls().stopEnabled);
    // Keeps the recording going for some ticks, so that changes in the player during the run are
    // measured and not just its first moment.
    for (int tick = 0; tick < 20; ++tick) {
        driver.tick();
    }
    expectNothingMoved(idle, placesOfShownControls(window), "recording started");

    QTest::mouseClick(window.findChild<QAbstractButton*>("SpeedButtonPlay4"), Qt::LeftButton);
    // The file recorded above is the one played back, so the click on SpeedButtonPlay4 has to come
    // between recording and opening it.
    dialogs.openAnswers.push_back(recording);
    QTest::mouseClick(window.findChild<QAbstractButton*>("SpeedButtonPlay2"), Qt::LeftButton);
    ASSERT_TRUE(window.recorder().playbackLive());
    expectNothingMoved(idle, placesOfShownControls(window), "playback started");
}

// A control narrower than its text cuts it; a page too small for its
// controls must scroll rather than squeeze them.
TEST_F(MainWindowLayout, EveryPageIsWholeAtTheDefaultSizeWhileThePlayerRecords)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    showPlayer(window);
    FakeFileDialogs dialogs;
    dialogs.saveAnswers.push_back((workFolder() / "run.ignlog").string());
    QTest::mouseClick(window.findChild<QAbstractButton*>("SpeedButtonPlay1"), Qt::LeftButton);
    // The sizes below are meant for a recording player, so the test stops here if the recording
    // did not start.
    ASSERT_TRUE(window.recorder().controls().stopEnabled) << "recording";
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        window.ChooseLanguage(language);
        QTabWidget& pages = window.PageControl1();
        for (int page = 0; page < pages.count(); ++page) {
            // Hidden tabs are skipped, since the user cannot bring them to the front in this
            // state.
            if (!pages.isTabVisible(page)) {
                continue;
            }
            // Each page is brought to the front and its events processed before measuring, because
            // a page that is not shown need not have been laid out for the new language.
            pages.setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* widget : pages.currentWidget()->findChildren<QWidget*>()) {
                const auto* label = qobject_cast<QLabel*>(widget);
                const auto* button = qobject_cast<QAbstractButton*>(widget);
                // Only visible labels and buttons are measured. Labels that wrap are left out, as
                // they can trade width for height and a narrow one need not be cut.
                if (!widget->isVisible() || (label == nullptr && button == nullptr) ||
                    (label != nullptr && label->wordWrap())) {
                    continue;
                }
                // A control may be larger than its hint but not smaller: a button 70 wide that
                // needs 82 fails, while one of 82 passes.
                EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                    << "language " << language << ": '" << widget->objectName().toStdString()
                    << "' is cut";
                EXPECT_GE(widget->height(), widget->minimumSizeHint().height())
                    << "language " << language << ": '" << widget->objectName().toStdString()
                    << "' is cut";
            }
        }
    }
}

// The status row's labels, its gauge and the page area, in the window.
std::map<QString, QRect> statusRowAndPages(MainWindow& window)
{
    QCoreApplication::processEvents();
    std::map<QString, QRect> places;
    // Unlike placesOfShownControls, this takes a fixed list of names and records hidden widgets
    // too, so the same entries exist in each state.
    for (const char* name : {"LabelCom", "LabelConnection", "LabelResult", "CGaugeProgram",
                             "LabelCongruence", "PageControl1"}) {
        const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
        places[QString::fromLatin1(name)] =
            QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    }
    return places;
}

void expectSamePlaces(const std::map<QString, QRect>& before, const std::map<QString, QRect>& after,
                      const char* what)
{
    for (const auto& [name, place] : before) {
        // at() throws for an absent name, so both maps have to come from statusRowAndPages, which
        // fills in the same names each time.
        EXPECT_EQ(after.at(name), place) << name.toStdString() << " moved when " << what;
    }
}

// The status texts of reading, programming and comparing come and go, and the
// unit is unplugged, which brings the servo line of the image into the live
// panel: neither the status row nor the pages move.
TEST_F(MainWindowLayout, StatusRowAndPagesHoldStillAsTextsChangeAndTheUnitIsUnplugged)
{
    // Set before the window connects, so that the read below brings the flag into the window's
    // image. The servo line is expected only after unplugging, when the image and no longer the
    // unit decides.
    unit->withUnit([](UnitSimulator& u) { u.image[field::ServoEnable.address] = 1; });
    MainWindow window(services());
    ShowActiveAtDefaultSize(window);
    WindowDriver driver(window, clock);
    driver.tick();
    const auto offline = statusRowAndPages(window);
    const QLabel& result = *window.findChild<QLabel*>(QStringLiteral("LabelResult"));
    const QLabel& servo = *window.findChild<QLabel*>(QStringLiteral("LabelServo"));

    ASSERT_TRUE(driver.connect());
    expectSamePlaces(offline, statusRowAndPages(window), "the unit connected");
    EXPECT_TRUE(servo.isHidden()) << "the unit reports no servo";

    QTest::keyClick(&window, Qt::Key_F7);
    // The key only starts the read; the driver has to tick until the request is done before the
    // result can be checked.
    ASSERT_TRUE(driver.finishRequest());
    ASSERT_FALSE(result.isHidden());
    expectSamePlaces(offline, statusRowAndPages(window), "the read result showed");

    // With this box checked the changed limiter is programmed without a further command, which is
    // what brings up the saving state below.
    window.findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->setChecked(true);
    auto& limiter = *window.findChild<QAbstractSpinBox*>(QStringLiteral("EditLimiter"));
    limiter.setFocus();
    // Selecting the old number makes the typed digits replace it instead of being added to it, and
    // Return then confirms the value.
    limiter.selectAll();
    QTest::keyClicks(&limiter, QStringLiteral("9000"));
    QTest::keyClick(&limiter, Qt::Key_Return);
    // The countdown must first be seen above zero. It is zero before saving starts as well, so
    // waiting only for zero could end at once and miss the state to be measured.
    ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() > 0; }, 100));
    expectSamePlaces(offline, statusRowAndPages(window), "saving showed");
    ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    ASSERT_TRUE(driver.finishRequest());
    expectSamePlaces(offline, statusRowAndPages(window), "the programming ended");
    // The label hides by itself as the ticks go by. The wait ends as soon as it has gone, or after
    // 100 ticks.
    for (int tick = 0; tick < 100 && !result.isHidden(); ++tick) {
        driver.tick();
    }
    expectSamePlaces(offline, statusRowAndPages(window), "the result went");

    unit->stop();
    // The loss is noticed only after some ticks, so the wait allows up to 400 for the port to drop
    // to 0.
    ASSERT_TRUE(driver.tickUntil([&] { return window.link().connectedPort() == 0; }, 400));
    // One more tick lets the live panel catch up with the lost connection before the servo line is
    // checked.
    driver.tick();
    EXPECT_FALSE(servo.isHidden()) << "the image has a servo";
    expectSamePlaces(offline, statusRowAndPages(window), "the unit was unplugged");
}

TEST_F(MainWindowLayout, StatusBarShowsTheUnitWholeAndElidesALongHint)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    WindowDriver driver(window, clock);
    QCoreApplication::processEvents();
    // Taken before connecting, while the panel texts are still short, as the height that the long
    // texts below must not change.
    const int height = window.StatusBar1().height();
    ASSERT_TRUE(driver.connect());
    MainStatusBar& bar = window.StatusBar1();
    StatusPanel& connection = *bar.panel(MainStatusBar::PANEL_CONNECTION);
    // The stamp makes the connection text longer, and the test is only worth its name with that
    // long text in the panel.
    ASSERT_TRUE(connection.text().contains(QLatin1String("last update"))) << "a stamped unit";

    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        window.ChooseLanguage(language);
        QCheckBox& box = *window.toolBar().CheckBoxProgHned;
        // The tip is doubled so that it is too long for the panel in each of the languages.
        const QString hint = box.statusTip() + box.statusTip();
        QStatusTipEvent enter(hint);
        // Qt passes a status tip event up from the widget through its parents, as it does when the
        // mouse enters the box, so the hint reaches the status bar by the usual way.
        QApplication::sendEvent(&box, &enter);
        QCoreApplication::processEvents();

        // text() is the full text and shownText() what is painted, so equality means that nothing
        // was cut.
        EXPECT_EQ(connection.shownText(), connection.text()) << "language " << language;
        StatusPanel& hintPanel = *bar.panel(MainStatusBar::PANEL_HINT);
        EXPECT_EQ(hintPanel.text(), hint);
        // U+2026 is the ellipsis that marks a shortened text. Only the painted text is shortened:
        // text() and the tool tip keep the whole hint.
        EXPECT_TRUE(hintPanel.shownText().endsWith(QChar(0x2026)))
            << hintPanel.shownText().toStdString();
        EXPECT_EQ(hintPanel.toolTip(), hint);
        for (const int panel : {1, 3}) {
            EXPECT_EQ(bar.panel(panel)->shownText(), bar.panelText(panel));
        }
        EXPECT_EQ(bar.height(), height) << "one line whatever the texts";
        EXPECT_EQ(window.width(), 1024);
    }
}

// The Servo page with its editor and settings row fits the page area at the
// default size with the player shown, the servo on or off: no control of it
// needs the scroll bar.
TEST_F(MainWindowLayout, TheServoPageIsWholeAtTheDefaultSizeWithThePlayer)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    showPlayer(window);
    window.PageControl1().setCurrentIndex(PAGE_SERVO);
    for (const int enabled : {0, 1}) {
        // The flag is written before LoadPages, so that the page is loaded once with the servo off
        // and once with it on.
        window.paramState().image.Adrb(field::ServoEnable.address) =
            static_cast<std::uint8_t>(enabled);
        window.pages().LoadPages(false);
        for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
            window.ChooseLanguage(language);
            QCoreApplication::processEvents();
            const auto* area = window.PageControl1().currentWidget()->findChild<QScrollArea*>();
            const QWidget& viewport = *area->viewport();
            for (QWidget* widget : area->widget()->findChildren<QWidget*>()) {
                // Only direct children of the scrolled widget are measured; controls nested deeper
                // lie within one of these.
                if (!widget->isVisible() || widget->parentWidget() != area->widget()) {
                    continue;
                }
                // Places are taken relative to the viewport, the part of the page in sight. In a
                // viewport 600 high, a control at 580 that is 30 high reaches 610 and fails,
                // although its top can be seen.
                const QRect place(widget->mapTo(&viewport, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(viewport.rect().contains(place))
                    << "servo " << enabled << ", language " << language << ": '"
                    << widget->objectName().toStdString() << "' is cut";
            }
        }
    }
}

} // namespace
