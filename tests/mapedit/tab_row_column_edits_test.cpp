/*
 * Checks how inserting, deleting and interpolating change a sheet's axes, cells and selection, and
 * when the change notice goes out. The fixture gives each test a tab with one sheet of three
 * columns and five rows. The tests write axis limits or selection state straight into that sheet,
 * go through the tab's edit calls, commands or button clicks, and read the same sheet back. A
 * notice counter tells edits reported at once from those held back until Tick has run, and fake
 * message boxes catch the refusal text.
 */
#include "support/fake_message_boxes.h"
#include "tab_fixture.h"

class TabRowColumnEdits : public TabTest {
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        tab = &makeTab(700, 300, 0x71);
        addAdvanceSheet(*tab, "a", 3, 5);
        tab->SelectSheet(0);
        tab->Redraw();
        // Created after the sheet is chosen and drawn, so that the counts compared in the tests
        // start from zero at the test's own edits.
        notices = std::make_unique<NoticeCounter>(*tab);
    }

    CSheet& sheet() { return *tab->currentSheet(); }

    FakeMessageBoxes boxes;
    TTab* tab = nullptr;
    std::unique_ptr<NoticeCounter> notices;
};

TEST_F(TabRowColumnEdits, InsertedColumnIsTheMeanOfItsNeighbours)
{
    // Gives the three columns room to grow; an insertion at the maximum is refused, as the next
    // test shows for rows.
    sheet().AxisX.MaxItems = 10;
    sheet().AxisX.Values[0] = 10;
    sheet().AxisX.Values[1] = 20;
    sheet().AxisX.Values[2] = 40;
    sheet().Cell(1, 0) = -3;
    sheet().Cell(2, 0) = 0;
    // Index 2 lies between the points 20 and 40, so the new point is (20 + 40) / 2 = 30 and the
    // old column 2 moves to index 3.
    tab->InsertRowOrColumn(TTab::EDIT_COLUMNS, 2);
    EXPECT_EQ(sheet().AxisX.ItemCount, 4);
    EXPECT_EQ(sheet().AxisX.Values[2], 30);
    EXPECT_EQ(sheet().AxisX.Values[3], 40);
    EXPECT_EQ(sheet().Cell(2, 0), -1); // (-3 + 0) / 2 toward zero
    EXPECT_EQ(sheet().Cell(3, 0), 0);
    EXPECT_EQ(sheet().Selection.Mode, SEL_CELLS);
    EXPECT_EQ(sheet().Selection.Count, 5); // the new column
    EXPECT_EQ(notices->count, 1);

    // Appending repeats the last column; its break point goes above the last one.
    tab->InsertRowOrColumn(TTab::EDIT_COLUMNS, 4);
    EXPECT_EQ(sheet().Cell(4, 2), sheet().Cell(3, 2));
    EXPECT_GT(sheet().AxisX.Values[4], 40);
}

TEST_F(TabRowColumnEdits, InsertAtTheMaximumCountSaysSo)
{
    // A copy, not a reference, so a refused insertion that still moved cell values would show up
    // in the comparison below.
    const std::vector<std::int32_t> before = sheet().AxisZ.Values;
    tab->InsertRowOrColumn(TTab::EDIT_ROWS, 2); // 5 of at most 5
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Row count is on maximum !\nDelete some first...");
    EXPECT_EQ(sheet().AxisY.ItemCount, 5);
    EXPECT_EQ(sheet().AxisZ.Values, before);
    EXPECT_EQ(notices->count, 0);
}

