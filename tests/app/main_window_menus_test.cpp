/*
 * Checks what the main window offers and says through its tabs, menus and connection label. Serial
 * ports, message boxes and the browser are replaced by fakes that a test sets up before the window
 * and reads afterwards. Menu items are triggered directly, by object name, while the port test has
 * to tick the window and wait for its port threads until the refusal shows up.
 */
#include "app/widgets/elided_label.h"
#include "app/window/main_window.h"

#include "common/language_text.h"
#include "params/service_batch.h"
#include "support/fake_message_boxes.h"
#include "support/fake_serial_ports.h"
#include "support/fake_url_opener.h"
#include "support/link_driver.h"
#include "window_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <cerrno>
#include <fstream>

namespace {

using MainWindowMenus = WindowTest;

// Looks the item up by object name, which stays the same when the language changes its text. An
// unknown name gives null, so callers have to pass one that exists.
QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

QStringList visibleTabs(MainWindow& window)
{
    QStringList names;
    QTabWidget& pages = window.PageControl1();
    for (int i = 0; i < pages.count(); ++i) {
        // Tells whether the tab is hidden in the tab bar, which can be asked of a window that has
        // not been shown.
        if (pages.isTabVisible(i)) {
            names.append(pages.widget(i)->objectName());
        }
    }
    return names;
}

TEST_F(MainWindowMenus, StartsWithTheUnitsPagesAndNoServiceMenu)
{
    MainWindow window(services());
    EXPECT_EQ(visibleTabs(window),
              (QStringList{"TabSheetRuzne", "TabSheetBike", "TabSheetAdvance", "TabSheetPOut",
                           "TabSheetServo", "TabSheet_Ladeni"}));
    // Hidden pages stay in the tab widget: ten exist, six are offered, and page indexes count the
    // hidden ones too.
    EXPECT_EQ(window.PageControl1().count(), 10);
    // Asked of the menu's action, which stands for its entry in the menu bar; the menu itself is
    // visible just while it is open.
    EXPECT_FALSE(window.findChild<QMenu*>("MenuServis")->menuAction()->isVisible());
}

// The refusal travels from the search's port thread through the link to the
// COM menu, which looks at the ports only when an open has failed. The
// connection label reaches over the empty slots after it, so even at 1024
// pixels the reason and the remedy read whole.
TEST_F(MainWindowMenus, APortTheUserMayNotOpenIsToldInTheComMenuAndTheStatusRow)
{
    FakeSerialPorts lines;
    lines.addLine(4);
    lines.withLine(4, [](FakeSerialPorts::Line& line) {
        line.openable = false;
        // The port is there, but opening it fails for want of permission.
        line.refusal = EACCES;
    });
    WindowServices refusing = services();
    // Just the ports are exchanged in this copy of the services. The fake is declared before the
    // window and so outlives it.
    refusing.serialPorts = &lines;
    MainWindow window(refusing);
    window.resize(1024, 700);
    window.show();
    auto* connection = window.findChild<ElidedLabel*>(QStringLiteral("LabelConnection"));
    ASSERT_NE(connection, nullptr) << "a label that cuts no text silently";
    const auto told = [&] {
        return connection->text().startsWith("COM4 (fake:COM4): no permission to open the port");
    };
    // Stops as soon as the refusal is told; 400 ticks are the limit if it is not.
    for (int tick = 0; tick < 400 && !told(); ++tick) {
        window.mainLoop().tick();
        // The clock moves on only once the port threads did what the tick asked.
        ASSERT_TRUE(WaitForPortThreads(window.link()));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(told()) << connection->text().toStdString();
    QStringList items;
    for (const QAction* item : window.findChild<QMenu*>(QStringLiteral("MenuCom"))->actions()) {
        items.append(item->text());
    }
    // The "&" marks the shortcut letter and is part of the item's text.
    EXPECT_TRUE(items.contains("COM&4 (fake:COM4) - no permission"))
        << items.join('|').toStdString();
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        window.ChooseLanguage(language);
        QCoreApplication::processEvents();
        // The group's name is the remedy and stays the same in each language.
        EXPECT_TRUE(connection->text().contains(QLatin1String("dialout")));
        EXPECT_EQ(connection->shownText(), connection->text()) << language;
    }
}

TEST_F(MainWindowMenus, ServiceModeWritesAndComparesTheBikeFiles)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the window is built and decides on the service menu.
    std::ofstream(SettingsFiles::InitSettingsPaths().testSwitchFilePath()) << "TEST_ENABLE";
    FakeMessageBoxes boxes;
    MainWindow window(services());
    ASSERT_TRUE(window.findChild<QMenu*>("MenuServis")->menuAction()->isVisible());
    const ParamImage before = window.paramState().image;

    menuItem(window, "MenuSaveAllNew")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    // One file of the batch, number 20, stands for the rest.
    EXPECT_TRUE(std::filesystem::exists(workFolder() / SERVICE_NEW_FOLDER /
                                        (ServiceFileName(20) + ".ign")));
    EXPECT_EQ(window.paramState().image, before) << "the batch works on a copy";

    menuItem(window, "MenuCompareAll")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, COMPARE_ALL_NEW_NOTICE);
}

TEST_F(MainWindowMenus, ContentsOpensTheManualOfTheLanguageAndSaysWhenItCannot)
{
    FakeUrlOpener browser;
    FakeMessageBoxes boxes;
    MainWindow window(services());
    // German has no manual of its own here and opens the English one.
    const std::pair<int, const char*> manuals[] = {
        {LANGUAGE_ENGLISH, "_en.pdf"}, {LANGUAGE_GERMAN, "_en.pdf"}, {LANGUAGE_CZECH, "_cz.pdf"}};
    for (const auto& [language, ending] : manuals) {
        window.ChooseLanguage(language);
        menuItem(window, "MenuContens")->trigger();
        ASSERT_FALSE(browser.opened.empty());
        EXPECT_TRUE(browser.opened.back().ends_with(ending)) << browser.opened.back();
    }
    EXPECT_TRUE(boxes.shown.empty());

    // The loop ended in Czech, and the message expected below is English.
    window.ChooseLanguage(LANGUAGE_ENGLISH);
    browser.succeeds = false;
    menuItem(window, "MenuContens")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The link is noted by the fake even when opening fails, and the message has to quote it.
    EXPECT_EQ(boxes.shown[0].text, "Error by opening www link " + browser.opened.back() + " !");
}

} // namespace
