/*
 * Exercises the recent files list through the real main menu built on a bare menu bar. The history
 * holds up to ten paths, newest first; the first is the current file and gets no menu item, so
 * item q shows entry q and ten entries fill nine items. Triggering an item calls the fixture's
 * callback, which records the path and then moves it to the top or removes it, and the tests
 * compare the entries with the visible captions.
 */
#include "app/bars/main_menu.h"
#include "app/bars/recent_files.h"
#include "qt_app_fixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <set>

namespace {

class RecentFilesTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        bar = std::make_unique<QMenuBar>();
        BuildMainMenu(*bar);
        auto* file = bar->findChild<QMenu*>(QStringLiteral("MenuFile"));
        ASSERT_NE(file, nullptr);
        // Opens like the window: a file that opens moves to the top, one that
        // does not leaves the list.
        recent = new RecentFiles(*file, [this](std::string path) {
            // The path is the callback's own copy, so it stays valid while the calls below
            // rearrange the list it came from.
            picked.push_back(path);
            // Paths put into this set play the part of files that fail to open.
            if (unreadable.count(path) != 0) {
                recent->RemoveFromHistory(path);
            } else {
                recent->AddToHistory(path);
            }
        });
    }

    QAction* item(const char* name) const
    {
        return bar->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The texts of the shown history items without their keyboard mark.
    std::vector<QString> shownItems() const
    {
        std::vector<QString> shown;
        for (int q = 1; q <= RecentFiles::MENU_ITEM_COUNT; ++q) {
            const QAction* action =
                bar->findChild<QAction*>(QStringLiteral("MenuHistory%1").arg(q));
            if (action->isVisible()) {
                // The bool serves as the start index: 1 drops a leading mark, 0 keeps the text
                // whole. For example \"&1 b\" becomes \"1 b\".
                shown.push_back(action->text().mid(action->text().startsWith(QLatin1Char('&'))));
            }
        }
        return shown;
    }

    std::unique_ptr<QMenuBar> bar;
    RecentFiles* recent = nullptr; // owned by the menu
    std::vector<std::string> picked;
    std::set<std::string> unreadable;
};

// Adding a, b and a again gives a, then b a, then a b: the old place of a is given up, so no
// duplicate remains.
TEST_F(RecentFilesTest, AFileOpenedAgainMovesToTheTop)
{
    for (const char* path : {"/sets/a.ign", "/sets/b.ign", "/sets/a.ign"}) {
        recent->AddToHistory(path);
    }
    EXPECT_EQ(recent->entries(), (std::vector<std::string>{"/sets/a.ign", "/sets/b.ign"}));
    // The current file a has no item, which leaves b as number 1.
    EXPECT_EQ(shownItems(), std::vector<QString>{QStringLiteral("1 b")});
    EXPECT_TRUE(item("MenuHistoryEnd")->isVisible());

    // The items sit between the save items and the closing separator.
    const QList<QAction*> actions = bar->findChild<QMenu*>("MenuFile")->actions();
    const qsizetype first = actions.indexOf(item("MenuHistory1"));
    // Hidden items keep their place among the menu's actions, so the positions can be checked
    // although just one item is visible here.
    EXPECT_EQ(actions.indexOf(item("MenuHistory9")), first + 8);
    EXPECT_EQ(actions.indexOf(item("MenuHistoryEnd")), first + 9);
    EXPECT_LT(actions.indexOf(item("MenuSaveExeDir")), first);
}

// After f1 to f11 the list runs from f11 down to f2. Item 1 is therefore f10, the entry behind the
// current file, and item 9 is f2.
TEST_F(RecentFilesTest, TheEleventhFileDropsTheOldest)
{
    for (int n = 1; n <= 11; ++n) {
        recent->AddToHistory("/sets/f" + std::to_string(n) + ".ign");
    }
    ASSERT_EQ(recent->entries().size(), 10u);
    EXPECT_EQ(recent->entries().front(), "/sets/f11.ign");
    EXPECT_EQ(recent->entries().back(), "/sets/f2.ign");
    const std::vector<QString> shown = shownItems();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.front(), QStringLiteral("1 f10"));
    EXPECT_EQ(shown.back(), QStringLiteral("9 f2"));
}

