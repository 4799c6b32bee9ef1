/*
 * Checks where the control puts its parts: the views it shows, the button bar, the table cells,
 * the scroll bars, the hit areas and the step glyphs. Most tests build a tab with a given size and
 * option bits, add sheets, select one so that the layout runs, and compare rectangles and button
 * states with the table geometry. State changed directly on a sheet after that needs a fresh
 * BuildButtonBar, Tick or command before the buttons show it. Expected positions are worked out
 * from the geometry where possible, so that few pixel values are fixed here.
 */
#include "tab_fixture.h"

#include <QVBoxLayout>
#include <array>
#include <cmath>

class TabLayout : public TabTest {};

// Needs no widget and so no fixture: AllowedView works on the bits alone. In the options 0x10
// allows the table, 0x20 the 2D graph and 0x40 the 3D graph.
TEST(AllowedView, FallsThroughToAnAllowedView)
{
    struct Case {
        std::uint32_t options, requested, shown;
    };
    // The order of the fall matters when two views are left: 2D with 0x50 goes to 3D although the
    // table is allowed too, and 3D with 0x30 goes to the table although 2D is. With no view bit
    // set the result is 0.
    for (const Case& c :
         {Case{0x30, TAB_VIEW_3D, TAB_VIEW_TABLE}, // 3D to grid to table
          Case{0x30, TAB_VIEW_2D, TAB_VIEW_2D}, Case{0x20, TAB_VIEW_TABLE, TAB_VIEW_2D},
          Case{0x20, TAB_VIEW_3D, TAB_VIEW_2D}, Case{0x40, TAB_VIEW_TABLE, TAB_VIEW_3D},
          Case{0x50, TAB_VIEW_2D, TAB_VIEW_3D}, Case{0x00, TAB_VIEW_TABLE, 0},
          Case{0x2030, TAB_VIEW_2D, TAB_VIEW_TABLE}}) { // the on/off grid keeps its table
        EXPECT_EQ(AllowedView(c.requested, c.options), c.shown)
            << "options " << c.options << " asking for " << c.requested;
    }
}

TEST_F(TabLayout, ConstructionSizesFollowTheScreenDensity)
{
    struct Case {
        int ppi;
        std::uint32_t options;
        int strip, rowHeader;
    };
    // The sizes at 96 pixels per inch are scaled and cut to whole pixels: at 120, 15 becomes 18.75
    // and so 18, 65 becomes 81.25 and so 81, 45 becomes 56.25 and so 56.
    for (const Case& c : {Case{96, 0x71, 15, 65}, Case{96, 0x2030, 15, 45}, Case{120, 0x71, 18, 81},
                          Case{120, 0x2030, 18, 56}}) {
        // A width and height of 0 ask for the default size, 500 x 200, which does not grow with
        // the density.
        TTab& tab = makeTab(0, 0, c.options, c.ppi);
        EXPECT_EQ(tab.StripWidth, c.strip) << c.ppi;
        EXPECT_EQ(tab.tableGeometry().RowHeaderWidth, c.rowHeader) << c.ppi;
        EXPECT_EQ(tab.size(), QSize(500, 200));
        EXPECT_EQ(tab.OffscreenImage().size(), QSize(500, 200));
    }
}

TEST_F(TabLayout, RequestedViewFallsThroughAndSetsTheViewButtons)
{
    TTab& tab = makeTab(700, 300, 0x31);
    addAdvanceSheet(tab, "a");
    tab.SelectSheet(0);
    tab.SetViewMode(TAB_VIEW_3D);
    // The request itself is replaced by the allowed view, so the 3D wish is not kept for later.
    EXPECT_EQ(tab.RequestedView, TAB_VIEW_TABLE);
    tab.SetViewMode(TAB_VIEW_2D);
    EXPECT_EQ(tab.view(), TAB_VIEW_2D);
    EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_2D].Down, 1);
    EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_TABLE].Down, 0);
    EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_3D].State, 0u); // not allowed
    EXPECT_NE(tab.Buttons[TAB_CMD_VIEW_TABLE].State, 0u);

    TTab& graphOnly = makeTab(700, 300, 0x21);
    addAdvanceSheet(graphOnly, "a");
    graphOnly.SelectSheet(0);
    EXPECT_EQ(graphOnly.view(), TAB_VIEW_2D);
    for (int button : {TAB_CMD_VIEW_TABLE, TAB_CMD_VIEW_2D, TAB_CMD_VIEW_3D}) {
        EXPECT_EQ(graphOnly.Buttons[button].State, 0u); // one view: no view buttons
    }
}

