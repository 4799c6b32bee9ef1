/*
 * Runs the COM menu on a real QMenu against a fake host whose ports, choice, connection and error
 * codes the tests set directly. After a change to the host a test calls UpdateComMenu, which
 * rewrites the items at once, or RebuildIfPortsChanged, which does so only when the host has
 * something new to report. The outcome is read back from the menu's actions, from the host's
 * counters of closes and retakes, and from a recording label in the connection status slot.
 */
#include "app/bars/com_menu.h"
#include "app/languages/message_table.h"
#include "common/status_slots.h"
#include "qt_app_fixture.h"
#include "support/fake_com_menu_host.h"
#include "support/recording_label.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <cerrno>
#include <map>
#include <set>

namespace {

// One shown item as the user sees it.
struct Item {
    QString text;
    bool checked = false;
    bool enabled = true;
    bool radio = false;

    // Compares the four fields, so comparing two lists of items checks their order, texts, marks
    // and enabled state in one expectation.
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it to print an item in a
// failed comparison.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.text.toStdString() << (item.checked ? " checked" : "")
         << (item.enabled ? "" : " disabled") << (item.radio ? " radio" : "");
}

class ComMenuTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        messages.Build(LANGUAGE_ENGLISH);
        menu = std::make_unique<QMenu>();
        // This action is in the menu before ComMenu is built, so the later check on the menu's
        // first action shows that the COM items are put ahead of it.
        menu->addAction(QStringLiteral("item the window adds below"));
        statusSlots.InitStatusSlots(&connectionLabel, nullptr, nullptr, nullptr);
        com = new ComMenu(*menu, host, messages, &statusSlots);
    }

    // The shown port items, after the offline and automatic items and the separator.
    std::vector<Item> shownPorts() const
    {
        std::vector<Item> items;
        for (int i = ComMenu::FIRST_PORT_ITEM; i < ComMenu::ITEM_COUNT; ++i) {
            const QAction* action = com->item(i);
            // Port items are created up to ITEM_COUNT and the spare ones stay hidden, so
            // visibility decides what counts as listed.
            if (action->isVisible()) {
                items.push_back(
                    {action->text(), action->isChecked(), action->isEnabled(),
                     action->actionGroup() != nullptr && action->actionGroup()->isExclusive()});
            }
        }
        return items;
    }

    FakeComMenuHost host;
    MessageTable messages;
    StatusSlots statusSlots;
    RecordingLabel connectionLabel;
    // Declared after the host, the messages and the status slots, so it is destroyed before them
    // and takes the ComMenu with it while they still exist.
    std::unique_ptr<QMenu> menu;
    ComMenu* com = nullptr; // owned by the menu
};

TEST_F(ComMenuTest, ListsThePresentPortsAndMarksTheOneInUse)
{
    struct Case {
        const char* name;
        int choice;
        int connected;
        std::vector<Item> ports;
    };
    // In automatic search the port items form an exclusive group and the connected port is marked.
    // With a fixed choice the chosen port carries a plain check mark and is listed even when
    // absent, but disabled. Offline marks no port.
    const Case cases[] = {
        {"automatic search, COM4 connected",
         0,
         4,
         {{"COM&1 (/dev/ttyS0)", false, true, true}, {"COM&4 (/dev/ttyUSB0)", true, true, true}}},
        {"a fixed COM7 that this PC lacks",
         7,
         0,
         {{"COM&1 (/dev/ttyS0)"}, {"COM&4 (/dev/ttyUSB0)"}, {"COM&7", true, false, false}}},
        {"offline", -1, 0, {{"COM&1 (/dev/ttyS0)"}, {"COM&4 (/dev/ttyUSB0)"}}},
    };
    host.present = {1, 4};
    host.paths = {{1, "/dev/ttyS0"}, {4, "/dev/ttyUSB0"}};
    // The same menu goes through the cases in turn, so each also shows that the marks and lines of
    // the one before are gone, such as the COM7 line in the offline case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.choice = c.choice;
        host.connected = c.connected;
        com->UpdateComMenu();
        EXPECT_EQ(menu->actions().front(), com->item(ComMenu::OFFLINE_ITEM));
        EXPECT_EQ(com->item(ComMenu::OFFLINE_ITEM)->text(), QStringLiteral("COM &offline"));
        EXPECT_EQ(com->item(ComMenu::OFFLINE_ITEM)->isChecked(), c.choice == -1);
        EXPECT_EQ(com->item(ComMenu::AUTOMATIC_ITEM)->text(), QStringLiteral("COM &auto"));
        EXPECT_EQ(com->item(ComMenu::AUTOMATIC_ITEM)->isChecked(), c.choice == 0);
        EXPECT_TRUE(com->item(2)->isSeparator() && com->item(2)->isVisible());
        EXPECT_EQ(shownPorts(), c.ports);
    }
}

