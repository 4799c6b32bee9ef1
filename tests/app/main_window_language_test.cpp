/*
 * Checks that menus, status bar, labels, title and pages follow the chosen language, and that the
 * result still fits the window. Most tests switch by triggering a language menu item or calling
 * ChooseLanguage, then read the texts back from widgets found by their object names. Tests that
 * measure or photograph the window let the event loop run after a switch first, because new texts
 * ask for new sizes. Names are looked up by type as well, so menus and menu items have separate
 * helpers.
 */
#include "app/window/main_window.h"

#include "app/about/about_box.h"
#include "app/about/build_stamp.h"
#include "app/bars/main_status_bar.h"
#include "app/pages/page_dispatcher.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace {

using MainWindowLanguage = WindowTest;

// The name must belong to a menu of this window, as the pointer found is used directly.
QString menuTitle(const MainWindow& window, const char* name)
{
    return window.findChild<QMenu*>(QString::fromLatin1(name))->title();
}

// Finds items only. A name carried by a QMenu does not match the type asked for here, which is why
// menus go through menuTitle or their menuAction.
QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Every caption and hint of the menu bar, by item name.
QMap<QString, QString> menuTexts(const MainWindow& window)
{
    QMap<QString, QString> texts;
    for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        texts[menu->objectName()] = menu->title();
    }
    for (const QAction* item : window.menuBar()->findChildren<QAction*>()) {
        // Actions without a name would all share the empty key, each overwriting the one before,
        // and say nothing useful in a comparison.
        if (!item->objectName().isEmpty()) {
            // Caption and hint are joined into one value, so a change in either makes two of these
            // maps differ.
            texts[item->objectName()] = item->text() + QLatin1Char('|') + item->statusTip();
        }
    }
    return texts;
}

TEST_F(MainWindowLanguage, StartsInEnglishWithMenusAndStatusBar)
{
    MainWindow window(services());
    EXPECT_EQ(menuTitle(window, "MenuDevice"), "&Ignition");
    EXPECT_EQ(menuItem(window, "MenuRead")->text(), "&Read");
    EXPECT_EQ(menuItem(window, "MenuRead")->statusTip(), "Reading parametrs from ignition");
    EXPECT_TRUE(menuItem(window, "MenuPrintAll")->isVisible());
    EXPECT_TRUE(menuItem(window, "MenuEnglish")->isChecked());
    // The date comes from CompileDate itself, so the expected text holds for whichever build is
    // being tested.
    EXPECT_EQ(window.StatusBar1().panelText(MainStatusBar::PANEL_VERSION),
              "VEXA4   RSKEY=96.00   COMPILE=" + QString::fromStdString(CompileDate()));
    EXPECT_EQ(window.StatusBar1().panelText(MainStatusBar::PANEL_CONNECTION), "not connected");
}

TEST_F(MainWindowLanguage, LanguageItemsSwitchEveryTextAtOnce)
{
    MainWindow window(services());
    std::vector<int> chosen;
    // Collects each announced language in order, so that the last check can see a missing,
    // repeated or misplaced signal.
    QObject::connect(&window, &MainWindow::languageChosen,
                     [&](int language) { chosen.push_back(language); });
    // This state adds a translated remark to the title. The switch therefore has to build the
    // title again and not just the menus, as the German remark below shows.
    window.UpdateWindowTitle({"", false, false}); // the port is lent to the boot loader
    // Taken before the first switch, as the reference for the return to English.
    const QMap<QString, QString> english = menuTexts(window);
    const QString englishTitle = window.windowTitle();

    menuItem(window, "MenuGerman")->trigger();
    EXPECT_EQ(menuTitle(window, "MenuDevice"), QString::fromUtf8("&Zündung"));
    EXPECT_TRUE(menuItem(window, "MenuGerman")->isChecked());
    EXPECT_FALSE(menuItem(window, "MenuEnglish")->isChecked());
    EXPECT_TRUE(window.windowTitle().contains("(Von Bootloader getrennt)"));

    menuItem(window, "MenuCzech")->trigger();
    EXPECT_EQ(menuItem(window, "MenuAbout")->text(), "&O programu...");
    menuItem(window, "MenuEnglish")->trigger();
    // After German and Czech the whole map must equal the one from the start, so a single caption
    // or hint stuck in another language is enough to fail.
    EXPECT_EQ(menuTexts(window), english);
    EXPECT_EQ(window.windowTitle(), englishTitle);
    EXPECT_EQ(chosen, (std::vector<int>{LANGUAGE_GERMAN, LANGUAGE_CZECH, LANGUAGE_ENGLISH}));
}

