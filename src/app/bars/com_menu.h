#pragma once

#include "app/bars/com_menu_host.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <set>

class MessageTable;
class QAction;
class QActionGroup;
class QMenu;
class StatusSlots;

// The COM menu: offline, automatic search, then the ports of the PC in
// ascending order, each as "COM&n" with its device so that adapters can be
// told apart. Under automatic search the port items are radio items and the
// connected port is marked; a fixed choice is checked, and shown disabled
// when that port is absent. A port the user may not open says so in its item,
// and once in the connection status label.
class ComMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int ITEM_COUNT = 30;
    static constexpr int OFFLINE_ITEM = 0;
    static constexpr int AUTOMATIC_ITEM = 1;
    static constexpr int FIRST_PORT_ITEM = 3;

    // BuildComMenu: thirty hidden items at the top of `menu`. `statusSlots`
    // may be null (no status text then).
    ComMenu(QMenu& menu, ComMenuHost& host, const MessageTable& messages, StatusSlots* statusSlots);

    // UpdateComMenu: after start-up, a language switch and every choice.
    void UpdateComMenu();

    // Once per timer tick: rebuilds the menu when the port list changed or a
    // port was newly refused for want of permission, and tells of such a
    // port once.
    void RebuildIfPortsChanged();

    QAction* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

private:
    void MenuCom1Click(int index);
    // "COM&n (device)", with the refusal when the user may not open it.
    QString portCaption(int port) const;
    void setPortItem(QAction& item, int port, bool checked);
    void tellRefusal(int port);

    ComMenuHost& host_;
    const MessageTable& messages_;
    StatusSlots* statusSlots_;
    std::array<QAction*, ITEM_COUNT> items_{};
    QActionGroup* radioItems_;
    std::set<int> refusalsTold_;
    // The host's count of failed opens when the ports were last looked at.
    std::uint32_t failedOpensSeen_ = 0;
};
