#include "mapedit/sheet_clipboard_text.h"
#include "support/fake_clipboard.h"
#include "support/fake_message_boxes.h"
#include "tab_fixture.h"

#include <QTest>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One raw value expected after a paste, as stored in the sheet and not as displayed.
struct Item {
    int column, row; // row -1: an X break point
    int raw;
};

// A text grid's cells without its header row and column.
std::string cellsOf(const std::string& grid)
{
    std::istringstream lines(grid);
    std::string line, cells;
    // Reads the header row only to drop it.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // Cuts each line behind its first tab: "0\t5\t6" gives "5\t6". A line without a tab is
        // kept whole, because npos + 1 wraps to 0.
        cells += (cells.empty() ? "" : "\n") + line.substr(line.find('\t') + 1);
    }
    return cells;
}

} // namespace

class TabClipboard : public TabTest {
protected:
    TTab& sheetTab(int columns, int rows, std::string_view name = "a")
    {
        TTab& tab = makeTab(700, 300, 0x71);
        // The view need not end in a zero byte, so it is copied into a string, which lives until
        // the call returns.
        addAdvanceSheet(tab, std::string(name).c_str(), columns, rows);
        tab.SelectSheet(0);
        tab.Redraw();
        return tab;
    }

    static void zero(CSheet& sheet)
    {
        // Clears the whole fixed grid, including cells out of use, so comparing the full arrays
        // after a paste covers those too.
        std::fill(sheet.AxisZ.Values.begin(), sheet.AxisZ.Values.end(), 0);
    }

    FakeClipboard clipboard;
    FakeMessageBoxes boxes;
};

TEST_F(TabClipboard, WholeSheetTextsAndTheirPasteBack)
{
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_CZECH}) {
        SetLanguageIndex(language);
        TTab& tab = sheetTab(3, 2);
        CSheet& sheet = *tab.currentSheet();
        // With this scale raw 10 shows as 5 and raw 11 as 5.5, so the text has a decimal mark that
        // depends on the language.
        sheet.AxisZ.Scale = 0.5;
        tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
        const std::string point = language == LANGUAGE_CZECH ? "," : ".";
        // The first line starts with a tab because the corner above the row headers is empty.
        // Thousands are grouped by a blank in both languages.
        EXPECT_EQ(clipboard.text(), "\t500\t1 000\t1 500\n0\t5\t5" + point + "5\t6\n10\t5" + point +
                                        "5\t6\t6" + point + "5")
            << language;
        EXPECT_EQ(clipboard.data(SHEET_CLIPBOARD_MIME).toStdString(),
                  "Label:\ta\nLabelX:\tRPM\nLabelY:\tTP\nLabelData:\tADV\nSizeX:\t3\nSizeY:\t2\n"
                  "OnlyXY:\t\n" +
                      clipboard.text());

        // Both arrays are copied before the cells are cleared, to compare with after each paste.
        const std::vector<std::int32_t> before = sheet.AxisZ.Values;
        const std::vector<std::int32_t> breakPoints = sheet.AxisX.Values;
        zero(sheet);
        tab.ExecuteCommand(TAB_CMD_PASTE); // the sheet text wins over the grid
        EXPECT_EQ(sheet.AxisZ.Values, before) << language;
        EXPECT_EQ(sheet.AxisX.Values, breakPoints) << language;

        // The text grid's cells alone, pasted at the top-left cell.
        const std::string cells = cellsOf(clipboard.text());
        clipboard.setText(cells);
        zero(sheet);
        // A plain text has no position of its own; it fills the table from the selected item to
        // the right and down.
        sheet.Selection.SelectItem(tab.VisibleAreas, 0, 0);
        tab.ExecuteCommand(TAB_CMD_PASTE);
        EXPECT_EQ(sheet.AxisZ.Values, before) << language;
    }
}