// The window shows the unit's own wordings as they stand, slips included; a
// well-meant "correction" in a table would otherwise go unnoticed.
TEST_F(MainWindowLanguage, ShowsTheUnitsOwnWordingsAsTheyStand)
{
    // Texts are compared character by character, trailing spaces included, as in the last entry.
    // An entry names the control, the property to read and the language to choose first.
    const struct {
        int language;
        const char* control;
        const char* property;
        const char* text;
    } cases[] = {
        {LANGUAGE_ENGLISH, "CheckBoxInNeutralSs", "text", "Inputs for neutral side and stand"},
        {LANGUAGE_ENGLISH, "GroupBoxSpecial", "title",
         "Specification of synchronization - Caution - For experienced user only!"},
        {LANGUAGE_ENGLISH, "LabelPocPalcu", "text", "Number of lobe at rotor"},
        {LANGUAGE_ENGLISH, "SpeedButtonSave", "statusTip", "Save parametrs to file"},
        {LANGUAGE_GERMAN, "MenuNewPage", "text", "&Neu für aktual Seite"},
        {LANGUAGE_GERMAN, "CheckBoxProgHned", "statusTip",
         "Programmmieren sofort nach dem änderung"},
        {LANGUAGE_CZECH, "MenuZpet", "text", "Zpet"},
        {LANGUAGE_CZECH, "MenuCom", "statusTip", "Nastavení čísla serivého portu (Com) "},
    };
    MainWindow window(services());
    // One window serves all the cases, so a text also has to come out right after the switches
    // made for the cases before it.
    for (const auto& c : cases) {
        window.ChooseLanguage(c.language);
        const QObject* control = window.findChild<QObject*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        const QMenu* menu = qobject_cast<const QMenu*>(control);
        // The hint of a menu in the bar belongs to its menuAction. The QMenu is a widget with a
        // statusTip property of its own, and reading that would miss the text looked for. The
        // string_view makes this a comparison of characters and not of pointers.
        const QString shown = menu != nullptr && std::string_view(c.property) == "statusTip"
                                  ? menu->menuAction()->statusTip()
                                  : control->property(c.property).toString();
        EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.control;
    }
}

