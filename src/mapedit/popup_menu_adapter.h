#pragma once

#include "mapedit/tab_popup_menu.h"

#include <vector>

class QMenu;
class QPoint;
class QWidget;

// Adds the items to a menu, each action carrying its command.
void FillPopupMenu(QMenu& menu, const std::vector<PopupMenuItem>& items);

// Shows the items as a menu at a point on the screen; the command of the
// chosen item, or POPUP_SEPARATOR when the menu was left without a choice.
int ShowPopupMenu(QWidget* owner, const std::vector<PopupMenuItem>& items, const QPoint& at);
