#pragma once

#include "common/language_text.h"

#include <array>

class QAction;
class QMenu;
class QMenuBar;

// The items of the Language menu, at the index of their language.
inline constexpr std::array<const char*, 3> LANGUAGE_MENU_ITEMS = {"MenuEnglish", "MenuGerman",
                                                                   "MenuCzech"};
static_assert(LANGUAGE_ENGLISH == 0 && LANGUAGE_GERMAN == 1 && LANGUAGE_CZECH == 2);

// The main window's menus and the items its commands are wired to. Each
// keeps its name as objectName, where the language tables find it.
struct MainMenu {
    QMenu* MenuFile = nullptr;
    QMenu* MenuCom = nullptr;
    QMenu* MenuServis = nullptr;

    QAction* MenuNew = nullptr;
    QAction* MenuNewPage = nullptr;
    QAction* MenuOpen = nullptr;
    QAction* MenuOpenExeDir = nullptr;
    QAction* MenuOpenPage = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuSaveExeDir = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuPrintAll = nullptr;
    QAction* MenuExit = nullptr;
    QAction* MenuRead = nullptr;
    QAction* MenuVerify = nullptr;
    QAction* MenuProgram = nullptr;
    QAction* MenuReset = nullptr;
    QAction* MenuAdvanceMinus = nullptr;
    QAction* MenuAdvancePlus = nullptr;
    QAction* MenuZpet = nullptr;
    QAction* MenuZnovu = nullptr;
    QAction* MenuMonitorPlayer = nullptr;
    QAction* MenuContens = nullptr;
    QAction* MenuAbout = nullptr;
    QAction* MenuSaveAllNew = nullptr;
    QAction* MenuCompareAll = nullptr;
    // At the index of their language.
    std::array<QAction*, LANGUAGE_MENU_ITEMS.size()> languages{};

    // Undo and Redo, enabled as the undo ring allows.
    void setUndoEnabled(bool undoEnabled, bool redoEnabled) const;
    // Read, Verify, Program and Reset: enabled while a unit or a playback answers.
    void setDeviceCommandsEnabled(bool enabled) const;
};

// Fills the main window's menu bar with its menus and items, named as the
// commands and the language tables know them, with their shortcut keys and
// the captions they carry until the first language pass.
MainMenu BuildMainMenu(QMenuBar& bar);
