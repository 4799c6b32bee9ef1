#pragma once

#include "common/language_text.h"

#include <array>

class QMenuBar;

// The items of the Language menu, at the index of their language.
inline constexpr std::array<const char*, 3> LANGUAGE_MENU_ITEMS = {"MenuEnglish", "MenuGerman",
                                                                   "MenuCzech"};
static_assert(LANGUAGE_ENGLISH == 0 && LANGUAGE_GERMAN == 1 && LANGUAGE_CZECH == 2);

// Fills the main window's menu bar with its menus and items, named as the
// commands and the language tables know them, with their shortcut keys and
// the captions they carry until the first language pass. The commands are
// connected by their owners, who find the items by name.
void BuildMainMenu(QMenuBar& bar);
