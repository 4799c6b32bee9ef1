/*
 * Sends mouse events to a tab and checks what the table makes of them: filling, block copying,
 * selecting, stepping, editing and scrolling. Points are worked out from the table geometry, so
 * the tests follow the layout instead of fixed pixels. A move without a button comes before many
 * presses, because hovering sets the hot flags and places the step glyphs that the press then acts
 * on. DragMode shows which drag has begun: 1 for a fill, 2 for a block copy, 0 for none.
 */
#include "tab_fixture.h"

#include <cmath>

class TabTableMouse : public TabTest {
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        tab = &makeTab(900, 420, 0x71);
        addAdvanceSheet(*tab, "a");
        tab->SelectSheet(0);
        tab->Redraw();
    }

    QPoint cellPoint(int column, int row) const
    {
        // The geometry is read anew for each point, since cell sizes are fractional and belong to
        // the current layout; the result is cut to whole pixels.
        const TTab::TableGeometry table = tab->tableGeometry();
        return {static_cast<int>(table.CellLeft + (column + 0.5) * table.CellWidth),
                static_cast<int>(table.CellTop + (row + 0.5) * table.CellHeight)};
    }

    // The bottom-right corner of a cell, where a selection's fill handle sits.
    QPoint cellCorner(int column, int row) const
    {
        const TTab::TableGeometry table = tab->tableGeometry();
        return {static_cast<int>(table.CellLeft + (column + 1) * table.CellWidth),
                static_cast<int>(table.CellTop + (row + 1) * table.CellHeight)};
    }

    TSel& selection() { return tab->currentSheet()->Selection; }
    int cell(int column, int row) { return tab->currentSheet()->Cell(column, row); }

    TTab* tab = nullptr;
};

TEST_F(TabTableMouse, FillHandleExtendsABlockByItsEdgeSlope)
{
    // The two values set the edge slope: 14 - 10 = 4 per column, which gives 18, 22 and 26 in the
    // next three.
    tab->currentSheet()->Cell(1, 2) = 10;
    tab->currentSheet()->Cell(2, 2) = 14;
    selection().SelectItem(tab->VisibleAreas, 1, 2);
    selection().SelectRangeTo(tab->VisibleAreas, 2, 2);
    const QPoint handle = cellCorner(2, 2);
    // The hover has to come first: it marks the handle as hot, and the press starts a fill on that
    // ground.
    send(*tab, QEvent::MouseMove, handle, Qt::NoButton);
    ASSERT_EQ(tab->FillHandleHot, 1);
    press(*tab, handle);
    EXPECT_EQ(tab->DragMode, 1);
    // Three cell widths past the handle cover columns 3 to 5; the two extra pixels make up for the
    // fraction lost in the cast.
    const QPoint further(handle.x() + static_cast<int>(3 * tab->tableGeometry().CellWidth) + 2,
                         handle.y());
    send(*tab, QEvent::MouseMove, further, Qt::LeftButton);
    release(*tab, further);
    EXPECT_EQ(tab->DragMode, 0);
    EXPECT_EQ(cell(3, 2), 18);
    EXPECT_EQ(cell(4, 2), 22);
    EXPECT_EQ(cell(5, 2), 26);
    EXPECT_EQ(cell(1, 2), 10); // the source keeps its values
    EXPECT_EQ(selection().MaxColumn, 5);
}