TEST_F(ComMenuTest, WithMorePortsThanItemsTheLastLineGoesToTheSelectedPort)
{
    // Forty ports compete for 27 port items. The first 26 items take COM1 to COM26, and the last
    // one shows the connected COM35 instead of COM27, so the port in use is never cut off here.
    for (int port = 1; port <= 40; ++port) {
        host.present.insert(port);
    }
    host.connected = 35;
    com->UpdateComMenu();
    std::vector<Item> ports = shownPorts();
    ASSERT_EQ(ports.size(), 27u);
    EXPECT_EQ(ports[25].text, QStringLiteral("COM&26"));
    EXPECT_EQ(ports.back(), (Item{"COM&35", true, true, true}));
}

TEST_F(ComMenuTest, AChoiceClosesTheConnectionOnlyWhenItLeavesTheConnectedPort)
{
    struct Case {
        const char* name;
        int item; // 0 offline, 1 automatic, 3.. the ports COM3, COM4
        bool linkEnabled;
        int choiceAfter;
        int closes;
        int retakes;
    };
    const Case cases[] = {
        {"the connected port", 4, true, 4, 0, 0},
        {"another port", 3, true, 3, 1, 0},
        {"offline", 0, true, -1, 1, 0},
        {"automatic search", 1, true, 0, 0, 0},
        {"while the port is lent", 4, false, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With COM3 and COM4 present, the first two port items have the indexes 3 and 4, so in
        // this test an item's index equals its port number.
        host.present = {3, 4};
        host.choice = 0;
        // Each case starts from automatic search with COM4 connected. Choosing COM4 or automatic
        // search still fits that connection and closes nothing, while COM3 or offline closes it
        // once.
        host.connected = 4;
        host.enabled = c.linkEnabled;
        host.closes = 0;
        host.retakes = 0;
        com->UpdateComMenu();
        com->item(c.item)->trigger();
        EXPECT_EQ(host.choice, c.choiceAfter);
        EXPECT_EQ(host.closes, c.closes);
        EXPECT_EQ(host.retakes, c.retakes);
        // In the lent case the link starts disabled, so this holds only if the choice has taken
        // the port back.
        EXPECT_TRUE(host.enabled);
    }
    // The menu shows the new choice at once: COM3 fixed, check-mark style.
    host.connected = 0;
    com->item(3)->trigger();
    EXPECT_EQ(shownPorts(), (std::vector<Item>{{"COM&3", true}, {"COM&4"}}));
}

TEST_F(ComMenuTest, RebuildsOnlyWhenThePortListChanged)
{
    host.present = {1};
    com->UpdateComMenu();
    host.present = {1, 2};
    com->RebuildIfPortsChanged();
    // COM2 is already present, but without the changed flag the rebuild is skipped and one line
    // remains.
    EXPECT_EQ(shownPorts().size(), 1u);
    host.changed = true;
    com->RebuildIfPortsChanged();
    EXPECT_EQ(shownPorts().size(), 2u);
    EXPECT_FALSE(host.changed);
}

TEST_F(ComMenuTest, APortTheUserMayNotOpenIsToldOnceInTheMenuAndTheStatusLabel)
{
    host.present = {1, 4};
    host.paths = {{4, "/dev/ttyUSB0"}};
    com->UpdateComMenu();
    host.errors[4] = EACCES; // the search's last try on COM4 was refused
    // The changed flag stays unset here, so the new text can come only from the failed open, not
    // from a change in the port list.
    ++host.failures;
    com->RebuildIfPortsChanged();
    EXPECT_EQ(shownPorts()[1].text, QStringLiteral("COM&4 (/dev/ttyUSB0) - no permission"));
    EXPECT_TRUE(connectionLabel.isVisible());
    EXPECT_EQ(connectionLabel.caption, "COM4 (/dev/ttyUSB0): no permission to open the port; the "
                                       "user must be in the group dialout");

    // The search keeps trying; the status label is not told again.
    statusSlots.ShowStatusText(StatusSlots::SLOT_CONNECTION, std::nullopt, -1);
    // The slot was emptied by hand just before, so a visible label after this call would mean a
    // second telling.
    com->RebuildIfPortsChanged();
    EXPECT_FALSE(connectionLabel.isVisible());

    SetLanguageIndex(LANGUAGE_CZECH);
    messages.Build(LANGUAGE_CZECH);
    // Item texts are written when the menu is updated, so the switch of language shows only after
    // this call.
    com->UpdateComMenu();
    EXPECT_EQ(shownPorts()[1].text, QString::fromUtf8("COM&4 (/dev/ttyUSB0) - chybí oprávnění"));
    EXPECT_EQ(com->item(ComMenu::OFFLINE_ITEM)->text(), QStringLiteral("COM &odpojen"));

    // Another refusal, such as a port held by another program, stays quiet.
    host.errors[1] = EBUSY;
    ++host.failures;
    com->RebuildIfPortsChanged();
    // COM1 has no entry in host.paths, so its text is the bare port name without a device in
    // brackets.
    EXPECT_EQ(shownPorts()[0].text, QStringLiteral("COM&1"));
}

} // namespace
