/*
 * Rebuilds a menu from a list, turning separator entries into separators and the others into
 * actions.
 */
#include "mapedit/popup_menu_adapter.h"

#include <QAction>
#include <QMenu>

void FillPopupMenu(QMenu& menu, const std::vector<PopupMenuItem>& items)
{
    menu.clear();
    for (const PopupMenuItem& item : items) {
        if (item.Command == POPUP_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.Caption));
        action->setData(item.Command);
        // Items that are not checked stay plain actions that cannot be toggled.
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
    }
}