TEST_F(TabClipboard, SelectionTexts)
{
    TTab& tab = sheetTab(4, 3);
    CSheet& sheet = *tab.currentSheet();
    TSel& selection = sheet.Selection;
    // Row -1 is the header row with the X break points, and column -1 is the header column with
    // the Y break points.
    selection.SelectItem(tab.VisibleAreas, 1, -1);
    selection.SelectRangeTo(tab.VisibleAreas, 2, -1);
    EXPECT_EQ(SelectionClipboardText(sheet, false), "1 000\t1 500");
    selection.SelectItem(tab.VisibleAreas, -1, 0);
    selection.SelectRangeTo(tab.VisibleAreas, -1, 1);
    EXPECT_EQ(SelectionClipboardText(sheet, false), "0\n10");
    selection.SelectItem(tab.VisibleAreas, 1, 1);
    selection.SelectRangeTo(tab.VisibleAreas, 2, 2);
    EXPECT_EQ(SelectionClipboardText(sheet, false), "12\t13\n13\t14");

    // A column selection pasted back into the header row: "1 000" is one number.
    selection.SelectItem(tab.VisibleAreas, 1, -1);
    selection.SelectRangeTo(tab.VisibleAreas, 2, -1);
    tab.ExecuteCommand(TAB_CMD_COPY);
    // Raw 11 and 16 stand for 1 100 and 1 600, so the paste has to bring back 10 and 15. Were the
    // blank in "1 000" a separator, other numbers would land here.
    sheet.AxisX.Values[1] = 11;
    sheet.AxisX.Values[2] = 16;
    tab.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(sheet.AxisX.Values[1], 10);
    EXPECT_EQ(sheet.AxisX.Values[2], 15);
}

TEST_F(TabClipboard, CollapsedAxisLeavesItsHeaderOut)
{
    TTab& tab = sheetTab(3, 2);
    tab.ExecuteCommand(TAB_CMD_ONLY_X); // Y collapsed to its first row
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    EXPECT_EQ(clipboard.text(), "500\t1 000\t1 500\n10\t11\t12");
    // OnlyXY names the axis that is collapsed, not the one that stays open.
    EXPECT_NE(clipboard.data(SHEET_CLIPBOARD_MIME).toStdString().find("OnlyXY:\tY\n"),
              std::string::npos);
    // This also opens Y again: both rows are back, with only the first column's cells 10 and 11.
    tab.ExecuteCommand(TAB_CMD_ONLY_Y);
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    EXPECT_EQ(clipboard.text(), "0\t10\n10\t11");

    // Pasting a sheet text that asks for Y collapsed into a sheet with both open.
    TTab& other = sheetTab(3, 2);
    // Cleared so that the 11 expected below can only come from the paste. The text has just one of
    // its two rows, since Y is collapsed in it, yet it still has a header column.
    other.currentSheet()->Cell(1, 0) = 0;
    clipboard.setContent("x", {{SHEET_CLIPBOARD_MIME,
                                "Label:\ta\nLabelX:\tRPM\nLabelY:\tTP\nLabelData:\tADV\nSizeX:\t3\n"
                                "SizeY:\t2\nOnlyXY:\tY\n\t500\t1 000\t1 500\n0\t10\t11\t12"}});
    other.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(other.currentSheet()->AxisY.Collapsed, 1);
    EXPECT_EQ(other.currentSheet()->Cell(1, 0), 11);
}

TEST_F(TabClipboard, TextPaste)
{
    struct Case {
        const char* text;
        int column, row; // the selected item
        std::vector<Item> expected;
    };
    // A comma separates items inside braces but is a decimal mark in "2,5". Leading blanks make no
    // empty item, so "  7" leaves the second cell at 11. With RawMax 60 the thousandths rule
    // starts above 300: 400 becomes 0.4 and is stored as 0, and 45000 becomes 45. "5 100" in the
    // header row is 5100, raw 51.
    const std::vector<Case> cases{
        {"1 2 3", 0, 0, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}}},
        {"  7", 0, 0, {{0, 0, 7}, {1, 0, 11}}},
        {"{{1,2},{3,4}}", 0, 0, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}}},
        {"1\t2\n3\t4", 1, 1, {{1, 1, 1}, {2, 1, 2}, {1, 2, 3}, {2, 2, 4}}},
        {"-2.5", 0, 0, {{0, 0, -3}}},
        {"2,5", 0, 0, {{0, 0, 3}}},
        {"400", 0, 0, {{0, 0, 0}}},              // above 5 x RawMax: thousandths
        {"45000", 0, 0, {{0, 0, 45}}},           // likewise
        {"x\t9", 0, 0, {{0, 0, 10}, {1, 0, 9}}}, // no number: the cell keeps its value
        {"5 100", 3, -1, {{3, -1, 51}}},         // a digit group
        {"99999999999999", 0, 0, {{0, 0, 60}}},  // held within int32, then the axis
    };
    for (const Case& c : cases) {
        // Every case gets a new tab, so no value pasted by an earlier case can satisfy a later
        // one.
        TTab& tab = sheetTab(4, 3);
        CSheet& sheet = *tab.currentSheet();
        sheet.Selection.SelectItem(tab.VisibleAreas, c.column, c.row);
        clipboard.setText(c.text);
        tab.ExecuteCommand(TAB_CMD_PASTE);
        for (const Item& item : c.expected) {
            const int value = item.row == -1 ? sheet.AxisX.Values[item.column]
                                             : sheet.Cell(item.column, item.row);
            EXPECT_EQ(value, item.raw) << c.text << " at " << item.column << ", " << item.row;
        }
    }
}

