/*
 * Checks which items the context menu offers and what they do. BuildPopupMenu puts the list
 * together from the mouse position, the selection, the clipboard, the options and the sheet's
 * flags as they are at the call, so the tests set these up first and build the list again after
 * each change. Commands run either through PopupMenuClick or by triggering an action of the real
 * menu that a right press opens.
 */
#include "support/fake_clipboard.h"
#include "support/popup_menu_texts.h"
#include "tab_fixture.h"

#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

class TabPopupMenu : public TabTest {
protected:
    TTab& tableTab(std::uint32_t options = 0x71)
    {
        TTab& tab = makeTab(700, 300, options);
        addAdvanceSheet(tab, "a", 5, 4);
        tab.SelectSheet(0);
        tab.Redraw();
        return tab;
    }

    // Moves the mouse to the middle of a cell, as the menu depends on what lies under it. Column
    // and row are sheet positions and must be in view, since VisibleAreas has no usable rectangle
    // for a cell scrolled out.
    static void pointAtCell(TTab& tab, int column, int row)
    {
        const HitRect& rect = tab.VisibleAreas.CellRect[GridIndex(column, row)];
        tab.SetMousePos((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }

    // Leaves out the separators, so that expected lists hold captions only and keep their order.
    static std::vector<std::string> captions(const std::vector<PopupMenuItem>& items)
    {
        std::vector<std::string> texts;
        for (const PopupMenuItem& item : items) {
            if (item.Command != POPUP_SEPARATOR) {
                texts.push_back(item.Caption);
            }
        }
        return texts;
    }

    // Compares the whole caption, so a count such as "(3)" has to match too.
    static bool offers(const std::vector<PopupMenuItem>& items, const std::string& caption)
    {
        return std::ranges::any_of(
            items, [&](const PopupMenuItem& item) { return item.Caption == caption; });
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it is there for as
    // long as any tab of the test.
    FakeClipboard clipboard;
};

TEST_F(TabPopupMenu, SelectedCellOffersCopyAndEditablePaste)
{
    TTab& tab = tableTab();
    tab.currentSheet()->Selection.SelectItem(tab.VisibleAreas, 1, 1);
    pointAtCell(tab, 1, 1);
    const std::vector<PopupMenuItem> plain = tab.BuildPopupMenu();
    EXPECT_EQ(plain[0], (PopupMenuItem{"Copy", TAB_CMD_COPY, false}));
    EXPECT_EQ(plain[1], (PopupMenuItem{"Copy the entire table", TAB_CMD_COPY_TABLE, false}));
    EXPECT_FALSE(offers(plain, "Paste"));

    clipboard.setText("1");
    EXPECT_TRUE(offers(tab.BuildPopupMenu(), "Paste"));
    // Pasting into cells needs editable values. The table paste below is still offered, because
    // the two other axes remain editable.
    tab.currentSheet()->AxisZ.Editable = 0;
    EXPECT_FALSE(offers(tab.BuildPopupMenu(), "Paste"));
    clipboard.setContent("1", {{SHEET_CLIPBOARD_MIME, "Label:\t"}});
    EXPECT_TRUE(offers(tab.BuildPopupMenu(), "Paste table"));
}

TEST_F(TabPopupMenu, WholeColumnsOfCellsOfferTheirDeleteWithACount)
{
    TTab& tab = tableTab();
    TSel& selection = tab.currentSheet()->Selection;
    selection.SelectItem(tab.VisibleAreas, 1, 0);
    // Columns 1 to 3 over all four rows: three whole columns, but no whole row, as the sheet has
    // five columns.
    selection.SelectRangeTo(tab.VisibleAreas, 3, 3);
    pointAtCell(tab, 2, 1);
    std::vector<PopupMenuItem> items = tab.BuildPopupMenu();
    EXPECT_TRUE(offers(items, "Delete columns (3)"));
    EXPECT_TRUE(offers(items, "Insert column here"));
    EXPECT_FALSE(offers(items, "Delete row"));
    EXPECT_TRUE(offers(items, "Interpolate"));

    selection.SelectItem(tab.VisibleAreas, 0, 0);
    // Deleting everything would leave no table, so neither delete is offered once the selection
    // covers both directions.
    selection.SelectRangeTo(tab.VisibleAreas, 4, 3); // every column and every row
    items = tab.BuildPopupMenu();
    EXPECT_FALSE(offers(items, "Delete columns (5)"));
    EXPECT_FALSE(offers(items, "Delete rows (4)"));
}

TEST_F(TabPopupMenu, SheetTabOffersOnlyTheTableCopyAndPaste)
{
    TTab& tab = makeTab(700, 300, 0x11);
    addAdvanceSheet(tab, "a", 5, 4);
    addAdvanceSheet(tab, "b", 5, 4);
    tab.SelectSheet(0);
    tab.Redraw();
    tab.currentSheet()->Selection.SelectItem(tab.VisibleAreas, 1, 1);
    clipboard.setContent("1", {{SHEET_CLIPBOARD_MIME, "Label:\t"}});
    // 10 pixels past the end of the first tab.
    tab.SetMousePos(tab.Sheets[0].TabWidth + 10, 10); // on the second tab
    // Tabs are counted from 1 here, while SelectSheet counts from 0.
    ASSERT_EQ(tab.HotSheetTab, 2);
    tab.SelectSheet(1);
    std::vector<std::string> shown = captions(tab.BuildPopupMenu());
    // Options 0x11 allow the table alone, so the list has no items for changing the view.
    const std::vector<std::string> expected{"Copy the entire table", "Paste table", "Use only RPM",
                                            "Use only TP", "Use RPM and TP"};
    EXPECT_EQ(shown, expected);

    // The table paste goes only when none of the three axes can be edited; copying needs no such
    // right.
    tab.Sheets[1].AxisX.Editable = tab.Sheets[1].AxisY.Editable = tab.Sheets[1].AxisZ.Editable = 0;
    shown = captions(tab.BuildPopupMenu());
    EXPECT_EQ(shown.front(), "Copy the entire table");
    EXPECT_EQ(std::ranges::find(shown, "Paste table"), shown.end());
}

TEST_F(TabPopupMenu, InsertRowHereTakesTheNearestBoundary)
{
    TTab& tab = tableTab();
    // Leaves room to grow beyond the four rows, so that an insert is possible.
    tab.currentSheet()->AxisY.MaxItems = 10;
    tab.currentSheet()->Selection.SelectItem(tab.VisibleAreas, -1, 1);
    // 3 pixels below the boundary between rows 1 and 2.
    const int boundary =
        static_cast<int>(tab.tableGeometry().CellTop + 2 * tab.tableGeometry().CellHeight);
    // The pointer is over the header of row 2 while row 1 is selected. The new row goes to the
    // boundary near the pointer, between the two.
    tab.SetMousePos(tab.tableGeometry().TableLeft + 5, boundary + 3);
    const std::vector<PopupMenuItem> items = tab.BuildPopupMenu();
    ASSERT_TRUE(offers(items, "Insert row here"));
    const std::int32_t below = tab.currentSheet()->Cell(0, 2);
    tab.PopupMenuClick(POPUP_INSERT_ROW);
    EXPECT_EQ(tab.currentSheet()->AxisY.ItemCount, 5);
    // The old row 2, with 10 + 0 + 2 = 12 in its first cell, has moved down to row 3.
    EXPECT_EQ(tab.currentSheet()->Cell(0, 3), below);
}

TEST_F(TabPopupMenu, ViewAndAxisItemsFollowOptionsAndPolicies)
{
    TTab& tab = tableTab(0x31); // table and 2D
    tab.SetMousePos(2, 2);
    std::vector<std::string> shown = captions(tab.BuildPopupMenu());
    EXPECT_NE(std::ranges::find(shown, "View as table"), shown.end());
    EXPECT_NE(std::ranges::find(shown, "View as graph 2D"), shown.end());
    EXPECT_EQ(std::ranges::find(shown, "View as graph 3D"), shown.end());
    EXPECT_NE(std::ranges::find(shown, "Use RPM and TP"), shown.end());

    // No rebuild is needed after this: the menu reads the policy each time it is put together, and
    // the same goes for the language below.
    tab.currentSheet()->AxisY.CollapsePolicy = CAxe::COLLAPSE_ALWAYS;
    shown = captions(tab.BuildPopupMenu());
    EXPECT_EQ(std::ranges::find(shown, "Use RPM and TP"), shown.end());

    SetLanguageIndex(LANGUAGE_GERMAN);
    shown = captions(tab.BuildPopupMenu());
    EXPECT_NE(std::ranges::find(shown, "Als Tabelle anzeigen"), shown.end());
}

// The on/off grid shows only with its table, which carries the break points
// its lines hang from: a right press in the grid offers no other view.
TEST_F(TabPopupMenu, TheOnOffGridOffersNoViewItCannotShow)
{
    TTab& tab = makeTab(600, 320, TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_CELL_GRID);
    addAdvanceSheet(tab, "g", 3, 2, 0);
    tab.SelectSheet(0);
    tab.Redraw();
    const TTabGraph& g = tab.graph();
    const QStringList offered =
        PopupMenuTexts(tab, {g.PlotLeft + g.PlotWidth / 2, g.PlotBottom - 5});
    EXPECT_TRUE(offered.contains("Copy graph")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.filter("View as").isEmpty()) << offered.join(", ").toStdString();

    // Asking for the graph alone gives the table with its grid, which is why the menu has no view
    // to offer.
    tab.SetViewMode(TAB_VIEW_2D);
    EXPECT_EQ(tab.view(), TAB_VIEW_TABLE | TAB_VIEW_GRID);
}

TEST_F(TabPopupMenu, RightPressShowsTheMenuAndItsItemsRunTheirCommands)
{
    TTab& tab = tableTab();
    TSel& selection = tab.currentSheet()->Selection;
    selection.SelectItem(tab.VisibleAreas, 1, 1);
    selection.SelectRangeTo(tab.VisibleAreas, 3, 3);
    const HitRect& rect = tab.VisibleAreas.CellRect[GridIndex(2, 2)];
    const QPoint at((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    // Built by hand, as the fixture's send() knows the left button only.
    QMouseEvent press(QEvent::MouseButtonPress, at, tab.mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&tab, &press);
    // The menu is a child of the tab, so it can be found there while it is open.
    QMenu* menu = tab.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QAction* interpolate = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Interpolate") {
            interpolate = action;
        }
    }
    ASSERT_NE(interpolate, nullptr);
    // Spoils the middle of the selected 3 x 3 block. The corners still hold 12, 14, 14 and 16, so
    // interpolating gives the old 10 + 2 + 2 = 14 back.
    tab.currentSheet()->Cell(2, 2) = 40;
    interpolate->trigger();
    EXPECT_EQ(tab.currentSheet()->Cell(2, 2), 14);
    // The command also drops the selection.
    EXPECT_EQ(selection.Count, 0);
}

TEST_F(TabPopupMenu, DisabledSheetOffersOnlyItsEnableItem)
{
    TTab& tab = makeTab(700, 300, 0x71);
    // The name carries one caption for each language, and the menu item takes the current one:
    // "Advance" in English, "Předstih" in Czech.
    addAdvanceSheet(tab, "###Advance##Zündung##Předstih", 5, 4, SHEET_CHECKBOX);
    tab.SelectSheet(0);
    tab.Redraw();
    // A selected cell would normally bring copy items; on a disabled sheet it must not.
    tab.currentSheet()->Selection.SelectItem(tab.VisibleAreas, 1, 1);
    tab.currentSheet()->Enabled = 0;
    const std::vector<PopupMenuItem> items = tab.BuildPopupMenu();
    ASSERT_EQ(captions(items), std::vector<std::string>{"Enable Advance"});
    tab.PopupMenuClick(items[0].Command);
    EXPECT_EQ(tab.currentSheet()->Enabled, 1);
    SetLanguageIndex(LANGUAGE_CZECH);
    // The same first item now offers the opposite, disabling the sheet.
    EXPECT_EQ(tab.BuildPopupMenu()[0].Caption, "Zakázat Předstih");
}