// Coming from inside a block, the pointer has put the step glyphs on the
// block's bottom-right cell; where the minus glyph overlaps the fill
// handle, a press still starts the fill.
TEST_F(TabTableMouse, TheFillHandleWinsOverTheMinusGlyphOfTheCornerCell)
{
    for (const QPoint offset : {QPoint(-2, -2), QPoint(-4, -1), QPoint(0, 0)}) {
        SCOPED_TRACE(testing::Message() << "handle + (" << offset.x() << ", " << offset.y() << ")");
        // Each round starts from the same source values, whatever the round before did to the
        // block.
        tab->currentSheet()->Cell(1, 2) = 10;
        tab->currentSheet()->Cell(2, 2) = 14;
        // The block is dragged out by mouse rather than set directly, so that the pointer ends in
        // cell (2, 2) and the step glyphs stand there.
        press(*tab, cellPoint(1, 2));
        send(*tab, QEvent::MouseMove, cellPoint(2, 2), Qt::LeftButton);
        release(*tab, cellPoint(2, 2));
        ASSERT_EQ(selection().Count, 2);
        ASSERT_TRUE(tab->hoverValid());
        const QPoint near = cellCorner(2, 2) + offset;
        // Makes sure the point really lies on the minus glyph; otherwise the press below would
        // prove nothing about which of the two wins.
        ASSERT_TRUE(tab->MinusGlyphRect.Contains(near.x(), near.y()));

        send(*tab, QEvent::MouseMove, near, Qt::NoButton);
        EXPECT_EQ(tab->FillHandleHot, 1);
        const QPoint handle = cellCorner(2, 2) - QPoint(1, 1);
        // The mask drops the alpha byte, leaving black to be compared one pixel in from the
        // corner.
        EXPECT_EQ(tab->OffscreenImage().pixel(handle) & 0xFFFFFF, 0u) << "the handle shows whole";
        press(*tab, near);
        EXPECT_EQ(tab->DragMode, 1);
        const QPoint further(near.x() + static_cast<int>(2 * tab->tableGeometry().CellWidth) + 2,
                             near.y());
        send(*tab, QEvent::MouseMove, further, Qt::LeftButton);
        release(*tab, further);
        // A press taken by the minus glyph would have left 13 here and started no fill.
        EXPECT_EQ(cell(2, 2), 14) << "not stepped";
        EXPECT_EQ(cell(3, 2), 18);
        EXPECT_EQ(cell(4, 2), 22);
    }
}

TEST_F(TabTableMouse, BlockCopyMovedOverItsSourceKeepsTheSource)
{
    // Both values are kept because the copy lands on columns 2 and 3, and column 2 is itself part
    // of the source. Copying cell by cell from the left would overwrite b with a before b was
    // read.
    const int a = cell(1, 1), b = cell(2, 1);
    selection().SelectItem(tab->VisibleAreas, 1, 1);
    selection().SelectRangeTo(tab->VisibleAreas, 2, 1);
    const int top = static_cast<int>(tab->tableGeometry().CellTop +
                                     tab->tableGeometry().CellHeight); // the block's top edge
    // The middle of column 1 on the top edge keeps clear of the fill handle at the block's
    // bottom-right corner.
    const QPoint edge(cellPoint(1, 1).x(), top);
    send(*tab, QEvent::MouseMove, edge, Qt::NoButton);
    ASSERT_NE(tab->EdgeHot, 0);
    press(*tab, edge);
    EXPECT_EQ(tab->DragMode, 2);
    // One cell width to the right at the same height, so the block shifts by one column and stays
    // in its row.
    const QPoint over(edge.x() + static_cast<int>(tab->tableGeometry().CellWidth) + 2, edge.y());
    send(*tab, QEvent::MouseMove, over, Qt::LeftButton);
    release(*tab, over);
    EXPECT_EQ(cell(2, 1), a);
    EXPECT_EQ(cell(3, 1), b);
    EXPECT_EQ(cell(1, 1), a);
}

TEST_F(TabTableMouse, SelectAllBoxTogglesAndTheCornerDiagonalPicksColumnsOrRows)
{
    const int x0 = tab->tableGeometry().CellLeft, y0 = tab->tableGeometry().CellTop;
    // The box sits just up and left of the first cell. The first click takes all 150 cells and the
    // second drops them.
    const QPoint selectAll(x0 - 4, y0 - 4);
    click(*tab, selectAll);
    EXPECT_EQ(selection().Count, 15 * 10);
    click(*tab, selectAll);
    EXPECT_EQ(selection().Count, 0);

    const int L = tab->tableGeometry().TableLeft, T = tab->tableGeometry().TableTop;
    // The corner is split by a diagonal: the part towards the column headers selects all 15
    // columns, the part towards the row headers all 10 rows.
    click(*tab, QPoint(L + 30, T + 2)); // just above the diagonal
    EXPECT_EQ(selection().Mode, SEL_COLUMNS);
    EXPECT_EQ(selection().Count, 15);
    click(*tab, QPoint(L + 2, T + 20)); // just below it
    EXPECT_EQ(selection().Mode, SEL_ROWS);
    EXPECT_EQ(selection().Count, 10);
}

