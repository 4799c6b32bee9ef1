/*
 * Builds the main menu on a bare menu bar and checks that the returned struct points at the items
 * under the expected object names. Tables pair each struct field with its name, and the language
 * items are compared with their own list by index.
 */
#include "app/bars/main_menu.h"

#include "qt_app_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace {

using MainMenuTest = QtAppTest;

// Pairs a field of MainMenu with the object name it must carry. The pointer to member lets one
// loop check many fields, and the template parameter serves menus and actions alike.
template <class Item> struct NamedItem {
    Item* MainMenu::*member;
    const char* name;
};

// Every item the window wires a command to is in the struct under the name
// the language tables and the page walk know it by.
TEST_F(MainMenuTest, HandsOutEveryWiredItemUnderItsOwnName)
{
    QMenuBar bar;
    // The struct holds plain pointers to the items, so the bar has to outlive its use here.
    const MainMenu menu = BuildMainMenu(bar);

    const NamedItem<QMenu> menus[] = {{&MainMenu::MenuFile, "MenuFile"},
                                      {&MainMenu::MenuCom, "MenuCom"},
                                      {&MainMenu::MenuServis, "MenuServis"}};
    for (const auto& [member, name] : menus) {
        // An assertion, because the next line dereferences the pointer and the test must stop on
        // null.
        ASSERT_NE(menu.*member, nullptr) << name;
        EXPECT_EQ((menu.*member)->objectName(), QString::fromLatin1(name));
    }
    const NamedItem<QAction> items[] = {
        {&MainMenu::MenuNew, "MenuNew"},
        {&MainMenu::MenuNewPage, "MenuNewPage"},
        {&MainMenu::MenuOpen, "MenuOpen"},
        {&MainMenu::MenuOpenExeDir, "MenuOpenExeDir"},
        {&MainMenu::MenuOpenPage, "MenuOpenPage"},
        {&MainMenu::MenuSave, "MenuSave"},
        {&MainMenu::MenuSaveExeDir, "MenuSaveExeDir"},
        {&MainMenu::MenuPrint, "MenuPrint"},
        {&MainMenu::MenuPrintAll, "MenuPrintAll"},
        {&MainMenu::MenuExit, "MenuExit"},
        {&MainMenu::MenuRead, "MenuRead"},
        {&MainMenu::MenuVerify, "MenuVerify"},
        {&MainMenu::MenuProgram, "MenuProgram"},
        {&MainMenu::MenuReset, "MenuReset"},
        {&MainMenu::MenuAdvanceMinus, "MenuAdvanceMinus"},
        {&MainMenu::MenuAdvancePlus, "MenuAdvancePlus"},
        {&MainMenu::MenuZpet, "MenuZpet"},
        {&MainMenu::MenuZnovu, "MenuZnovu"},
        {&MainMenu::MenuMonitorPlayer, "MenuMonitorPlayer"},
        {&MainMenu::MenuContens, "MenuContens"},
        {&MainMenu::MenuAbout, "MenuAbout"},
        {&MainMenu::MenuSaveAllNew, "MenuSaveAllNew"},
        {&MainMenu::MenuCompareAll, "MenuCompareAll"},
    };
    for (const auto& [member, name] : items) {
        ASSERT_NE(menu.*member, nullptr) << name;
        EXPECT_EQ((menu.*member)->objectName(), QString::fromLatin1(name));
        // Exactly one action may have the name, since a search by name would otherwise find a
        // second item that the struct does not point at.
        EXPECT_EQ(bar.findChildren<QAction*>(QString::fromLatin1(name)).size(), 1) << name;
    }
    // The position in the list is the language's index in the struct, so both must keep the same
    // order.
    for (std::size_t language = 0; language < LANGUAGE_MENU_ITEMS.size(); ++language) {
        ASSERT_NE(menu.languages[language], nullptr) << language;
        EXPECT_EQ(menu.languages[language]->objectName(),
                  QString::fromLatin1(LANGUAGE_MENU_ITEMS[language]));
    }
}

} // namespace