TEST_F(TabRowColumnEdits, DeletingSelectedRowsStopsAtTheMinimum)
{
    // Five rows with a minimum of four allow one deletion although two rows are selected: row 2
    // goes, and rows 3 and 4 move up by one.
    sheet().AxisY.MinItems = 4;
    TSel& selection = sheet().Selection;
    // Column -1 addresses the row header, so whole rows 2 and 3 are selected rather than single
    // cells.
    selection.SelectItem(tab->VisibleAreas, -1, 2);
    selection.SelectRangeTo(tab->VisibleAreas, -1, 3);
    const std::int32_t row3Value = sheet().Cell(0, 3);
    const std::int32_t row3Point = sheet().AxisY.Values[3];
    const std::int32_t row4Value = sheet().Cell(0, 4);
    const std::int32_t row4Point = sheet().AxisY.Values[4];
    tab->DeleteSelectedRowsOrColumns(TTab::EDIT_ROWS);
    EXPECT_EQ(sheet().AxisY.ItemCount, 4);
    EXPECT_EQ(sheet().Cell(0, 2), row3Value);
    EXPECT_EQ(sheet().AxisY.Values[2], row3Point);
    EXPECT_EQ(notices->count, 1);
    // Old row 3, now row 2, stays selected; the vacated row keeps its values
    // but no selection mark.
    EXPECT_EQ(selection.Mode, SEL_ROWS);
    EXPECT_EQ(selection.Count, 1);
    EXPECT_NE(selection.RowFlags[2], 0);
    EXPECT_EQ(selection.RowFlags[4], 0);
    EXPECT_EQ(sheet().AxisY.Values[4], row4Point);
    EXPECT_EQ(sheet().Cell(0, 4), row4Value);
}

TEST_F(TabRowColumnEdits, DeletingWholeColumnsOfCells)
{
    TSel& selection = sheet().Selection;
    // These are cells, not a column header; because the block spans all five rows, a deletion by
    // columns still takes column 1.
    selection.SelectItem(tab->VisibleAreas, 1, 0);
    selection.SelectRangeTo(tab->VisibleAreas, 1, 4); // all of column 1
    const std::int32_t movedValue = sheet().Cell(2, 3);
    tab->DeleteSelectedRowsOrColumns(TTab::EDIT_COLUMNS);
    EXPECT_EQ(sheet().AxisX.ItemCount, 2);
    EXPECT_EQ(sheet().Cell(1, 3), movedValue);
    EXPECT_EQ(sheet().Cell(2, 3), movedValue); // the vacated column keeps its values
    EXPECT_EQ(selection.Count, 0);

    // A collapsed or fixed axis is left alone.
    sheet().AxisX.Resizable = 0;
    // Resizable is 0, so even a direct request for column 0 changes nothing and the two columns
    // left by the deletion above remain.
    tab->DeleteRowsOrColumns(TTab::EDIT_COLUMNS, 0);
    EXPECT_EQ(sheet().AxisX.ItemCount, 2);
}

