#pragma once

#include "mapedit/tab_popup_menu.h"

#include <vector>

class QMenu;

// Puts the items into a menu in place of what it held; each action carries
// its command as its data.
void FillPopupMenu(QMenu& menu, const std::vector<PopupMenuItem>& items);
