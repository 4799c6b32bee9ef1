/*
 * Drives TSel with mouse bands, single items and hand-set marks on a table of six columns and five
 * rows, and checks what ends up selected. BeginBand takes the kind from the item under the press,
 * Extend grows or shrinks the band, and Analyse commits it and looks for a rectangle. The counts
 * of the table passed in limit what is marked. As an index, -1 stands for a header and -2 for no
 * item.
 */
#include "mapedit/selection.h"

#include "mapedit/corner_marks.h"
#include "table_layout.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>; // column, row

class SelectionTest : public ::testing::Test {
protected:
    HitAreaTable table = tableLayout(6, 5);
    TSel sel;

    // One whole press, move and release. The modifiers matter only at the press, and sel is not
    // reset in between, so a second drag in a test meets the selection of the first.
    void drag(Point from, Point to, bool shift = false, bool ctrl = false)
    {
        sel.BeginBand(table, from.x, from.y, shift, ctrl);
        sel.Extend(table, to.x, to.y, 0);
        sel.Analyse(table);
    }

    std::set<Cell> selectedCells() const
    {
        std::set<Cell> cells;
        // Scans the whole grid and not just the six by five cells in use, so a mark beyond the
        // counts would be found. Marks on headers are kept apart and never appear here, which is
        // why header selections give an empty set.
        for (int r = 0; r < GRID_ROWS; ++r) {
            for (int c = 0; c < GRID_COLUMNS; ++c) {
                if (sel.GetFlags(c, r) != 0) {
                    cells.insert({c, r});
                }
            }
        }
        return cells;
    }

    // All four bounds are inclusive.
    std::set<Cell> block(int left, int top, int right, int bottom) const
    {
        std::set<Cell> cells;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                cells.insert({c, r});
            }
        }
        return cells;
    }

    // Commits the given cells as the keyboard and the commands do.
    void commitCells(const std::vector<Cell>& cells)
    {
        sel.Clear();
        for (const auto& [c, r] : cells) {
            // The cells get band marks, not selected ones, because it is Analyse that turns a band
            // into a selection.
            sel.CellFlags[GridIndex(c, r)] = SEL_ITEM_BAND;
        }
        sel.BandKind = SEL_CELLS;
        sel.UpdateBounds(table);
        sel.Analyse(table);
    }
};

} // namespace

TEST_F(SelectionTest, AFourByThreeBandIsARectangleWithFourCorners)
{
    drag(cellPoint(1, 1), cellPoint(4, 3));

    EXPECT_EQ(sel.Mode, SEL_CELLS);
    EXPECT_EQ(sel.Count, 12);
    EXPECT_EQ(sel.BandKind, 0);
    EXPECT_EQ(selectedCells(), block(1, 1, 4, 3));
    ASSERT_EQ(sel.IsRectangle, 1);
    EXPECT_EQ(sel.RectLeft, 1);
    EXPECT_EQ(sel.RectRight, 4);
    EXPECT_EQ(sel.RectTop, 1);
    EXPECT_EQ(sel.RectBottom, 3);
    EXPECT_EQ(sel.MinColumn, 1);
    EXPECT_EQ(sel.MinRow, 1);
    EXPECT_EQ(sel.MaxColumn, 4);
    EXPECT_EQ(sel.MaxRow, 3);
    // Corner cells carry a second flag on top of the selected one, so code that tests for a
    // selected cell must mask and not compare.
    for (const Cell& corner : {Cell{1, 1}, Cell{4, 1}, Cell{1, 3}, Cell{4, 3}}) {
        EXPECT_EQ(sel.GetFlags(corner.first, corner.second), SEL_ITEM_SELECTED | SEL_ITEM_CORNER);
    }
    EXPECT_EQ(sel.GetFlags(2, 2), SEL_ITEM_SELECTED);
    EXPECT_EQ(sel.CornerMarks(1, 1, 0, 0), MARK_TOP_LEFT);
    EXPECT_EQ(sel.CornerMarks(4, 3, 0, 0), MARK_BOTTOM_RIGHT);
    EXPECT_EQ(sel.CornerMarks(2, 1, 0, 0), 0);
}