TEST_F(TabRowColumnEdits, SelectionInfo)
{
    TSel& selection = sheet().Selection;
    int n = -1, e = -1;
    EXPECT_EQ(tab->GetSelectionInfo(n, e), 0);
    // Two columns by two rows make n = 4. The result tells the kind of selection: 0 for none, 1
    // for cells, and 2 for the column header chosen at the end.
    selection.SelectItem(tab->VisibleAreas, 0, 0);
    selection.SelectRangeTo(tab->VisibleAreas, 1, 1);
    EXPECT_EQ(tab->GetSelectionInfo(n, e), 1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(e, 4);
    // Whether cells can be edited hangs on the value axis, so e drops to 0 while the selection
    // itself is untouched.
    sheet().AxisZ.Editable = 0;
    tab->GetSelectionInfo(n, e);
    EXPECT_EQ(e, 0);
    sheet().AxisY.Collapsed = 1; // only the kept row's cells count
    sheet().AxisY.KeptIndex = 1;
    tab->GetSelectionInfo(n, e);
    EXPECT_EQ(n, 2);
    // Row -1 addresses the column header, which counts as one item and not as the cells below it.
    selection.SelectItem(tab->VisibleAreas, 1, -1);
    EXPECT_EQ(tab->GetSelectionInfo(n, e), 2);
    EXPECT_EQ(n, 1);
}

TEST_F(TabRowColumnEdits, InterpolateRefillsOnlyARealRectangle)
{
    TSel& selection = sheet().Selection;
    selection.SelectItem(tab->VisibleAreas, 0, 0);
    selection.SelectRangeTo(tab->VisibleAreas, 2, 2);
    // A marker value inside the block: it survives as long as nothing interpolates over it.
    sheet().Cell(1, 1) = 50;
    // An L of three cells: not a rectangle, though the last one is remembered.
    selection.SelectItem(tab->VisibleAreas, 0, 0);
    selection.BandKind = SEL_CELLS;
    selection.CellFlags[GridIndex(1, 0)] = SEL_ITEM_BAND;
    selection.CellFlags[GridIndex(0, 1)] = SEL_ITEM_BAND;
    // The flags were written directly, past SelectItem, so the bounds and the count have to be
    // brought up to date before the command looks at them.
    selection.UpdateBounds(tab->VisibleAreas);
    selection.Analyse(tab->VisibleAreas);
    ASSERT_EQ(selection.Count, 3);
    // The three cells span a two by two box, so one cell is missing and the command must do
    // nothing; refilling the remembered three by three block would overwrite the 50.
    tab->ExecuteCommand(TAB_CMD_INTERPOLATE);
    EXPECT_EQ(sheet().Cell(1, 1), 50);
    EXPECT_EQ(notices->count, 0);

    selection.SelectItem(tab->VisibleAreas, 0, 0);
    selection.SelectRangeTo(tab->VisibleAreas, 2, 2);
    tab->ExecuteCommand(TAB_CMD_INTERPOLATE);
    // Cell (1, 1) is the middle of the block now selected, so the marker gives way to the
    // interpolated value.
    EXPECT_EQ(sheet().Cell(1, 1), 12);
    EXPECT_EQ(selection.Count, 0);
    EXPECT_EQ(notices->count, 1);
}

TEST_F(TabRowColumnEdits, ResizeButtonsAddAndRemoveTheLastColumn)
{
    sheet().AxisX.MaxItems = 4;
    sheet().Selection.SelectItem(tab->VisibleAreas, 0, 0);
    tab->ExecuteCommand(TAB_CMD_ADD_COLUMN);
    EXPECT_EQ(sheet().AxisX.ItemCount, 4);
    EXPECT_EQ(sheet().Selection.Count, 0);
    EXPECT_EQ(notices->count, 1);
    tab->ExecuteCommand(TAB_CMD_REMOVE_COLUMN);
    EXPECT_EQ(sheet().AxisX.ItemCount, 3);
    EXPECT_EQ(notices->count, 1); // committed a few ticks later
    // One tick beyond the delay lets the pending removal go out as the second notice; the addition
    // above was counted without any tick.
    for (int i = 0; i < COMMIT_DELAY_TICKS + 1; ++i) {
        tab->Tick();
    }
    EXPECT_EQ(notices->count, 2);
}

// The remove and add buttons give the last column back as it was: its rpm
// point returns, and its cells repeat the column before it.
TEST_F(TabRowColumnEdits, RemovingAndAddingTheLastColumnBringsBackItsBreakPoint)
{
    const auto centre = [this](int button) {
        // Buttons is indexed by command code. Clicking the middle of the box takes the mouse path,
        // where the test above calls ExecuteCommand directly.
        const PixelBox& box = tab->Buttons[button].Rect;
        return QPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    };
    const std::int32_t lastPoint = sheet().AxisX.Values[2];
    // The gap must exceed MinStep, or a new point set just MinStep above its neighbour could pass
    // for the old one.
    ASSERT_GT(lastPoint, sheet().AxisX.Values[1] + sheet().AxisX.MinStep);
    click(*tab, centre(TAB_CMD_REMOVE_COLUMN));
    ASSERT_EQ(sheet().AxisX.ItemCount, 2);
    click(*tab, centre(TAB_CMD_ADD_COLUMN));
    ASSERT_EQ(sheet().AxisX.ItemCount, 3);
    EXPECT_EQ(sheet().AxisX.Values[2], lastPoint);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(sheet().Cell(2, row), sheet().Cell(1, row)) << row;
    }
}