TEST_F(TabLayout, A2DGraphJoinsTheTableWhereItsRowsLeaveRoom)
{
    // Cells are sized for MaxVisibleRows; a sheet with fewer rows leaves
    // the height below it, and a graph takes it when each row would get
    // more than 100 x 2/3 pixels.
    struct Case {
        int height;
        bool graphBelow;
    };
    for (const Case& c : {Case{200, false}, Case{600, true}}) {
        TTab& tab = makeTab(700, c.height, 0x71);
        addAdvanceSheet(tab, "two rows", 15, 2);
        tab.SelectSheet(0);
        // The graph starts 5 pixels below the last of the two rows.
        const int tableBottom =
            static_cast<int>(tab.tableGeometry().CellTop + tab.tableGeometry().CellHeight * 2 + 5);
        // Turns the height left over into the measure the rule uses. For two rows the limit of 100
        // is reached at 2 * 100 * 2/3, about 133 pixels.
        const double perRow = (c.height - tableBottom - tab.EdgeMarginBottom) / (2 * 2.0 / 3.0);
        // Makes sure that each height still lies on the intended side of the limit; otherwise the
        // checks below would test the wrong case.
        ASSERT_EQ(perRow > 100, c.graphBelow) << "fixture: height " << c.height;
        EXPECT_EQ(tab.view(), c.graphBelow ? TAB_VIEW_TABLE | TAB_VIEW_2D : TAB_VIEW_TABLE);
        EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_TABLE].Down, 1);
        // view() holds both bits, but the buttons show the requested view only, and that is still
        // the table.
        EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_2D].Down, 0);
        if (c.graphBelow) {
            EXPECT_EQ(tab.graph().MarginTop, tableBottom);
            EXPECT_EQ(tab.graph().MarginLeft, tab.EdgeMarginLeft);
        }
    }

    TTab& full = makeTab(700, 1400, 0x71); // a 15 x 10 table fills any height
    addAdvanceSheet(full, "full");
    full.SelectSheet(0);
    EXPECT_EQ(full.view(), TAB_VIEW_TABLE);
}

TEST_F(TabLayout, OneRowSheetsAndTinyControlsLayOutWithoutFault)
{
    for (QSize size : {QSize(1, 1), QSize(40, 30), QSize(500, 200)}) {
        TTab& tab = makeTab(size.width(), size.height(), 0x71);
        addAdvanceSheet(tab, "one row", 1, 1);
        // Both limits are set before SelectSheet, so the first layout of the sheet already has to
        // cope with a count of 0.
        tab.MaxVisibleColumns = 0; // as an owner might leave it
        tab.setMaxVisibleRows(0);
        tab.SelectSheet(0);
        tab.Tick();
        // A cell width divided by a count of 0 would be infinite; the size must stay finite and at
        // least one pixel.
        EXPECT_TRUE(std::isfinite(tab.tableGeometry().CellWidth));
        EXPECT_GE(tab.tableGeometry().CellWidth, 1.0f);
        EXPECT_GE(tab.tableGeometry().CellHeight, 1.0f);
        // A bar that is shown must have something to scroll, so its page has to be smaller than
        // its total.
        EXPECT_FALSE(tab.HScroll.Shown != 0 && tab.HScroll.Page >= tab.HScroll.Total);
    }
}

