/*
 * Drives the in-place cell editor of a table tab: typing opens it, Enter stores the text as a
 * rounded and limited integer, and Escape drops it. Most tests call KeyPressTable or the edit
 * methods directly; the later ones send Qt key and mouse events to cover the whole path and the
 * painted result. The tests share the fixture's tab, whose cell (2, 3) is selected before each
 * test, and a notice counter that shows whether an edit was reported.
 */
#include "mapedit/tab_keys.h"
#include "tab_fixture.h"

#include <QKeyEvent>
#include <QTest>

class TabCellEditor : public AdvanceTabTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because select needs a tab with a current sheet.
        AdvanceTabTest::SetUp();
        select(2, 3);
    }

    void select(int column, int row)
    {
        tab->currentSheet()->Selection.SelectItem(tab->VisibleAreas, column, row);
    }

    void type(std::string_view keys)
    {
        // Goes straight to the table's key handler, one character at a time, without any Qt event.
        for (char key : keys) {
            tab->KeyPressTable(key);
        }
    }

    int cell(int column, int row) { return tab->currentSheet()->Cell(column, row); }

    // A column of -1 in the result means that the row header is selected, not a cell.
    std::pair<int, int> current()
    {
        int column = 0, row = 0;
        tab->GetCurrentCell(column, row);
        return {column, row};
    }
};

TEST_F(TabCellEditor, TypingOpensTheEditorAndEnterStoresInPlace)
{
    type("12.5");
    EXPECT_EQ(tab->EditorOpen, 1);
    EXPECT_EQ(tab->EditorText, "12.5");
    EXPECT_EQ(tab->KeyPressTable(KEY_ENTER), 1);
    EXPECT_EQ(tab->EditorOpen, 0);
    EXPECT_EQ(cell(2, 3), 13); // the half goes up
    EXPECT_EQ(notices->count, 1);
    EXPECT_EQ(current(), std::pair(2, 3));
}

TEST_F(TabCellEditor, EscapeDiscardsTheText)
{
    const int before = cell(2, 3);
    type("44");
    EXPECT_EQ(tab->KeyPressTable(KEY_ESCAPE), 1);
    EXPECT_EQ(tab->EditorOpen, 0);
    EXPECT_EQ(cell(2, 3), before);
    EXPECT_EQ(notices->count, 0);
    EXPECT_EQ(tab->KeyPressTable(KEY_ESCAPE), 1); // clears the selection
    EXPECT_EQ(tab->KeyPressTable(KEY_ESCAPE), 0); // nothing left to clear: not taken
}

TEST_F(TabCellEditor, TheSeventeenthCharacterIsDropped)
{
    type("1234567890123456");
    type("7");
    EXPECT_EQ(tab->EditorText, "1234567890123456");
}

TEST_F(TabCellEditor, ShiftEndSelectsToTheEndAndBackspaceDeletesIt)
{
    // The caret starts behind the 3; two steps left put it at 1, so Shift+End selects "23" and
    // Backspace leaves "1" with the caret at 1.
    type("123");
    tab->KeyPressTable(KEY_LEFT);
    tab->KeyPressTable(KEY_LEFT);
    tab->ShiftDown = 1;
    tab->KeyPressTable(KEY_END);
    tab->ShiftDown = 0;
    EXPECT_EQ(tab->EditorSelAnchor, 1);
    EXPECT_EQ(tab->EditorSelEnd, 3);
    tab->KeyPressTable(KEY_BACKSPACE);
    EXPECT_EQ(tab->EditorText, "1");
    EXPECT_EQ(tab->EditorCaret, 1);
}

TEST_F(TabCellEditor, TypedTextIsStoredByTheEditorsRules)
{
    // Raised well above the fixture's usual limit, or 1501 would be cut down and the rounding
    // could not be seen.
    tab->currentSheet()->AxisZ.RawMax = 5000;
    struct Case {
        const char* text;
        int stored;
    };
    // A blank groups digits and a comma works as the decimal mark: "1 500,5" is 1500.5 and becomes
    // 1501. Halves go away from zero, so -2.5 becomes -3. The last two texts stop at the sheet's
    // upper and lower limits.
    for (const Case& c : {Case{"1 500,5", 1501}, Case{"-2.5", -3}, Case{"7,4", 7},
                          // held at the limits before it becomes an integer
                          Case{"99999999999", 5000}, Case{"-99999999999", -10}}) {
        tab->StartCellEdit(2, 3, true);
        // Set directly instead of typed, so that only the reading done by CommitCellEdit is
        // tested.
        tab->EditorText = c.text;
        tab->CommitCellEdit();
        EXPECT_EQ(cell(2, 3), c.stored) << c.text;
    }
}