TEST_F(RecentFilesTest, TheUnnamedSetAfterNewGivesWayToTheNextFile)
{
    recent->AddToHistory("/sets/a.ign");
    recent->AddToHistory("");
    EXPECT_EQ(recent->entries(), (std::vector<std::string>{"", "/sets/a.ign"}));
    // The unnamed entry at the front is replaced instead of pushed down, so the list stays at two
    // entries.
    recent->AddToHistory("/sets/b.ign");
    EXPECT_EQ(recent->entries(), (std::vector<std::string>{"/sets/b.ign", "/sets/a.ign"}));

    // One entry: neither an item nor the separator shows.
    recent->setEntries({"/sets/only.ign"});
    EXPECT_TRUE(shownItems().empty());
    EXPECT_FALSE(item("MenuHistoryEnd")->isVisible());
}

TEST_F(RecentFilesTest, PickingAnItemOpensItsFileWhichMovesUpOrLeaves)
{
    recent->setEntries({"/sets/c.ign", "/sets/b.ign", "/sets/a.ign", "/gone/x.ign"});
    // Item 2 stands for the entry at index 2, which is a, since index 0 is the current file.
    // Moving it up turns c b a x into a c b x.
    item("MenuHistory2")->trigger();
    EXPECT_EQ(picked, std::vector<std::string>{"/sets/a.ign"});
    EXPECT_EQ(recent->entries(), (std::vector<std::string>{"/sets/a.ign", "/sets/c.ign",
                                                           "/sets/b.ign", "/gone/x.ign"}));

    unreadable.insert("/gone/x.ign");
    // The unreadable file is now at index 3. It is removed and the order of the others stays, so c
    // and b keep the numbers 1 and 2.
    item("MenuHistory3")->trigger();
    EXPECT_EQ(recent->entries(),
              (std::vector<std::string>{"/sets/a.ign", "/sets/c.ign", "/sets/b.ign"}));
    EXPECT_EQ(shownItems(), (std::vector<QString>{"1 c", "2 b"}));
}

TEST_F(RecentFilesTest, CaptionsShowTheFileNameWithoutItsExtension)
{
    const struct {
        int index;
        std::string path;
        QString caption;
    } cases[] = {
        {2, "C:\\sets\\my.bike.ign", "2 my.bike"},
        {1, "/home/tuner/sets/race.ign", "1 race"},
        {3, "plain", "3 plain"},
        {4, "/odd.dir/noextension", "4 noextension"},
        {5, "/sets/" + std::string(200, 'x') + ".ign", "5 " + QString(125, QLatin1Char('x'))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecentFiles::HistoryCaption(c.index, c.path), c.caption) << c.path;
    }
    recent->setEntries({"/sets/a.ign", "/sets/R&D.ign"});
    // The ampersand is doubled because Qt would otherwise read it as a keyboard mark and not draw
    // it.
    EXPECT_EQ(shownItems(), std::vector<QString>{QStringLiteral("1 R&&D")});
}

TEST_F(RecentFilesTest, EachItemsNumberIsItsKeyboardLetter)
{
    std::vector<std::string> paths;
    // Ten files are needed to fill nine items, and each name has an ampersand that could compete
    // with the number for the shortcut.
    for (int file = 0; file < 10; ++file) {
        paths.push_back("/sets/R&D" + std::to_string(file) + ".ign");
    }
    recent->setEntries(paths);
    for (int q = 1; q <= RecentFiles::MENU_ITEM_COUNT; ++q) {
        const QAction* action = bar->findChild<QAction*>(QStringLiteral("MenuHistory%1").arg(q));
        // Key_0 + q is the digit key of the item, so item 3 must answer to Alt+3.
        EXPECT_EQ(QKeySequence::mnemonic(action->text()), QKeySequence(Qt::ALT | (Qt::Key_0 + q)))
            << action->text().toStdString();
    }
}

TEST_F(RecentFilesTest, KeepsAtMostTenEntriesFromTheSettings)
{
    std::vector<std::string> stored;
    for (int n = 0; n < 12; ++n) {
        stored.push_back("/sets/s" + std::to_string(n) + ".ign");
    }
    recent->setEntries(stored);
    // Twelve stored paths are cut from the end: s0 to s9 stay in their stored order, s10 and s11
    // go.
    EXPECT_EQ(recent->entries(), std::vector<std::string>(stored.begin(), stored.begin() + 10));
}

} // namespace