TEST_F(TabLayout, TabsWiderThanTheRoomPushTheBarBelowThem)
{
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "a");
    addAdvanceSheet(tab, "b");
    tab.SelectSheet(0);
    EXPECT_EQ(tab.Buttons[TAB_CMD_COPY_TABLE].Rect.Top, 5);
    EXPECT_EQ(tab.EdgeMarginTop, 36);
    for (int i = 0; i < 3; ++i) {
        addAdvanceSheet(tab, "a rather long name for a map sheet");
    }
    // No sheet is selected after the three were added, so the bar is rebuilt by hand to take in
    // their tabs.
    tab.BuildButtonBar();
    // The bar and the top margin move down by the same 20 pixels: 5 to 25 and 36 to 56.
    EXPECT_EQ(tab.Buttons[TAB_CMD_COPY_TABLE].Rect.Top, 25);
    EXPECT_EQ(tab.EdgeMarginTop, 56);
}

TEST_F(TabLayout, AxisButtonsFollowTheCollapsePolicies)
{
    TTab& tab = makeTab(900, 300, 0x71);
    addAdvanceSheet(tab, "a");
    tab.SelectSheet(0);
    EXPECT_EQ(tab.Buttons[TAB_CMD_ONLY_X].GlyphText, "Only RPM");
    EXPECT_EQ(tab.Buttons[TAB_CMD_BOTH_XY].GlyphText, "RPM and TP");
    EXPECT_EQ(tab.Buttons[TAB_CMD_BOTH_XY].Down, 1);

    // Using only X means collapsing Y, which leaves a single row in the table.
    tab.ExecuteCommand(TAB_CMD_ONLY_X);
    EXPECT_EQ(tab.currentSheet()->AxisY.Collapsed, 1);
    EXPECT_EQ(tab.Buttons[TAB_CMD_ONLY_X].Down, 1);
    EXPECT_EQ(tab.VisibleRows, 1);

    TTab& fixed = makeTab(900, 300, 0x71);
    const int sheet = addAdvanceSheet(fixed, "a");
    // Set before SelectSheet, so that the buttons are built with the policy in force.
    fixed.Sheets[sheet].AxisX.CollapsePolicy = CAxe::COLLAPSE_ALWAYS;
    fixed.SelectSheet(sheet);
    EXPECT_EQ(fixed.Buttons[TAB_CMD_BOTH_XY].State, 0u);
    fixed.ExecuteCommand(TAB_CMD_BOTH_XY); // refused by the policy
    EXPECT_EQ(fixed.currentSheet()->AxisX.Collapsed, 0);
    EXPECT_EQ(fixed.currentSheet()->AxisY.Collapsed, 0);
}

TEST_F(TabLayout, ColumnButtonsShowWhenTheCountCanChange)
{
    TTab& tab = makeTab(700, 300, 0x71);
    const int sheet = addAdvanceSheet(tab, "a", 6, 4);
    tab.Sheets[sheet].AxisX.MaxItems = 10;
    tab.Sheets[sheet].AxisX.MinItems = 6;
    tab.SelectSheet(sheet);
    EXPECT_EQ(tab.Buttons[TAB_CMD_ADD_COLUMN].State, 0x10u);
    // 0x80 is added to the 0x10 of a usable button: it stays in the bar but cannot be used,
    // whereas a state of 0 takes it off the bar.
    EXPECT_EQ(tab.Buttons[TAB_CMD_REMOVE_COLUMN].State, 0x90u); // at its minimum: inactive
    tab.Sheets[sheet].AxisX.Resizable = 0;
    tab.BuildButtonBar();
    EXPECT_EQ(tab.Buttons[TAB_CMD_ADD_COLUMN].State, 0u);
}

