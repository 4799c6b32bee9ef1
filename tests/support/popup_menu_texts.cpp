/*
 * Sends the editor a synthetic right click and reads the menu between press and release. sendEvent
 * returns once the press is handled, so the menu must be visible by then; otherwise the list stays
 * empty.
 */
#include "support/popup_menu_texts.h"

#include "mapedit/tab.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

QStringList PopupMenuTexts(TTab& editor, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, editor.mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &press);
    QStringList texts;
    if (auto* menu = editor.findChild<QMenu*>(); menu != nullptr && menu->isVisible()) {
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        menu->close();
    }
    // The held buttons are none here, as the event describes the state after the release.
    QMouseEvent letGo(QEvent::MouseButtonRelease, at, editor.mapToGlobal(at), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &letGo);
    return texts;
}