TEST_F(TabCellEditor, TextThatIsNotANumberClosesTheEditorAndKeepsTheValue)
{
    const int before = cell(2, 3);
    // The last text has both a comma and a point; it is refused as a whole, not read up to the
    // second mark.
    for (const char* text : {"abc", "", "1,234.5"}) {
        tab->StartCellEdit(2, 3, true);
        tab->EditorText = text;
        tab->CommitCellEdit();
        EXPECT_EQ(tab->EditorOpen, 0) << text;
        EXPECT_EQ(cell(2, 3), before) << text;
    }
    EXPECT_EQ(notices->count, 0);
}

TEST_F(TabCellEditor, ArrowsWrapOntoTheHeadersAndJumpToAbsoluteTargets)
{
    // Column 14 is the last one, so a step to the right wraps; Page Down below likewise ends on
    // the last row, 9.
    select(14, 3);
    tab->KeyPressTable(KEY_RIGHT);
    EXPECT_EQ(current(), std::pair(-1, 3)); // the row header of the same row
    tab->KeyPressTable(KEY_LEFT);
    EXPECT_EQ(current(), std::pair(14, 3));
    tab->KeyPressTable(KEY_HOME);
    EXPECT_EQ(current(), std::pair(0, 3));
    tab->KeyPressTable(KEY_PAGE_DOWN);
    EXPECT_EQ(current(), std::pair(0, 9));

    tab->currentSheet()->AxisX.Collapsed = 1; // left and right switch header and kept column
    tab->currentSheet()->AxisX.KeptIndex = 4;
    // From column 0 the step goes to the header, and from there to column 4, the one kept, instead
    // of the last column.
    tab->KeyPressTable(KEY_LEFT);
    EXPECT_EQ(current(), std::pair(-1, 9));
    tab->KeyPressTable(KEY_LEFT);
    EXPECT_EQ(current(), std::pair(4, 9));
}

TEST_F(TabCellEditor, WithoutASelectionOnlyAnAbsoluteMoveSelects)
{
    tab->currentSheet()->Selection.Clear();
    // The return value tells whether the cursor moved. A relative step has no start without a
    // selection, whereas 10003 and 10002 name the absolute targets 3 and 2.
    EXPECT_EQ(tab->MoveCursorByKey(1, 0, false), 0);
    EXPECT_EQ(tab->MoveCursorByKey(10003, 10002, false), 1);
    EXPECT_EQ(current(), std::pair(3, 2));
}

TEST_F(TabCellEditor, AutoscrollNeverCommitsAHalfTypedValue)
{
    TTab& wide = makeTab(700, 300, 0x71);
    addAdvanceSheet(wide, "wide", 40, 10);
    wide.SelectSheet(0);
    int autoscroll = 1;
    wide.AutoscrollSetting = &autoscroll;
    // The edited cell is (1, 1), while the live values set below point to a different place in the
    // table. UpdateLiveCell must leave the editor open and the cell at its starting value, 12.
    wide.currentSheet()->Selection.SelectItem(wide.VisibleAreas, 1, 1);
    wide.KeyPressTable('9');
    wide.setLiveRpm(20000);
    wide.LiveTp = 50;
    wide.UpdateLiveCell();
    EXPECT_EQ(wide.EditorOpen, 1);
    EXPECT_EQ(wide.EditorText, "9");
    EXPECT_EQ(wide.currentSheet()->Cell(1, 1), 12);
}

