/*
 * Builds the menu bar from a constant table and sets its starting state. Menus and named items get
 * object names, by which the language and player items are found again at the end to be made
 * checkable. The actions are not connected to any command here, so code that wants one has to find
 * it by its name, and renaming a table entry breaks such a search.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {

// Name and caption are independent: the caption decides whether the item is a separator, the name
// whether it can be found later. MenuHistoryEnd is a separator with a name, so that other items
// can be inserted before it.
struct MenuItem {
    const char* name;    // nullptr: an unnamed separator
    const char* caption; // empty: a separator
    const char* shortcut = "";
};

struct Menu {
    const char* name;
    const char* caption;
    std::vector<MenuItem> items;
};

constexpr MenuItem SEPARATOR{nullptr, ""};

// An ampersand marks the letter that picks the entry from the keyboard. The language items take
// their names from LANGUAGE_MENU_ITEMS, so the search in BuildMainMenu uses the very same strings.
const Menu MENUS[] = {
    {"MenuFile",
     "&File",
     {{"MenuNew", "&New", "Ctrl+N"},
      {"MenuNewPage", "&New for actual page", "Ctrl+Alt+N"},
      SEPARATOR,
      {"MenuOpen", "&Open", "F3"},
      {"MenuOpenExeDir", "Open from exe dir", "Ctrl+F3"},
      {"MenuOpenPage", "&Open for actual page", "Shift+F3"},
      SEPARATOR,
      {"MenuSave", "&Save", "F2"},
      {"MenuSaveExeDir", "Save to exe dir", "Ctrl+F2"},
      SEPARATOR,
      {"MenuHistoryEnd", ""}, // the recent files go in above this separator
      {"MenuPrint", "&Print", "Ctrl+P"},
      {"MenuPrintAll", "Print All"},
      SEPARATOR,
      {"MenuExit", "E&xit"}}},
    {"MenuCom", "&Com", {}},
    {"MenuDevice",
     "&Device",
     {{"MenuRead", "&Read", "F7"},
      {"MenuVerify", "&Verify", "F8"},
      {"MenuProgram", "&Program", "F9"},
      SEPARATOR,
      {"MenuReset", "&Reset"}}},
    {"MenuTools",
     "&Tools",
     {{"MenuAdvanceMinus", "Advance -", "F4"},
      {"MenuAdvancePlus", "Advance +", "F5"},
      {"MenuZpet", "Undo", "Ctrl+Z"},
      {"MenuZnovu", "Redo", "Ctrl+Alt+Z"},
      {"MenuMonitorPlayer", "Monitor Player", "Ctrl+M"}}},
    {"MenuLanguage",
     "&Language",
     {{LANGUAGE_MENU_ITEMS[LANGUAGE_ENGLISH], "&English"},
      {LANGUAGE_MENU_ITEMS[LANGUAGE_GERMAN], "&German"},
      {LANGUAGE_MENU_ITEMS[LANGUAGE_CZECH], "&Czech"}}},
    {"MenuHelp", "&Help", {{"MenuContens", "&Contents...", "F1"}, {"MenuAbout", "&About..."}}},
    {"MenuServis",
     "Servis",
     {{"MenuSaveAllNew", "Save All New"}, {"MenuCompareAll", "Compare All New"}}},
};

// Items that start hidden: Print All until the first language pass, the
// service menu until service mode turns it on.
bool startsHidden(const char* name)
{
    // Wrapped so that the comparison is by characters; two const char pointers would compare by
    // address.
    const QLatin1String item(name);
    return item == QLatin1String("MenuPrintAll") || item == QLatin1String("MenuServis");
}

} // namespace

void BuildMainMenu(QMenuBar& bar)
{
    for (const Menu& menuData : MENUS) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(menuData.caption));
        menu->setObjectName(QString::fromLatin1(menuData.name));
        // A menu's title in the bar belongs to its action, so the action is hidden; the visibility
        // of the QMenu itself is that of the opened popup.
        menu->menuAction()->setVisible(!startsHidden(menuData.name));
        for (const MenuItem& item : menuData.items) {
            QAction* action = item.caption[0] == '\0'
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromUtf8(item.caption));
            // An unnamed separator is complete once added; the lines below need a name.
            if (item.name == nullptr) {
                continue;
            }
            action->setObjectName(QString::fromLatin1(item.name));
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            action->setVisible(!startsHidden(item.name));
        }
    }

    // An action group is exclusive by default: checking one language unchecks the one before it.
    // The bar owns the group.
    auto* languages = new QActionGroup(&bar);
    // The search goes down through the menus to their actions. Its result is used directly, so
    // each name in LANGUAGE_MENU_ITEMS must have an item in the table above.
    for (const char* name : LANGUAGE_MENU_ITEMS) {
        auto* item = bar.findChild<QAction*>(QString::fromLatin1(name));
        item->setCheckable(true);
        languages->addAction(item);
    }
    bar.findChild<QAction*>(QString::fromLatin1(LANGUAGE_MENU_ITEMS[LANGUAGE_ENGLISH]))
        ->setChecked(true);
    // The player item is a switch of its own outside the language group, and starts checked.
    auto* player = bar.findChild<QAction*>(QStringLiteral("MenuMonitorPlayer"));
    player->setCheckable(true);
    player->setChecked(true);
}
