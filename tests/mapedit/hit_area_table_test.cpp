/*
 * Tests the two hit lookups of HitAreaTable on a layout of six columns and five rows. HitTestAll
 * returns the kind and keeps the item in HitColumn and HitRow, while HitTest writes it to the
 * caller's variables and does not see the strips. They also settle a shared edge differently, so
 * the same point can give another cell depending on the lookup.
 */
#include "mapedit/hit_area_table.h"

#include "mapedit/selection_kinds.h"
#include "table_layout.h"

#include <gtest/gtest.h>

// Neighbouring rectangles share their border pixels, so an edge point lies in two cells, or in
// four at a corner. HitTestAll settles on the higher column but the lower row.
TEST(HitAreaTable, SharedEdgesGoToTheRightAndTheUpperCell)
{
    HitAreaTable table = tableLayout(6, 5);
    const int edgeX = cellLeft(1); // between columns 0 and 1
    const int edgeY = cellTop(1);  // between rows 0 and 1

    EXPECT_EQ(table.HitTestAll(edgeX, cellTop(2) + 5), SEL_CELLS);
    EXPECT_EQ(table.HitColumn, 1);
    EXPECT_EQ(table.HitRow, 2);
    table.HitTestAll(cellLeft(3) + 5, edgeY);
    EXPECT_EQ(table.HitColumn, 3);
    EXPECT_EQ(table.HitRow, 0);
    table.HitTestAll(edgeX, edgeY); // the corner of four cells
    EXPECT_EQ(table.HitColumn, 1);
    EXPECT_EQ(table.HitRow, 0);
}

TEST(HitAreaTable, HitTestTakesTheLowestIndexAndIgnoresTheStrips)
{
    HitAreaTable table = tableLayout(6, 5);
    int column = 0, row = 0;
    // The same edge gives column 0 here, where HitTestAll gives column 1.
    EXPECT_EQ(table.HitTest(cellLeft(1), cellTop(2) + 5, column, row), SEL_CELLS);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(table.HitTest(columnHeaderPoint(4).x, columnHeaderPoint(4).y, column, row),
              SEL_COLUMNS);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(table.HitTest(rowHeaderPoint(3).x, rowHeaderPoint(3).y, column, row), SEL_ROWS);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, 3);

    const Point strip = columnStripPoint(2);
    // A miss overwrites both outputs with -2, which keeps it apart from the -1 that stands for a
    // header.
    EXPECT_EQ(table.HitTest(strip.x, strip.y, column, row), 0);
    EXPECT_EQ(column, -2);
    EXPECT_EQ(row, -2);
    EXPECT_EQ(table.HitTestAll(strip.x, strip.y), SEL_COLUMN_STRIP);
    EXPECT_EQ(table.HitColumn, 2);
}

TEST(HitAreaTable, NothingHitLeavesTheLastHitAlone)
{
    HitAreaTable table = tableLayout(6, 5);
    table.HitTestAll(cellPoint(2, 3).x, cellPoint(2, 3).y);
    // HitColumn and HitRow still name cell 2, 3 after a miss, so they mean something only when the
    // return value is not 0.
    EXPECT_EQ(table.HitTestAll(399, 299), 0);
    EXPECT_EQ(table.HitColumn, 2);
    EXPECT_EQ(table.HitRow, 3);
}

TEST(HitAreaTable, OnlyEnabledGroupsAndUsedItemsAreHit)
{
    HitAreaTable table = tableLayout(6, 5);
    table.CellsOn = 0;
    int column = 0, row = 0;
    EXPECT_EQ(table.HitTestAll(cellPoint(1, 1).x, cellPoint(1, 1).y), 0);
    EXPECT_EQ(table.HitTest(cellPoint(1, 1).x, cellPoint(1, 1).y, column, row), 0);

    table = tableLayout(6, 5);
    // The rectangle of column 4 is still filled in, so only the check against Columns can turn
    // this point away.
    table.Columns = 2; // rectangles of columns 2.. are left over
    EXPECT_EQ(table.HitTest(cellPoint(4, 1).x, cellPoint(4, 1).y, column, row), 0);
    EXPECT_EQ(table.HitTestAll(columnHeaderPoint(4).x, columnHeaderPoint(4).y), 0);
}

TEST(HitAreaTable, ClearEmptiesRectanglesButKeepsSizeAndLastHit)
{
    HitAreaTable table = tableLayout(6, 5);
    table.HitTestAll(cellPoint(2, 3).x, cellPoint(2, 3).y);
    table.Clear();
    EXPECT_EQ(table.Width, AREA_WIDTH);
    EXPECT_EQ(table.HitColumn, 2);
    EXPECT_EQ(table.Columns, 0);
    EXPECT_EQ(table.CellsOn, 0);
    EXPECT_EQ(table.CellRect[0].Left, HitRect::EMPTY);
}