TEST_F(MainWindowLanguage, StatusLabelsFollowTheLanguageAtOnce)
{
    MainWindow window(services());
    auto* connection = window.findChild<QLabel*>(QStringLiteral("LabelConnection"));
    auto* result = window.findChild<QLabel*>(QStringLiteral("LabelResult"));
    auto* gauge = window.findChild<QWidget*>(QStringLiteral("CGaugeProgram"));
    // All the widgets are checked together before the pointers are used. The label that has no
    // variable is only required to exist.
    ASSERT_TRUE(connection && result && gauge && window.findChild<QLabel*>("LabelCongruence"));
    EXPECT_EQ(connection->text(), "No connection with PC...") << "start-up closes any connection";
    EXPECT_TRUE(gauge->isHidden());

    // One string carries the English, German and Czech wordings in that order, so a later switch
    // can pick another without a new call. The last argument, -5, is the priority read back at the
    // end, which the switches must leave as it was.
    window.statusSlots().ShowStatusText(
        StatusSlots::SLOT_CONNECTION,
        "###No connection with PC...##Keine Verbindung zum PC...##Není spojení s PC...", -1,
        clBlack, clRed, -5);
    EXPECT_FALSE(connection->isHidden());
    EXPECT_EQ(connection->text(), "No connection with PC...");

    // Asks the panel anew at each call, since its text changes with each switch below.
    const auto panel = [&window] {
        return window.StatusBar1().panelText(MainStatusBar::PANEL_CONNECTION);
    };
    menuItem(window, "MenuGerman")->trigger();
    EXPECT_EQ(connection->text(), "Keine Verbindung zum PC...");
    EXPECT_EQ(panel(), "nicht verbunden");
    menuItem(window, "MenuCzech")->trigger();
    EXPECT_EQ(connection->text(), QString::fromUtf8("Není spojení s PC..."));
    EXPECT_EQ(panel(), QString::fromUtf8("nepřipojeno"));
    EXPECT_TRUE(result->isHidden()) << "a switch shows no slot that was hidden";
    menuItem(window, "MenuEnglish")->trigger();
    EXPECT_EQ(connection->text(), "No connection with PC...");
    EXPECT_EQ(panel(), "not connected");
    EXPECT_EQ(window.statusSlots().priority(StatusSlots::SLOT_CONNECTION), -5);
}

// The COM label is built again only when what it shows changed: a switch
// of language is such a change while the search finds no port.
TEST_F(MainWindowLanguage, TheComLabelOfAFruitlessSearchFollowsTheLanguage)
{
    MainWindow window(services());
    const auto* com = window.findChild<QLabel*>(QStringLiteral("LabelCom"));
    // English stands at both ends: the first case picks the language the window starts in, the
    // last proves the way back from Czech.
    const std::pair<const char*, const char*> cases[] = {{"MenuEnglish", "COM=none"},
                                                         {"MenuGerman", "COM=kain"},
                                                         {"MenuCzech", "COM=žádný"},
                                                         {"MenuEnglish", "COM=none"}};
    for (const auto& [item, shown] : cases) {
        menuItem(window, item)->trigger();
        // The label has to be right by the next tick of the main loop, not at the moment of the
        // switch.
        window.mainLoop().tick();
        EXPECT_EQ(com->text(), QString::fromUtf8(shown)) << item;
    }
}

// Captions that a layout squeezed below what they need to show whole.
QStringList clippedCaptions(const QWidget& page)
{
    QStringList clipped;
    for (const QWidget* widget : page.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        // A label that wraps may be narrower than its text, because it can break the line, so only
        // single-line labels count as captions.
        const bool caption = (label != nullptr && !label->wordWrap()) ||
                             qobject_cast<const QCheckBox*>(widget) != nullptr ||
                             qobject_cast<const QRadioButton*>(widget) != nullptr ||
                             qobject_cast<const QGroupBox*>(widget) != nullptr;
        // Visibility is judged relative to the page, so a control hidden within it is left out
        // even though its width may be too small. A caption 80 wide that needs 95 is listed; one
        // of exactly 95 is not.
        if (caption && widget->isVisibleTo(&page) &&
            widget->width() < widget->minimumSizeHint().width()) {
            clipped.append(widget->objectName());
        }
    }
    return clipped;
}