TEST_F(TabLayout, ScrollBarsAndHitAreasFollowTheScrollPosition)
{
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "wide", 20, 10);
    tab.SelectSheet(0);
    EXPECT_EQ(tab.HScroll.Shown, 1);
    EXPECT_EQ(tab.HScroll.Total, 20);
    EXPECT_EQ(tab.HScroll.Page, 15);
    EXPECT_EQ(tab.VScroll.Shown, 0);
    EXPECT_EQ(tab.HScroll.Rect.Left, tab.tableGeometry().CellLeft);
    EXPECT_EQ(tab.HScroll.Rect.Bottom - tab.HScroll.Rect.Top, 15);

    // The middle of the first cell drawn. The point stays the same through the scrolling below, so
    // the column found there shows how far the sheet has moved.
    const int x =
        tab.tableGeometry().CellLeft + static_cast<int>(tab.tableGeometry().CellWidth / 2);
    const int y =
        tab.tableGeometry().CellTop + static_cast<int>(tab.tableGeometry().CellHeight / 2);
    int column = 0, row = 0;
    tab.VisibleAreas.HitTest(x, y, column, row);
    EXPECT_EQ(column, 0);

    tab.ScrollBy(3, 0);
    EXPECT_EQ(tab.currentSheet()->AxisX.FirstVisible, 3);
    EXPECT_EQ(tab.HScroll.Position, 3);
    tab.VisibleAreas.HitTest(x, y, column, row);
    EXPECT_EQ(column, 3);
    // The two sets differ for cells out of view: AllAreas keeps a rectangle pushed up against the
    // left edge of the cells, VisibleAreas marks it as empty.
    EXPECT_EQ(tab.AllAreas.CellRect[GridIndex(2, 0)].Right,
              tab.tableGeometry().CellLeft); // scrolled out left
    EXPECT_EQ(tab.VisibleAreas.CellRect[GridIndex(0, 0)].Left, HitRect::EMPTY);

    tab.ScrollBy(100, 0); // held at the last page
    // With 20 columns and a page of 15, the first visible column can be 5 at most.
    EXPECT_EQ(tab.currentSheet()->AxisX.FirstVisible, 5);
}

TEST_F(TabLayout, ResizingLaysTheControlOutAgain)
{
    TTab& tab = makeTab(600, 300, 0x71);
    addAdvanceSheet(tab, "a");
    tab.SelectSheet(0);
    // Taken as values before the resize, since the new layout overwrites the geometry and the
    // button rectangles.
    const float narrowCell = tab.tableGeometry().CellWidth;
    const int narrowBar = tab.Buttons[TAB_CMD_VIEW_3D].Rect.Left;
    tab.show(); // a hidden widget gets its resize event only when shown
    tab.resize(900, 300);
    EXPECT_EQ(tab.OffscreenImage().size(), QSize(900, 300));
    EXPECT_GT(tab.tableGeometry().CellWidth, narrowCell);
    // The view buttons hang from the right edge, so they move by the full 300 pixels gained.
    EXPECT_EQ(tab.Buttons[TAB_CMD_VIEW_3D].Rect.Left, narrowBar + 300);
}

TEST_F(TabLayout, StepGlyphsSitInsideTheRightEdgeOfTheItem)
{
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "a", 20, 10);
    tab.SelectSheet(0);
    tab.ScrollBy(2, 0);
    // With two columns scrolled out, column 4 is the third one drawn, so its right edge is at
    // CellLeft + 3 * CellWidth. The plus glyph starts 10 pixels before that edge and is 15 wide.
    tab.PlaceStepGlyphs(4, 3);
    EXPECT_TRUE(tab.hoverValid());
    const int right =
        static_cast<int>(tab.tableGeometry().CellLeft + 3 * tab.tableGeometry().CellWidth - 10);
    EXPECT_EQ(tab.PlusGlyphRect.Left, right);
    EXPECT_EQ(tab.PlusGlyphRect.Right, right + 15);
    EXPECT_EQ(tab.MinusGlyphRect.Top, tab.PlusGlyphRect.Bottom + 1);
    EXPECT_EQ(tab.PlusGlyphRect.Top,
              static_cast<int>(tab.tableGeometry().CellTop + 3 * tab.tableGeometry().CellHeight));

    // Clears the hover left by the call above; without this the check after the next call could
    // not tell a refusal from the old state.
    tab.SetMousePos(1, 1); // off every item: nothing is hovered
    ASSERT_FALSE(tab.hoverValid());
    tab.PlaceStepGlyphs(0, 3); // scrolled out: nothing
    EXPECT_FALSE(tab.hoverValid());
    // Row -1 stands for the column headers. Here the pair fills the header row, plus at its top
    // and minus at its bottom.
    tab.PlaceStepGlyphs(5, -1); // a column header spans the header row
    EXPECT_EQ(tab.PlusGlyphRect.Top, tab.tableGeometry().TableTop);
    EXPECT_EQ(tab.MinusGlyphRect.Bottom,
              tab.tableGeometry().TableTop + tab.tableGeometry().ColumnHeaderHeight);
}