TEST_F(TabClipboard, TextPasteIntoTheCellEditor)
{
    TTab& tab = sheetTab(4, 3);
    tab.StartCellEdit(0, 0, false); // "10"
    // The caret stands between the 1 and the 0. The comma turns into a point, the letters are left
    // out and the text ends at the tab, so "2.5 " goes in and the caret moves from 1 to 5.
    tab.EditorCaret = 1;
    clipboard.setText("2,5 kV\t7");
    tab.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(tab.EditorText, "12.5 0");
    EXPECT_EQ(tab.EditorCaret, 5);
    tab.EditorSelAnchor = 1;
    tab.EditorSelEnd = 4;
    tab.ExecuteCommand(TAB_CMD_COPY); // the selected characters as they are
    EXPECT_EQ(clipboard.text(), "2.5");
    clipboard.setText("123456789012345678");
    // Without the selected "2.5" the text is "1 0"; the new digits go in behind the 1, hence the
    // start "112", until the limit is reached.
    tab.ExecuteCommand(TAB_CMD_PASTE); // replaces the selection, up to the limit
    EXPECT_EQ(tab.EditorText.size(), std::size_t{TTab::EDITOR_TEXT_LIMIT});
    EXPECT_EQ(tab.EditorText.substr(0, 3), "112");
}

TEST_F(TabClipboard, SheetPasteOfOtherDimensions)
{
    const std::string sizeX16 =
        "Label:\tb\nLabelX:\tRPM\nLabelY:\tTP\nLabelData:\tADV\nSizeX:\t16\n"
        "SizeY:\t10\nOnlyXY:\t\n\t1\n1\t1";
    TTab& fixed = sheetTab(15, 10);
    CSheet& sheet = *fixed.currentSheet();
    // A fixed X axis cannot take the 16 columns of the text, so the paste is refused with one
    // message and changes nothing.
    sheet.AxisX.Resizable = 0;
    const std::vector<std::int32_t> before = sheet.AxisZ.Values;
    clipboard.setContent("x", {{SHEET_CLIPBOARD_MIME, QByteArray::fromStdString(sizeX16)}});
    fixed.ExecuteCommand(TAB_CMD_PASTE);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.substr(0, 28), "Table dimensions are not eqa");
    EXPECT_EQ(sheet.AxisX.ItemCount, 15);
    EXPECT_EQ(sheet.AxisZ.Values, before);

    // No key matches: nothing, and no message.
    std::string foreign = sizeX16;
    for (const char* key : {"RPM", "TP", "ADV"}) {
        foreign.replace(foreign.find(key), 3, "zz");
    }
    clipboard.setContent("x", {{SHEET_CLIPBOARD_MIME, QByteArray::fromStdString(foreign)}});
    fixed.ExecuteCommand(TAB_CMD_PASTE);
    // Still the one message from the refused paste before.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(sheet.AxisZ.Values, before);

    // A resizable sheet takes the new size; a differing X key leaves X as it was.
    TTab& resizable = sheetTab(15, 10);
    CSheet& grown = *resizable.currentSheet();
    // Leaves room for the sixteenth column; the size in the copied text is then raised from 15 to
    // 16.
    grown.AxisX.MaxItems = 20;
    resizable.ExecuteCommand(TAB_CMD_COPY_TABLE);
    std::string text = clipboard.data(SHEET_CLIPBOARD_MIME).toStdString();
    text.replace(text.find("SizeX:\t15"), 9, "SizeX:\t16");
    clipboard.setContent("x", {{SHEET_CLIPBOARD_MIME, QByteArray::fromStdString(text)}});
    resizable.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(grown.AxisX.ItemCount, 16);
    // The X key no longer matches, so the changed break point 600 must not arrive and raw 5 stays.
    // The cells are still pasted: (0, 0) goes from 0 back to 10.
    text.replace(text.find("LabelX:\tRPM"), 11, "LabelX:\tIAP");
    text.replace(text.find("\t500\t"), 5, "\t600\t");
    grown.Cell(0, 0) = 0;
    clipboard.setContent("x", {{SHEET_CLIPBOARD_MIME, QByteArray::fromStdString(text)}});
    resizable.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(grown.AxisX.Values[0], 5);
    EXPECT_EQ(grown.Cell(0, 0), 10);
}