TEST_F(TabCellEditor, KeyEventsReachTheEditorAndTabSwitchesSheets)
{
    const auto press = [&](int key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // sendEvent delivers at once, so the accepted flag is final when it is read.
        QApplication::sendEvent(tab, &event);
        return event.isAccepted();
    };
    press(Qt::Key_1, "1");
    press(Qt::Key_2, "2");
    press(Qt::Key_Period, ".");
    press(Qt::Key_5, "5");
    EXPECT_EQ(tab->EditorText, "12.5");
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(cell(2, 3), 13);
    EXPECT_FALSE(press(Qt::Key_F5, "")); // left to the window's shortcuts

    // Tab needs a second sheet to switch to; from the last one it returns to index 0.
    addAdvanceSheet(*tab, "b");
    EXPECT_TRUE(press(Qt::Key_Tab, "\t"));
    EXPECT_EQ(tab->CurrentSheetIndex, 1);
    press(Qt::Key_Tab, "\t");
    EXPECT_EQ(tab->CurrentSheetIndex, 0); // wraps
}

// A text longer than its cell stays inside the cell: the neighbours keep
// their pixels (in their middle, clear of the step glyphs on the edge), and
// the caret at the text's end is in view.
TEST_F(TabCellEditor, ALongTextStaysInsideItsCell)
{
    tab->Redraw();
    const auto cellBox = [this](int column, int row) {
        const TTab::TableGeometry table = tab->tableGeometry();
        // The box covers the middle half of the cell's width, for column 2 from 2.25 to 2.75 cell
        // widths, and leaves out 4 pixels at the top and bottom.
        return QRect(static_cast<int>(table.CellLeft + (column + 0.25) * table.CellWidth),
                     static_cast<int>(table.CellTop + row * table.CellHeight) + 4,
                     static_cast<int>(table.CellWidth / 2), static_cast<int>(table.CellHeight) - 8);
    };
    // A copy of its own, so that the later Redraw cannot alter the picture the neighbours are
    // compared with.
    const QImage before = tab->OffscreenImage().copy();
    click(*tab, cellBox(2, 3).center());
    QTest::keyClicks(tab, "1234567890.12345");
    ASSERT_EQ(tab->EditorOpen, 1);
    ASSERT_EQ(tab->EditorText.size(), 16u);
    tab->Redraw();
    for (const int column : {1, 3}) {
        const QRect neighbour = cellBox(column, 3);
        EXPECT_EQ(tab->OffscreenImage().copy(neighbour), before.copy(neighbour)) << column;
    }
    const int left =
        static_cast<int>(tab->tableGeometry().CellLeft + 2 * tab->tableGeometry().CellWidth);
    EXPECT_GT(tab->CaretRect.X, left);
    EXPECT_LT(tab->CaretRect.X, static_cast<int>(left + tab->tableGeometry().CellWidth));
}

// The pointer on the edited cell puts the step glyphs inside its right
// edge: the end of the text, where the caret types, stays left of them.
TEST_F(TabCellEditor, TheStepGlyphsNeverCoverTheEndOfTheText)
{
    for (const char* typed : {"7", "-12.5", "1234567890.12345"}) {
        SCOPED_TRACE(typed);
        tab->Redraw();
        const TTab::TableGeometry table = tab->tableGeometry();
        const QPoint onCell(static_cast<int>(table.CellLeft + 2.5 * table.CellWidth),
                            static_cast<int>(table.CellTop + 3.5 * table.CellHeight));
        // The click selects the cell and also leaves the pointer on it, which is what brings up
        // the step glyphs.
        click(*tab, onCell);
        QTest::keyClicks(tab, typed);
        ASSERT_EQ(tab->EditorOpen, 1);
        ASSERT_TRUE(tab->hoverValid());
        const int glyphs = tab->PlusGlyphRect.Left;
        ASSERT_GT(glyphs, static_cast<int>(table.CellLeft + 2 * table.CellWidth)) << "on the cell";
        // The right ends of both the text and the caret are checked against the left edge of the
        // plus glyph.
        EXPECT_LT(tab->EditorTextRect.Left + tab->EditorTextRect.Width, glyphs);
        EXPECT_LT(tab->CaretRect.X + tab->CaretRect.Width, glyphs);
        EXPECT_GE(tab->EditorTextRect.Left + tab->EditorTextRect.Width,
                  static_cast<int>(table.CellLeft + 2 * table.CellWidth))
            << "the text's end shows in its cell";
        // Closes the editor without storing, so the next text starts from an unchanged cell.
        QTest::keyClick(tab, Qt::Key_Escape);
    }
}