TEST_F(TabLayout, ALayoutNeverSqueezesTheButtonBarOffTheControl)
{
    // The page is a local that owns the layout and the tab, so all of them are gone before
    // TearDown destroys the application.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // Built without makeTab, so the fixed-width measure is not set and text widths may vary with
    // the fonts; the checks below therefore compare edges and name no pixel values.
    auto* tab = new TTab(&page, 700, 300, 0x71, 96);
    layout->addWidget(tab);
    addAdvanceSheet(*tab, "a");
    tab->SelectSheet(0);
    // Far less than the 700 pixels the tab was made with.
    page.resize(300, 300);
    page.show();
    EXPECT_GE(tab->Buttons[TAB_CMD_COPY].Rect.Left, tab->EdgeMarginLeft);
    EXPECT_LE(tab->Buttons[TAB_CMD_VIEW_3D].Rect.Right, tab->width());
}

TEST_F(TabLayout, ACollapsedAxisHasNoScrollBar)
{
    TTab& tab = makeTab(300, 160, 0x130);
    addAdvanceSheet(tab, "sensor", 2, 2);
    tab.Sheets[0].AxisX.Collapsed = 1;
    // One visible column out of two would normally call for a scroll bar; collapsing X leaves one
    // column to show, so there is nothing to scroll.
    tab.MaxVisibleColumns = 1;
    tab.SelectSheet(0);
    EXPECT_EQ(tab.VisibleColumns, 1);
    EXPECT_EQ(tab.HScroll.Shown, 0);
}

// The buttons with captions hold them in every language, each group left to
// right without overlapping: the Czech "Seshora" gets a wider 3D preset
// button and the others move along; "RPM and TP" and "RPM und TP" widen their
// axis-use buttons beyond the least width, and the bar makes room for them
// before the view buttons.
TEST_F(TabLayout, CaptionedButtonsHoldTheirCaptionsInEveryLanguage)
{
    TTab& tab = makeTab(900, 300, 0x71);
    addAdvanceSheet(tab, "a");
    tab.SelectSheet(0);
    // The 3D preset buttons checked below belong to this view.
    tab.SetViewMode(TAB_VIEW_3D);
    struct Group {
        std::array<int, 3> buttons;
        int after;  // the button the group follows, or -1
        int before; // the button the group ends before, or -1
    };
    constexpr int WIDTH_PER_CHARACTER = FixedWidthTextMeasure::GLYPH_WIDTH;
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        SetLanguageIndex(language);
        tab.Tick(); // a new language rebuilds the buttons
        for (const Group& group :
             {Group{{TAB_CMD_VIEW_TOP, TAB_CMD_VIEW_ISO1, TAB_CMD_VIEW_ISO2}, -1, -1},
              Group{{TAB_CMD_ONLY_X, TAB_CMD_ONLY_Y, TAB_CMD_BOTH_XY},
                    TAB_CMD_DECREMENT,
                    TAB_CMD_VIEW_TABLE}}) {
            int previousRight = group.after < 0 ? 0 : tab.Buttons[group.after].Rect.Right;
            for (const int index : group.buttons) {
                const TTabButton& button = tab.Buttons[index];
                // Counts characters, not bytes: accented letters take more than one byte in UTF-8
                // and would make the caption seem too wide.
                const int caption =
                    static_cast<int>(Utf8Length(button.GlyphText)) * WIDTH_PER_CHARACTER;
                EXPECT_GE(button.Rect.Right - button.Rect.Left, caption + 8) // 4 px each side
                    << button.GlyphText << " in language " << language;
                // Strictly greater, so neighbours may not even share an edge. previousRight starts
                // at the button before the group, or at 0 where none is named.
                EXPECT_GT(button.Rect.Left, previousRight) << button.GlyphText;
                previousRight = button.Rect.Right;
            }
            if (group.before >= 0) {
                EXPECT_LT(previousRight, tab.Buttons[group.before].Rect.Left)
                    << "language " << language;
            }
        }
    }
}