// Texts longer than any fixed buffer and long multi-language names come back whole.
TEST_F(TabClipboard, LargeSheetAndLongNameRoundTrip)
{
    const std::string name =
        "###" + std::string(90, 'A') + "##" + std::string(90, 'B') + "##" + std::string(60, 'C');
    TTab& tab = sheetTab(50, 30, name);
    CSheet& sheet = *tab.currentSheet();
    // The limits are widened because the cells run from -12345 to -12345 + 49 * 31 + 29 * 7 =
    // -10623, and a paste holds values within the limits.
    sheet.AxisZ.RawMin = -20000;
    sheet.AxisZ.RawMax = 20000;
    for (int c = 0; c < 50; ++c) {
        for (int r = 0; r < 30; ++r) {
            sheet.Cell(c, r) = -12345 + c * 31 + r * 7;
        }
    }
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    ASSERT_GT(clipboard.text().size(), 9000u);
    const std::vector<std::int32_t> before = sheet.AxisZ.Values;
    zero(sheet);
    tab.ExecuteCommand(TAB_CMD_PASTE);
    EXPECT_EQ(sheet.AxisZ.Values, before);
}

TEST_F(TabClipboard, CopyGraphTakesThePictureOfTheGraphArea)
{
    TTab& tab = sheetTab(4, 3);
    // The margins are set after the view mode, and the size of the copied picture is worked out
    // from them.
    tab.SetViewMode(TAB_VIEW_2D);
    tab.graph().MarginLeft = 10;
    tab.graph().MarginTop = 20;
    tab.graph().MarginRight = 30;
    tab.graph().MarginBottom = 40;
    tab.ExecuteCommand(TAB_CMD_COPY_GRAPH);
    // Both border pixels count, hence the + 1: 661 x 241 for a tab of 700 x 300.
    EXPECT_EQ(clipboard.image.size(), QSize(700 - 30 - 10 + 1, 300 - 40 - 20 + 1));
    EXPECT_NE(tab.controlColour(), clWhite);
}

// The sizes of a sheet text read as C's "%i" reads them: hexadecimal,
// a plus sign and octal as well.
TEST_F(TabClipboard, SheetSizesReadAsIntegersInEveryCForm)
{
    struct Case {
        const char* sizeX;
        int columns;
    };
    for (const Case c : {Case{"0x4", 4}, Case{"+2", 2}, Case{"010", 8}}) {
        TTab& tab = sheetTab(3, 2);
        // Room for the largest case, "010", which is octal and gives 8 columns.
        tab.currentSheet()->AxisX.MaxItems = 10;
        clipboard.setContent(
            "x", {{SHEET_CLIPBOARD_MIME,
                   QByteArray("Label:\ta\nLabelX:\tRPM\nLabelY:\tTP\nLabelData:\tADV\nSizeX:\t") +
                       c.sizeX + "\nSizeY:\t2\nOnlyXY:\t\n\t1\n0\t1"}});
        // Pastes by Ctrl+V, so the key handling is covered along with the command.
        QTest::keyClick(&tab, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tab.currentSheet()->AxisX.ItemCount, c.columns) << c.sizeX;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The on/off grid has one more row and one more cell in every row than its
// break points; a collapsed axis leaves out its header, not the extra cells.
TEST_F(TabClipboard, CollapsedCellGridKeepsItsExtraRowOrCell)
{
    TTab& tab = makeTab(700, 300, 0x2030);
    addAdvanceSheet(tab, "a", 3, 2);
    tab.SelectSheet(0);
    tab.Redraw();
    CSheet& sheet = *tab.currentSheet();
    // Three by two break points have four by three cells here. The value c + 4 * r differs for
    // every cell, so a number in the text tells its place: 8 is column 0, row 2.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            sheet.Cell(c, r) = c + 4 * r;
        }
    }
    tab.ExecuteCommand(TAB_CMD_ONLY_X); // load collapsed: the first row
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    // Four cells stand below three headers, since the extra cell has no break point.
    EXPECT_EQ(clipboard.text(), "500\t1 000\t1 500\n0\t1\t2\t3");
    tab.ExecuteCommand(TAB_CMD_ONLY_Y); // rpm collapsed: the first column
    tab.ExecuteCommand(TAB_CMD_COPY_TABLE);
    // The extra row has no break point either, so its line starts with an empty header.
    EXPECT_EQ(clipboard.text(), "0\t0\n10\t4\n\t8");
}
