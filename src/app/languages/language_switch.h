#pragma once

#include "app/languages/message_table.h"

#include <QObject>
#include <functional>

// What the window and its pages add to a language switch, at their places in
// the walk. A hook left empty is skipped, so pages plug in as they are built.
struct LanguageHooks {
    std::function<void()> updateWindowTitle;
    // The run-time COM menu items, after the menu captions.
    std::function<void()> updateComMenu;
    std::function<void()> fillInputFunctionGroups;
    std::function<void()> fillBikeCombo;
    std::function<void()> fillSynchroCombos;
    std::function<void(int output)> fillPowerOutFunctions; // output 0 or 1
    // Rewrites the texts the status slots show now in the new language.
    std::function<void()> refreshStatusSlots;
    std::function<void()> updateMonitor;
};

// Rewrites every text of `form` for the current LanguageIndex: the message
// table and Qt's own texts, then TranslateMenus (and the COM menu), TranslateHints and
// TranslateMainForm. Controls
// are found by object name among the form's descendants; a control that does
// not exist (yet) is skipped.
void ApplyLanguage(QObject& form, MessageTable& messages, const LanguageHooks& hooks);

// Menu and button captions; shows MenuPrintAll and checks the item of the
// current language.
void TranslateMenus(QObject& form);

// Hints of menu items and controls.
void TranslateHints(QObject& form);

// The window title, the captions of the pages' controls (refilling the pages'
// lists at their places), the status slots and the live display.
void TranslateMainForm(QObject& form, const MessageTable& messages, const LanguageHooks& hooks);
