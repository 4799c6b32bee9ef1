/*
 * Keeps the port lines of a menu in step with the host's ports and passes the user's choice back
 * to the host. A fixed set of actions is created once; each update then rewrites, shows or hides
 * them, with the port number stored in the action's data. RebuildIfPortsChanged is the check to
 * call repeatedly: it updates only after a port change or a newly refused open. A click stores the
 * choice, closes a connection that no longer fits and updates the menu.
 */
#include "app/bars/com_menu.h"

#include "app/bars/plain_menu_text.h"
#include "app/languages/caption_text.h"
#include "app/languages/message_table.h"
#include "common/language_text.h"
#include "common/message_ids.h"
#include "common/status_slots.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

constexpr int SEPARATOR_ITEM = 2;
constexpr int FIRST_PORT = 1;
constexpr int LAST_PORT = 255;
constexpr int CHOICE_OFFLINE = -1;
constexpr int CHOICE_AUTOMATIC = 0;
// Passed as the duration of the status text.
constexpr int SHOW_UNTIL_REPLACED = -1;

constexpr CaptionText NO_PERMISSION{" - no permission", " - keine Berechtigung",
                                    " - chybí oprávnění"};

// The usual first-day problem on Linux: serial devices belong to a group the
// user is not in yet.
bool isPermissionRefusal(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

ComMenu::ComMenu(QMenu& menu, ComMenuHost& host, const MessageTable& messages,
                 StatusSlots* statusSlots)
    : QObject(&menu), host_(host), messages_(messages), statusSlots_(statusSlots),
      radioItems_(new QActionGroup(this))
{
    // At most one line is checked, and none is allowed too: automatic search without a connection
    // has no port to mark.
    radioItems_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The items go above whatever the menu already holds, in index order; in an empty menu the
    // null pointer makes insertAction append.
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    for (int i = 0; i < ITEM_COUNT; ++i) {
        auto* item = new QAction(QStringLiteral("COM%1").arg(i + 1), &menu);
        item->setVisible(false);
        menu.insertAction(before, item);
        connect(item, &QAction::triggered, this, [this, i] { MenuCom1Click(i); });
        items_[static_cast<std::size_t>(i)] = item;
    }
    // A separator with a text would show it as a section title.
    item(SEPARATOR_ITEM)->setText(QString());
    item(SEPARATOR_ITEM)->setSeparator(true);
    item(OFFLINE_ITEM)->setCheckable(true);
    item(AUTOMATIC_ITEM)->setCheckable(true);
}

void ComMenu::UpdateComMenu()
{
    // Cleared before the ports are read, so a change flagged during the update is still seen at
    // the next check.
    host_.clearPortListChanged();
    const int choice = host_.comPort();
    // Under automatic search the mark goes to the port in use, otherwise to the chosen one.
    const int selected = choice == CHOICE_AUTOMATIC ? host_.connectedPort() : choice;

    std::vector<int> ports;
    for (int port = FIRST_PORT; port <= LAST_PORT; ++port) {
        // A chosen port that is unplugged stays listed, though setPortItem disables it.
        if (host_.isPresent(port) || (choice > 0 && port == choice)) {
            ports.push_back(port);
        }
    }
    // Counts the fixed lines above the ports as well, and ITEM_COUNT caps the sum.
    const int total = std::min(static_cast<int>(ports.size()) + FIRST_PORT_ITEM, ITEM_COUNT);

    item(OFFLINE_ITEM)->setText(QString::fromStdString(messages_.Message(MSG_COM_OFFLINE)));
    item(OFFLINE_ITEM)->setChecked(choice == CHOICE_OFFLINE);
    item(AUTOMATIC_ITEM)->setText(QString::fromStdString(messages_.Message(MSG_COM_AUTO)));
    item(AUTOMATIC_ITEM)->setChecked(choice == CHOICE_AUTOMATIC);

    for (int j = 0; FIRST_PORT_ITEM + j < total; ++j) {
        QAction& portItem = *item(FIRST_PORT_ITEM + j);
        portItem.setCheckable(true);
        portItem.setActionGroup(choice == CHOICE_AUTOMATIC ? radioItems_ : nullptr);
        int port = ports[static_cast<std::size_t>(j)];
        // More ports than items: the last line goes to the selected port,
        // which would not appear otherwise.
        if (FIRST_PORT_ITEM + j == total - 1 && port < selected) {
            port = selected;
        }
        setPortItem(portItem, port, port == selected);
    }
    for (int i = 0; i < ITEM_COUNT; ++i) {
        item(i)->setVisible(i < total);
    }
}

void ComMenu::setPortItem(QAction& portItem, int port, bool checked)
{
    portItem.setText(portCaption(port));
    // MenuCom1Click reads the number back from here, not from the caption.
    portItem.setData(port);
    portItem.setChecked(checked);
    portItem.setEnabled(host_.isPresent(port));
}

QString ComMenu::portCaption(int port) const
{
    // The ampersand makes the first digit the shortcut key.
    QString caption = QStringLiteral("COM&%1").arg(port);
    const std::string path = host_.devicePath(port);
    if (!path.empty()) {
        caption += QStringLiteral(" (%1)").arg(PlainMenuText(QString::fromStdString(path)));
    }
    if (isPermissionRefusal(host_.openError(port))) {
        caption += QString::fromStdString(PickText(NO_PERMISSION, LanguageIndex()));
    }
    return caption;
}

void ComMenu::RebuildIfPortsChanged()
{
    bool changed = host_.portListChanged();
    // A port can only be newly refused by an open that failed since the last look.
    if (const std::uint32_t failedOpens = host_.failedOpens(); failedOpens != failedOpensSeen_) {
        failedOpensSeen_ = failedOpens;
        for (int port = FIRST_PORT; port <= LAST_PORT; ++port) {
            // insert reports true only for a port not yet in the set, so one refused at every
            // retry is told once. The refusal is tested first to keep other ports out of the set.
            if (isPermissionRefusal(host_.openError(port)) && refusalsTold_.insert(port).second) {
                tellRefusal(port);
                // The caption has to gain its no-permission note.
                changed = true;
            }
        }
    }
    if (changed) {
        UpdateComMenu();
    }
}

void ComMenu::tellRefusal(int port)
{
    // Without status slots the note in the menu is the only sign of the refusal.
    if (statusSlots_ == nullptr) {
        return;
    }
    // Held in a local because device points into it until the text is formatted.
    const std::string path = host_.devicePath(port);
    const char* device = path.c_str();
    char text[1024];
    // All three languages go into one text, hence port and device three times; a very long path is
    // cut at the buffer's end.
    std::snprintf(text, sizeof text,
                  "###COM%i (%s): no permission to open the port; the user must be in the "
                  "group dialout"
                  "##COM%i (%s): keine Berechtigung, den Anschluss zu öffnen; der Benutzer muss "
                  "in der Gruppe dialout sein"
                  "##COM%i (%s): chybí oprávnění otevřít port; uživatel musí být ve skupině "
                  "dialout",
                  port, device, port, device, port, device);
    statusSlots_->ShowStatusText(StatusSlots::SLOT_CONNECTION, text, SHOW_UNTIL_REPLACED, clBlack,
                                 clYellow);
}

void ComMenu::MenuCom1Click(int index)
{
    int choice = 0;
    if (index == OFFLINE_ITEM) {
        choice = CHOICE_OFFLINE;
    } else if (index == AUTOMATIC_ITEM) {
        choice = CHOICE_AUTOMATIC;
    } else if (index == SEPARATOR_ITEM) {
        return;
    } else {
        bool isNumber = false;
        // A line that was never given a port has no number in its data, and the click is dropped.
        choice = item(index)->data().toInt(&isNumber);
        if (!isNumber) {
            return;
        }
    }
    // Stored first, so the host already has the new choice when the calls below run.
    host_.setComPort(choice);
    if (!host_.linkEnabled()) {
        host_.retakePort();
    }
    const int connected = host_.connectedPort();
    // Automatic search keeps a running connection, whatever its port.
    if (connected != 0 && choice != CHOICE_AUTOMATIC && choice != connected) {
        host_.closeConnection();
    }
    // Qt has already toggled the check mark of the clicked item; the update sets all marks from
    // the host's state again.
    UpdateComMenu();
}
