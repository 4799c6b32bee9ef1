#pragma once

class QMenuBar;

// Fills the main window's menu bar with its menus and items, named as the
// commands and the language tables know them, with their shortcut keys and
// the captions they carry until the first language pass. The commands are
// connected by their owners, who find the items by name.
void BuildMainMenu(QMenuBar& bar);
