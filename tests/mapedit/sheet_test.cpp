/*
 * Checks the sheet's fixed storage, its cell addressing and its name limit. AllocArrays must run
 * before Cell or the value arrays are used, and FreeArrays empties them again.
 */
#include "mapedit/sheet.h"

#include "mapedit/map_grid.h"

#include <gtest/gtest.h>

TEST(CSheet, AllocatesTheFixedGridAndBreakPointArrays)
{
    CSheet sheet;
    sheet.AllocArrays();
    EXPECT_EQ(sheet.AxisX.Values.size(), 50u);
    EXPECT_EQ(sheet.AxisX.PushedFlags.size(), 50u);
    EXPECT_EQ(sheet.AxisY.PreviousValues.size(), 30u);
    EXPECT_EQ(sheet.AxisY.PushOrigin.size(), 30u);
    EXPECT_EQ(sheet.AxisZ.Values.size(), 1500u);
    EXPECT_TRUE(sheet.AxisZ.PreviousValues.empty());
    EXPECT_EQ(sheet.AxisX.ItemCount, 50);
    EXPECT_EQ(sheet.AxisY.ItemCount, 30);
    EXPECT_EQ(sheet.Selection.Mode, 0);
    EXPECT_EQ(sheet.Selection.MinColumn, -2);

    // Filled here so that the emptiness check after FreeArrays has something to prove.
    sheet.AxisX.CompanionValues.assign(50, 1);
    sheet.FreeArrays();
    EXPECT_TRUE(sheet.AxisX.Values.empty());
    EXPECT_TRUE(sheet.AxisX.CompanionValues.empty());
    EXPECT_TRUE(sheet.AxisZ.Values.empty());
}

TEST(CSheet, CellsUseStrideFiftyWhateverTheItemCounts)
{
    CSheet sheet;
    sheet.AllocArrays();
    sheet.AxisX.ItemCount = 15;
    sheet.AxisY.ItemCount = 10;
    sheet.AxisZ.RawMax = 10;
    sheet.AxisZ.Values.assign(GRID_CELLS, 77);
    sheet.Cell(14, 9) = 5;
    // The index is row * 50 + column: 9 * 50 + 14 = 464, although only 15 columns are in use.
    EXPECT_EQ(sheet.AxisZ.Values[464], 5);

    // Only the 15 x 10 cells in use are held to RawMax; column 15 and row 10 are the first ones
    // outside.
    sheet.AxisZ.ClampValues(sheet.AxisX.ItemCount, sheet.AxisY.ItemCount);
    EXPECT_EQ(sheet.Cell(13, 9), 10);
    EXPECT_EQ(sheet.Cell(15, 0), 77); // not in use: kept
    EXPECT_EQ(sheet.Cell(0, 10), 77);
}

TEST(CSheet, NameKeepsItsLimit)
{
    CSheet sheet;
    sheet.SetName(std::string(400, 'n'));
    EXPECT_EQ(sheet.Name.size(), CSheet::NAME_LIMIT);
}
