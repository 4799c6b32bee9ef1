/*
 * Builds the menu bar from one constant table and hands back pointers to the menus and actions
 * that commands use. A single pass over the table creates each menu, then its entries, and files
 * the pointers through the pointers to members kept in the rows. Language items are filed by name
 * instead, and are made exclusive once the pass has found them all. The two setters later switch
 * groups of these actions, and tool bar buttons bound to the same actions follow.
 */
#include "app/bars/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <string_view>
#include <vector>

namespace {

// Name and caption are independent: a row with a name but an empty caption becomes a separator
// that can still be found by its objectName. The caption must not be null, since its first
// character is read.
struct MenuItem {
    const char* name;    // nullptr: an unnamed separator
    const char* caption; // empty: a separator
    const char* shortcut = "";
    // Where the item goes in MainMenu; none for the items no command is wired to.
    QAction* MainMenu::*slot = nullptr;
};

// A null slot means that MainMenu keeps no pointer to the menu, as with MenuDevice; its items can
// still have slots of their own.
struct Menu {
    const char* name;
    const char* caption;
    std::vector<MenuItem> items;
    QMenu* MainMenu::*slot = nullptr;
};

constexpr MenuItem SEPARATOR{nullptr, ""};

// The order here is the order on screen. The language rows take their names from
// LANGUAGE_MENU_ITEMS, so the name comparison in BuildMainMenu is sure to match them.
const Menu MENUS[] = {
    {"MenuFile",
     "&File",
     {{"MenuNew", "&New", "Ctrl+N", &MainMenu::MenuNew},
      {"MenuNewPage", "&New for actual page", "Ctrl+Alt+N", &MainMenu::MenuNewPage},
      SEPARATOR,
      {"MenuOpen", "&Open", "F3", &MainMenu::MenuOpen},
      {"MenuOpenExeDir", "Open from exe dir", "Ctrl+F3", &MainMenu::MenuOpenExeDir},
      {"MenuOpenPage", "&Open for actual page", "Shift+F3", &MainMenu::MenuOpenPage},
      SEPARATOR,
      {"MenuSave", "&Save", "F2", &MainMenu::MenuSave},
      {"MenuSaveExeDir", "Save to exe dir", "Ctrl+F2", &MainMenu::MenuSaveExeDir},
      SEPARATOR,
      {"MenuHistoryEnd", ""}, // the recent files go in above this separator
      {"MenuPrint", "&Print", "Ctrl+P", &MainMenu::MenuPrint},
      {"MenuPrintAll", "Print All", "", &MainMenu::MenuPrintAll},
      SEPARATOR,
      {"MenuExit", "E&xit", "", &MainMenu::MenuExit}},
     &MainMenu::MenuFile},
    {"MenuCom", "&Com", {}, &MainMenu::MenuCom},
    {"MenuDevice",
     "&Device",
     {{"MenuRead", "&Read", "F7", &MainMenu::MenuRead},
      {"MenuVerify", "&Verify", "F8", &MainMenu::MenuVerify},
      {"MenuProgram", "&Program", "F9", &MainMenu::MenuProgram},
      SEPARATOR,
      {"MenuReset", "&Reset", "", &MainMenu::MenuReset}}},
    {"MenuTools",
     "&Tools",
     {{"MenuAdvanceMinus", "Advance -", "F4", &MainMenu::MenuAdvanceMinus},
      {"MenuAdvancePlus", "Advance +", "F5", &MainMenu::MenuAdvancePlus},
      {"MenuZpet", "Undo", "Ctrl+Z", &MainMenu::MenuZpet},
      {"MenuZnovu", "Redo", "Ctrl+Alt+Z", &MainMenu::MenuZnovu},
      {"MenuMonitorPlayer", "Monitor Player", "Ctrl+M", &MainMenu::MenuMonitorPlayer}}},
    {"MenuLanguage",
     "&Language",
     {{LANGUAGE_MENU_ITEMS[LANGUAGE_ENGLISH], "&English"},
      {LANGUAGE_MENU_ITEMS[LANGUAGE_GERMAN], "&German"},
      {LANGUAGE_MENU_ITEMS[LANGUAGE_CZECH], "&Czech"}}},
    {"MenuHelp",
     "&Help",
     {{"MenuContens", "&Contents...", "F1", &MainMenu::MenuContens},
      {"MenuAbout", "&About...", "", &MainMenu::MenuAbout}}},
    {"MenuServis",
     "Servis",
     {{"MenuSaveAllNew", "Save All New", "", &MainMenu::MenuSaveAllNew},
      {"MenuCompareAll", "Compare All New", "", &MainMenu::MenuCompareAll}},
     &MainMenu::MenuServis},
};

// Items that start hidden: Print All until the first language pass, the
// service menu until service mode turns it on.
bool startsHidden(const char* name)
{
    // QLatin1String compares the characters; comparing the bare pointers would test addresses.
    // Menus and items share this check.
    const QLatin1String item(name);
    return item == QLatin1String("MenuPrintAll") || item == QLatin1String("MenuServis");
}

} // namespace

MainMenu BuildMainMenu(QMenuBar& bar)
{
    MainMenu built;
    for (const Menu& menuData : MENUS) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(menuData.caption));
        menu->setObjectName(QString::fromLatin1(menuData.name));
        menu->menuAction()->setVisible(!startsHidden(menuData.name));
        // Applying the member pointer to `built` fills the field the row names, so a new command
        // needs a field and a row but no code here.
        if (menuData.slot != nullptr) {
            built.*menuData.slot = menu;
        }
        for (const MenuItem& item : menuData.items) {
            QAction* action = item.caption[0] == '\0'
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromUtf8(item.caption));
            // An unnamed separator is finished here. The lines below build strings from the name,
            // and std::string_view must not be given a null pointer. MenuHistoryEnd has a name, so
            // it goes on and gets its objectName.
            if (item.name == nullptr) {
                continue;
            }
            action->setObjectName(QString::fromLatin1(item.name));
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            action->setVisible(!startsHidden(item.name));
            if (item.slot != nullptr) {
                built.*item.slot = action;
            }
            // For example, "MenuGerman" matches at LANGUAGE_GERMAN, so its action lands in
            // languages[1] wherever its row stands in the menu.
            for (std::size_t language = 0; language < LANGUAGE_MENU_ITEMS.size(); ++language) {
                if (std::string_view(item.name) == LANGUAGE_MENU_ITEMS[language]) {
                    built.languages[language] = action;
                }
            }
        }
    }

    // The group is exclusive by default: checking one language unchecks the others. The bar owns
    // it, so it outlives this function.
    auto* languages = new QActionGroup(&bar);
    // Each entry is dereferenced without a test, so every name in LANGUAGE_MENU_ITEMS needs a row
    // in the table.
    for (QAction* item : built.languages) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    built.languages[LANGUAGE_ENGLISH]->setChecked(true);
    built.MenuMonitorPlayer->setCheckable(true);
    built.MenuMonitorPlayer->setChecked(true);
    return built;
}

void MainMenu::setUndoEnabled(bool undoEnabled, bool redoEnabled) const
{
    MenuZpet->setEnabled(undoEnabled);
    MenuZnovu->setEnabled(redoEnabled);
}

void MainMenu::setDeviceCommandsEnabled(bool enabled) const
{
    for (QAction* item : {MenuRead, MenuVerify, MenuProgram, MenuReset}) {
        item->setEnabled(enabled);
    }
}