TEST_F(MainWindowLanguage, PagesShowWholeAndUnclippedAtTheSmallestWindowInEveryLanguage)
{
    // German from the start, then each language after a switch.
    MainWindow window(services(), {QStringLiteral("DEUTSCH")});
    // The size is set before the window is shown, and the pages must fit into it without scrolling
    // in each language.
    window.resize(1024, 700);
    window.show();
    // The tallest state of the Miscellaneous page: a calibration curve shown.
    window.paramState().image.Adrb(field::LoadSensor.address) = LOAD_SENSOR_TPS;
    window.pages().LoadPages(true);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // German comes first on a window started in it and again after Czech and English, so that
    // sizes left behind by other texts would show.
    for (int language : {LANGUAGE_GERMAN, LANGUAGE_CZECH, LANGUAGE_ENGLISH, LANGUAGE_GERMAN}) {
        window.ChooseLanguage(language);
        for (const char* name : {"TabSheetRuzne", "TabSheet_Ladeni"}) {
            SCOPED_TRACE(std::string(name) + " in language " + std::to_string(language));
            auto* page = pages->findChild<QWidget*>(QString::fromLatin1(name));
            // The page has to be the current one, because a page behind another tab is hidden and
            // its layout need not be up to date.
            pages->setCurrentWidget(page);
            // The layouts take the new texts' sizes, nested ones one round after another.
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::processEvents();
            }
            const auto* scroll = page->findChild<QScrollArea*>();
            // A visible scroll bar would mean that the page needs more room than the window gives
            // it.
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            // Comparing with an empty list, not just testing for emptiness, makes a failure print
            // the names of the clipped controls.
            EXPECT_EQ(clippedCaptions(*page), QStringList());
        }
    }
}

TEST_F(MainWindowLanguage, HelpAboutShowsTheAboutBox)
{
    MainWindow window(services());
    window.ChooseLanguage(LANGUAGE_CZECH);
    QString shownCaption;
    // Opening the box holds up trigger() until the box is closed. The timer is therefore set
    // beforehand: it fires while the box is open, notes the caption and closes the box, which lets
    // trigger() return.
    QTimer::singleShot(0, &window, [&] {
        auto* box = window.findChild<TFormAbout*>();
        shownCaption = box->isVisible() ? box->windowTitle() : QString();
        box->close();
    });
    menuItem(window, "MenuAbout")->trigger();
    // The caption stays empty if the timer did not run or found the box invisible, so this one
    // check covers showing and translation alike.
    EXPECT_EQ(shownCaption, "O programu VEX-A4");
}

TEST_F(MainWindowLanguage, HintsOfTheMenuBarsMenusShowInPanelZero)
{
    MainWindow window(services());
    // The bar must be shown and laid out before actionGeometry can give the places of its menus.
    window.show();
    QMenuBar* bar = window.menuBar();
    for (const auto& [name, hint] :
         {std::pair{"MenuCom", "Set number of com"},
          std::pair{"MenuLanguage", "Set English or German or Czech "}}) {
        QAction* item = window.findChild<QMenu*>(QString::fromLatin1(name))->menuAction();
        const QPoint over = bar->actionGeometry(item).center();
        // The move is sent straight to the bar, so the test needs no real pointer. The event
        // carries the point in the bar's own coordinates and on the screen.
        QMouseEvent move(QEvent::MouseMove, over, bar->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        // The second hint has to replace the first in the same panel, so a panel that kept its old
        // text fails on the second round.
        EXPECT_EQ(window.StatusBar1().panelText(MainStatusBar::PANEL_HINT),
                  QString::fromLatin1(hint))
            << name;
    }
}

TEST_F(MainWindowLanguage, ScreenshotInEachLanguage)
{
    const std::pair<int, const char*> languages[] = {{LANGUAGE_ENGLISH, "window_english"},
                                                     {LANGUAGE_GERMAN, "window_german"},
                                                     {LANGUAGE_CZECH, "window_czech"}};
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    for (const auto& [language, name] : languages) {
        window.ChooseLanguage(language);
        QCoreApplication::processEvents(); // the layouts take the new texts' sizes
        const QImage shot = window.grab().toImage();
        SaveScreenshotArtefact(shot, QString::fromLatin1(name));
        // grab() returns device pixels, and dividing by the ratio gives window units again: at a
        // ratio of 2, 2048 by 1400 becomes 1024 by 700.
        EXPECT_EQ(shot.size() / shot.devicePixelRatio(), window.size());
        // A picture of the right size could still be blank, so both bars must also hold more than
        // 20 dark pixels.
        EXPECT_GT(DarkPixels(shot, window.menuBar()->geometry()), 20) << name;
        EXPECT_GT(DarkPixels(shot, window.statusBar()->geometry()), 20) << name;
    }
}

} // namespace