TEST_F(SelectionTest, OnlyOneSolidBlockOfThreeColumnsOrRowsIsARectangle)
{
    struct Shape {
        const char* name;
        std::vector<Cell> cells;
        int isRectangle;
        int cornerCells; // corners of a single row or column fall together
    };
    // A rectangle needs a solid block with at least three columns or three rows: 2 x 2 fails on
    // size, 3 x 1 passes, and the holed 3 x 3 fails with 8 of its 9 cells.
    const Shape shapes[] = {
        {"2 x 2", {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 0, 0},
        {"3 x 1", {{0, 4}, {1, 4}, {2, 4}}, 1, 2},
        {"1 x 3", {{5, 0}, {5, 1}, {5, 2}}, 1, 2},
        {"3 x 2", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 1, 4},
        {"a whole row to the last column", {{3, 2}, {4, 2}, {5, 2}}, 1, 2},
        {"L-shape", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, 0, 0},
        {"L-shape standing", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 0, 0},
        {"holed 3 x 3", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 0, 0},
        {"two blocks side by side", {{0, 0}, {1, 0}, {2, 0}, {4, 0}}, 0, 0},
        {"a cell left of the first row", {{2, 0}, {3, 0}, {4, 0}, {1, 1}}, 0, 0},
    };
    for (const Shape& shape : shapes) {
        commitCells(shape.cells);
        EXPECT_EQ(sel.IsRectangle, shape.isRectangle) << shape.name;
        EXPECT_EQ(sel.Count, static_cast<int>(shape.cells.size())) << shape.name;
        int corners = 0;
        for (const Cell& cell : shape.cells) {
            // In a single row or column each end cell is two corners at once but is counted once,
            // hence 2 and not 4.
            corners += (sel.GetFlags(cell.first, cell.second) & SEL_ITEM_CORNER) != 0;
        }
        EXPECT_EQ(corners, shape.cornerCells) << shape.name;
    }
}

TEST_F(SelectionTest, AColumnHeaderBandFromFiveBackToTwo)
{
    // Dragging leftwards still gives ordered bounds, 2 to 5, while the press item stays at column
    // 5 where the button went down.
    drag(columnHeaderPoint(5), columnHeaderPoint(2));

    EXPECT_EQ(sel.Mode, SEL_COLUMNS);
    EXPECT_EQ(sel.Count, 4);
    ASSERT_EQ(sel.IsRectangle, 1);
    EXPECT_EQ(sel.RectLeft, 2);
    EXPECT_EQ(sel.RectRight, 5);
    EXPECT_EQ(sel.RectTop, -1);
    EXPECT_EQ(sel.RectBottom, -1);
    EXPECT_EQ(sel.MinRow, -1);
    EXPECT_EQ(sel.GetFlags(2, -1), SEL_ITEM_SELECTED | SEL_ITEM_CORNER);
    EXPECT_EQ(sel.GetFlags(3, -1), SEL_ITEM_SELECTED);
    EXPECT_EQ(sel.GetFlags(1, -1), 0);
    EXPECT_TRUE(selectedCells().empty());
    // A header band has no height, so each end column carries both its upper and its lower mark.
    EXPECT_EQ(sel.CornerMarks(2, -1, 0, 0), MARK_TOP_LEFT | MARK_BOTTOM_LEFT);
    EXPECT_EQ(sel.CornerMarks(5, -1, 0, 0), MARK_TOP_RIGHT | MARK_BOTTOM_RIGHT);
    EXPECT_EQ(sel.PressColumn, 5);
    EXPECT_EQ(sel.PressRow, -1);
}

TEST_F(SelectionTest, ARowBandMarksRowsOnlyEvenAcrossTheCells)
{
    // The press on a row header fixes the kind, so ending over cell 3, 2 only adds row 2 and the
    // column is ignored.
    drag(rowHeaderPoint(1), cellPoint(3, 2));
    EXPECT_EQ(sel.Mode, SEL_ROWS);
    EXPECT_EQ(sel.Count, 2);
    EXPECT_EQ(sel.GetFlags(-1, 1), SEL_ITEM_SELECTED);
    EXPECT_EQ(sel.GetFlags(-1, 2), SEL_ITEM_SELECTED);
    EXPECT_EQ(sel.IsRectangle, 0); // two rows only
    EXPECT_TRUE(selectedCells().empty());
}

TEST_F(SelectionTest, AStripBandEndingInCellsSelectsWholeColumns)
{
    // A strip press starts a band of cells over the full height: columns 1 to 3 are taken in all
    // five rows, although the pointer stops in row 2.
    drag(columnStripPoint(1), cellPoint(3, 2));
    EXPECT_EQ(sel.Mode, SEL_CELLS);
    EXPECT_EQ(selectedCells(), block(1, 0, 3, 4));
    EXPECT_EQ(sel.IsRectangle, 1);
    EXPECT_EQ(sel.PressColumn, -2); // the press hit no header or cell
}

TEST_F(SelectionTest, CtrlAddsBandsOfTheSameKindOnly)
{
    drag(cellPoint(0, 0), cellPoint(1, 0));
    drag(cellPoint(3, 3), cellPoint(3, 4), false, true);
    EXPECT_EQ(selectedCells(), (std::set<Cell>{{0, 0}, {1, 0}, {3, 3}, {3, 4}}));
    EXPECT_EQ(sel.Count, 4);
    EXPECT_EQ(sel.IsRectangle, 0);

    // With Ctrl held, a band of another kind replaces the selection, so the four cells are gone
    // and one column is left.
    drag(columnHeaderPoint(4), columnHeaderPoint(4), false, true);
    EXPECT_EQ(sel.Mode, SEL_COLUMNS);
    EXPECT_EQ(sel.Count, 1);
    EXPECT_TRUE(selectedCells().empty());
}

TEST_F(SelectionTest, ShiftRestartsTheBandFromTheEarlierAnchor)
{
    drag(cellPoint(1, 1), cellPoint(2, 2));
    // The anchor stays in cell 1, 1, so the new press only moves the far end and the band covers
    // columns 1 to 4 and rows 1 to 2.
    drag(cellPoint(4, 2), cellPoint(4, 2), true, false);
    EXPECT_EQ(sel.AnchorX, cellPoint(1, 1).x);
    EXPECT_EQ(selectedCells(), block(1, 1, 4, 2));

    // The band now runs from the anchor in 1, 1 back to 0, 0. The earlier block stays selected
    // beside it, and the two overlap in cell 1, 1.
    drag(cellPoint(0, 0), cellPoint(0, 0), true, false); // never smaller than before
    std::set<Cell> expected = block(0, 0, 1, 1);
    const std::set<Cell> before = block(1, 1, 4, 2);
    expected.insert(before.begin(), before.end());
    EXPECT_EQ(selectedCells(), expected);
}

TEST_F(SelectionTest, ShiftAndCtrlTogetherCountAsNeither)
{
    drag(cellPoint(1, 1), cellPoint(2, 2));
    // With either key alone the first block would survive; with both, only cell 4, 4 is left.
    drag(cellPoint(4, 4), cellPoint(4, 4), true, true);
    EXPECT_EQ(selectedCells(), (std::set<Cell>{{4, 4}}));
}

TEST_F(SelectionTest, TheBandEndIsClampedToTheAreaAndTheAnchorIsNot)
{
    sel.BeginBand(table, cellPoint(3, 3).x, cellPoint(3, 3).y, false, false);
    // The band now starts left of the first column and so takes in columns 0 to 5. AnchorY is
    // untouched, which is why the rows still start at 3.
    sel.AnchorX = -40; // scrolled out of the area
    EXPECT_EQ(sel.Extend(table, 5000, 5000, 0), 1);
    EXPECT_EQ(sel.BandEndX, AREA_WIDTH - 1);
    EXPECT_EQ(sel.BandEndY, AREA_HEIGHT - 1);
    EXPECT_EQ(sel.AnchorX, -40);
    sel.Analyse(table);
    EXPECT_EQ(selectedCells(), block(0, 3, 5, 4));
}

TEST_F(SelectionTest, ExtendReportsOnlyChanges)
{
    sel.BeginBand(table, cellPoint(1, 1).x, cellPoint(1, 1).y, false, false);
    // Two pixels further is still the same cell, so no mark changes and the result is 0.
    EXPECT_EQ(sel.Extend(table, cellPoint(1, 1).x + 2, cellPoint(1, 1).y, 0), 0);
    EXPECT_EQ(sel.Extend(table, cellPoint(2, 1).x, cellPoint(2, 1).y, 0), 1);
    EXPECT_EQ(sel.Extend(table, cellPoint(2, 1).x, cellPoint(2, 1).y, 1), 0);
    EXPECT_EQ(sel.Extend(table, cellPoint(1, 1).x, cellPoint(1, 1).y, 0), 1); // shrinks back
    EXPECT_EQ(sel.Count, 1);

    // Without a BeginBand there is no band to extend, and the call reports no change.
    TSel idle;
    EXPECT_EQ(idle.Extend(table, 10, 10, 1), 0);
}

TEST_F(SelectionTest, APressOnNothingOnlyClears)
{
    drag(cellPoint(1, 1), cellPoint(2, 2));
    // This point lies on no item. The old selection goes and BandKind stays 0, so no new band is
    // running.
    sel.BeginBand(table, 399, 299, false, false);
    EXPECT_EQ(sel.BandKind, 0);
    EXPECT_EQ(sel.Mode, 0);
    EXPECT_TRUE(selectedCells().empty());
}

TEST_F(SelectionTest, CellBandsOfTheGraphs)
{
    // The kind is cells whatever lies under the point. With y at 0 the band starts above the cells
    // and so reaches from row 0 down to row 1.
    sel.BeginCellBand(table, columnHeaderPoint(1).x, 0, false, false);
    EXPECT_EQ(sel.BandKind, SEL_CELLS);
    sel.Extend(table, cellPoint(2, 1).x, cellPoint(2, 1).y, 0);
    sel.Analyse(table);
    EXPECT_EQ(selectedCells(), block(1, 0, 2, 1));
}

TEST_F(SelectionTest, SelectItemAndRanges)
{
    sel.SelectItem(table, 2, 1);
    EXPECT_EQ(selectedCells(), (std::set<Cell>{{2, 1}}));
    EXPECT_EQ(sel.PressColumn, 2);
    EXPECT_EQ(sel.PressRow, 1);

    // The press item is the fixed corner and the argument the moving one, so the next range, to 0,
    // 0, is measured from 2, 1 again and not from 4, 3.
    sel.SelectRangeTo(table, 4, 3);
    EXPECT_EQ(selectedCells(), block(2, 1, 4, 3));
    sel.SelectRangeTo(table, 0, 0); // the press item stays, only the corner moves
    EXPECT_EQ(selectedCells(), block(0, 0, 2, 1));
    EXPECT_EQ(sel.CornerColumn, 0);
    EXPECT_EQ(sel.PressColumn, 2);

    sel.SelectItem(table, 3, -1);
    EXPECT_EQ(sel.Mode, SEL_COLUMNS);
    EXPECT_EQ(sel.PressRow, -1);
    // The press was on a column header, so the row 4 given here is dropped and CornerRow becomes
    // -1.
    sel.SelectRangeTo(table, 5, 4);
    EXPECT_EQ(sel.Mode, SEL_COLUMNS);
    EXPECT_EQ(sel.RectLeft, 3);
    EXPECT_EQ(sel.RectRight, 5);
    EXPECT_EQ(sel.CornerRow, -1);

    sel.SelectItem(table, -1, 2);
    sel.SelectRangeTo(table, 3, 4); // rows only, whatever the column
    EXPECT_EQ(sel.Mode, SEL_ROWS);
    EXPECT_EQ(sel.Count, 3);
    EXPECT_EQ(sel.CornerColumn, -1);
    EXPECT_TRUE(selectedCells().empty());
}

TEST_F(SelectionTest, NothingIsMarkedBeyondTheCountsEvenFromAStalePress)
{
    sel.SelectItem(table, 5, 4);
    // The press item 5, 4 now lies outside the table. The range from it to 0, 0 is cut to the
    // three columns and two rows that exist, which makes 6 cells.
    table = tableLayout(3, 2); // a column and rows were deleted

    sel.SelectRangeTo(table, 0, 0);
    EXPECT_EQ(selectedCells(), block(0, 0, 2, 1));
    EXPECT_EQ(sel.Count, 6);

    // Selecting an item beyond the counts selects nothing and also resets the press item to -2.
    sel.SelectItem(table, 5, 4);
    EXPECT_EQ(sel.Count, 0);
    EXPECT_EQ(sel.Mode, 0);
    EXPECT_EQ(sel.PressColumn, -2);
}

TEST_F(SelectionTest, MarksLeftOverFromLargerCountsAreNotCounted)
{
    // This cell lies outside the six by five table. The Ctrl press keeps earlier marks, so the
    // stale one gets as far as the count, which must skip it; after Analyse the mark itself is
    // gone.
    sel.CellFlags[GridIndex(10, 10)] = SEL_ITEM_SELECTED;
    sel.Mode = SEL_CELLS;
    sel.BeginBand(table, cellPoint(1, 1).x, cellPoint(1, 1).y, false, true);
    EXPECT_EQ(sel.Count, 1);
    sel.Analyse(table);
    EXPECT_EQ(sel.GetFlags(10, 10), 0);
    EXPECT_EQ(sel.Count, 1);
}

TEST_F(SelectionTest, ClearKeepsThePressCornerAndRectangle)
{
    drag(cellPoint(1, 1), cellPoint(4, 3));
    // RectRight keeps its old value, so the Rect fields may be read only while IsRectangle is 1.
    sel.Clear();
    EXPECT_EQ(sel.Count, 0);
    EXPECT_EQ(sel.Mode, 0);
    EXPECT_EQ(sel.IsRectangle, 0);
    EXPECT_EQ(sel.MinColumn, -2);
    EXPECT_EQ(sel.AnchorX, -1);
    EXPECT_EQ(sel.PressColumn, 1);
    EXPECT_EQ(sel.CornerRow, 1);
    EXPECT_EQ(sel.RectRight, 4);
}

TEST_F(SelectionTest, GetFlagsOutsideTheGridIsZero)
{
    // With every flag set, a 0 can come only from the range check and not from an empty entry.
    sel.ColumnFlags.fill(SEL_ITEM_SELECTED);
    sel.RowFlags.fill(SEL_ITEM_SELECTED);
    sel.CellFlags.fill(SEL_ITEM_SELECTED);
    for (const Cell& outside : {Cell{-1, -1}, Cell{50, 0}, Cell{0, 30}, Cell{-2, 0}, Cell{0, -2},
                                Cell{50, -1}, Cell{-1, 30}}) {
        EXPECT_EQ(sel.GetFlags(outside.first, outside.second), 0)
            << outside.first << ", " << outside.second;
    }
    // The last cell of the 50 by 30 grid is still inside.
    EXPECT_EQ(sel.GetFlags(49, 29), SEL_ITEM_SELECTED);
}

TEST_F(SelectionTest, CornerMarksMeetOnACollapsedAxis)
{
    drag(cellPoint(1, 1), cellPoint(3, 1)); // one row, three columns
    ASSERT_EQ(sel.IsRectangle, 1);
    EXPECT_EQ(sel.CornerMarks(1, 1, 0, 0), MARK_TOP_LEFT | MARK_BOTTOM_LEFT);
    // Y collapsed: the single row shown may be another one.
    EXPECT_EQ(sel.CornerMarks(1, 4, 0, 1), MARK_TOP_LEFT | MARK_BOTTOM_LEFT);
    // With the last argument set the row is ignored, so row 0 gets the marks although the
    // selection is in row 1.
    EXPECT_EQ(sel.CornerMarks(3, 0, 0, 1), MARK_TOP_RIGHT | MARK_BOTTOM_RIGHT);
    EXPECT_EQ(sel.CornerMarks(2, 1, 0, 1), 0);

    drag(cellPoint(2, 0), cellPoint(2, 3)); // one column, four rows
    // Here X is collapsed, so any column stands for the selected one, and only the row decides
    // between the upper marks at row 0 and the lower ones at row 3.
    EXPECT_EQ(sel.CornerMarks(0, 0, 1, 0), MARK_TOP_LEFT | MARK_TOP_RIGHT);
    EXPECT_EQ(sel.CornerMarks(5, 3, 1, 0), MARK_BOTTOM_LEFT | MARK_BOTTOM_RIGHT);
    // Without the collapse column 5 is simply outside the selection.
    EXPECT_EQ(sel.CornerMarks(5, 3, 0, 0), 0);
}
