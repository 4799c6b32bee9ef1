#include "mapedit/popup_menu_adapter.h"

#include <QAction>
#include <QMenu>

void FillPopupMenu(QMenu& menu, const std::vector<PopupMenuItem>& items)
{
    for (const PopupMenuItem& item : items) {
        if (item.Command == POPUP_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.Caption));
        action->setData(item.Command);
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
    }
}

int ShowPopupMenu(QWidget* owner, const std::vector<PopupMenuItem>& items, const QPoint& at)
{
    QMenu menu(owner);
    FillPopupMenu(menu, items);
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : POPUP_SEPARATOR;
}