TEST_F(TabTableMouse, RightPressKeepsSelectsOrClears)
{
    selection().SelectItem(tab->VisibleAreas, 1, 1);
    selection().SelectRangeTo(tab->VisibleAreas, 3, 3);
    const auto rightPress = [&](QPoint at) {
        // The hover is brought up to date first, so that the press is judged by the item now under
        // the pointer.
        send(*tab, QEvent::MouseMove, at, Qt::NoButton);
        QMouseEvent event(QEvent::MouseButtonPress, at, tab->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(tab, &event);
    };
    rightPress(cellPoint(2, 2));
    EXPECT_EQ(selection().Count, 9); // inside the block: kept
    rightPress(cellPoint(6, 6));
    EXPECT_EQ(selection().Count, 1); // an unselected cell alone
    EXPECT_EQ(selection().MinColumn, 6);
    // The right edge of the fifteenth and last column; ten pixels beyond it there is no cell or
    // header to hit.
    const int rightOfCells =
        static_cast<int>(tab->tableGeometry().CellLeft + 15 * tab->tableGeometry().CellWidth);
    rightPress(QPoint(rightOfCells + 10,
                      tab->tableGeometry().CellTop + 5)); // in the table area, on no item
    EXPECT_EQ(selection().Count, 0);
}

TEST_F(TabTableMouse, GlyphClickStepsOnceMovingOffStepsNothing)
{
    const int before = cell(4, 4);
    send(*tab, QEvent::MouseMove, cellPoint(4, 4), Qt::NoButton);
    ASSERT_TRUE(tab->hoverValid());
    // Read after the hover, since the glyph boxes follow the cell under the pointer.
    const QPoint plus((tab->PlusGlyphRect.Left + tab->PlusGlyphRect.Right) / 2,
                      (tab->PlusGlyphRect.Top + tab->PlusGlyphRect.Bottom) / 2);
    click(*tab, plus);
    EXPECT_EQ(cell(4, 4), before + 1);

    press(*tab, plus);
    // The step of a short click comes with the release, so leaving the glyph before letting go
    // cancels it. No tick runs here, so the held repeat plays no part.
    send(*tab, QEvent::MouseMove, cellPoint(8, 8), Qt::LeftButton);
    release(*tab, cellPoint(8, 8));
    EXPECT_EQ(cell(4, 4), before + 1);
}

TEST_F(TabTableMouse, DoubleClickOpensTheEditorWithTheWholeTextSelected)
{
    const QPoint at = cellPoint(5, 5);
    send(*tab, QEvent::MouseMove, at, Qt::NoButton);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, tab->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab, &event);
    EXPECT_EQ(tab->EditorOpen, 1);
    EXPECT_EQ(tab->EditorText, "20");
    // Anchor 0 and end 2 enclose both characters of "20", so the first key typed replaces the old
    // value.
    EXPECT_EQ(tab->EditorSelAnchor, 0);
    EXPECT_EQ(tab->EditorSelEnd, 2);
}

TEST_F(TabTableMouse, BandDraggedPastTheCellsScrollsFasterFurtherOut)
{
    TTab& wide = makeTab(900, 420, 0x71);
    // Fifty columns leave enough of them out of view for all three rounds, which scroll by 2 + 9 +
    // 18 = 29 columns in total.
    addAdvanceSheet(wide, "wide", 50, 10);
    wide.SelectSheet(0);
    // The press inside the first cell starts the band and the button stays down throughout, so
    // each move below only changes how far out the pointer is.
    press(wide, QPoint(static_cast<int>(wide.tableGeometry().CellLeft + 5),
                       wide.tableGeometry().CellTop + 5));
    // Rounded up, so that the distances below count from the first whole pixel past the last shown
    // column.
    const int right = static_cast<int>(std::ceil(
        wide.tableGeometry().CellLeft + wide.VisibleColumns * wide.tableGeometry().CellWidth));
    struct Case {
        int beyond, period;
    };
    // Away from the period boundaries: the cells' right edge is fractional.
    for (const Case& c : {Case{5, 9}, Case{75, 2}, Case{85, 1}}) {
        send(wide, QEvent::MouseMove, QPoint(right + c.beyond, wide.tableGeometry().CellTop + 5),
             Qt::LeftButton);
        // Taken after the move and before the ticks, so only scrolling done by Tick is counted in
        // this round.
        const int first = wide.currentSheet()->AxisX.FirstVisible;
        // Eighteen is a multiple of 9, 2 and 1, so the count of scrolls comes out whole wherever
        // in its period the tab's counter stands.
        for (int i = 0; i < 18; ++i) {
            wide.Tick();
        }
        EXPECT_EQ(wide.currentSheet()->AxisX.FirstVisible - first, 18 / c.period) << c.beyond;
    }
}
