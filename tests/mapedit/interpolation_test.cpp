/*
 * Checks how InterpolateRegion fills a rectangle of a flat grid in place from its four corner
 * values, and how BilinearInterpolate finds the value at one point. Columns are spaced evenly
 * unless weights give their positions. Both functions round halves away from zero, and a region
 * that does not fit leaves the grid as it was.
 */
#include "mapedit/interpolation.h"

#include "mapedit/map_grid.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Differs from every expected result, so a cell that was not filled shows up in the comparison.
constexpr std::int32_t UNSET = 999;

// One row of a grid, filled from its two ends.
std::vector<std::int32_t> interpolatedRow(std::vector<std::int32_t> row,
                                          std::vector<std::int32_t> weights = {})
{
    const int last = static_cast<int>(row.size()) - 1;
    // The row length doubles as the stride, and with both row indices 0 the upper and lower
    // corners fall together.
    InterpolateRegion(row, static_cast<int>(row.size()), weights, {}, 0, 0, last, 0);
    return row;
}

} // namespace

TEST(InterpolateRegion, FillsARowLinearlyRoundingHalvesAwayFromZero)
{
    EXPECT_EQ(interpolatedRow({0, UNSET, UNSET, UNSET, 100}),
              (std::vector<std::int32_t>{0, 25, 50, 75, 100}));
    // The middle is 0.5 and becomes 1; in the mirrored case below, -0.5 becomes -1, where rounding
    // halves up would give 0.
    EXPECT_EQ(interpolatedRow({-10, UNSET, 11}), (std::vector<std::int32_t>{-10, 1, 11}));
    EXPECT_EQ(interpolatedRow({10, UNSET, -11}), (std::vector<std::int32_t>{10, -1, -11}));
}

TEST(InterpolateRegion, PlacesColumnsByTheirWeights)
{
    // 1500 lies (1500 - 1000) / (4000 - 1000) = 1/6 of the way, and 1/6 of 300 is 50. Even spacing
    // would give 150.
    EXPECT_EQ(interpolatedRow({0, UNSET, 300}, {1000, 1500, 4000}),
              (std::vector<std::int32_t>{0, 50, 300}));
}

TEST(InterpolateRegion, FillsARectangleOfTheSheetGridFromItsCorners)
{
    std::vector<std::int32_t> grid(GRID_CELLS, UNSET);
    grid[GridIndex(2, 1)] = 0;
    grid[GridIndex(4, 1)] = 100;
    grid[GridIndex(2, 3)] = 200;
    grid[GridIndex(4, 3)] = 300;
    InterpolateRegion(grid, GRID_STRIDE, {}, {}, 2, 1, 4, 3);

    EXPECT_EQ(grid[GridIndex(3, 2)], 150); // the centre is the mean of the corners
    EXPECT_EQ(grid[GridIndex(3, 1)], 50);
    EXPECT_EQ(grid[GridIndex(2, 2)], 100);
    EXPECT_EQ(grid[GridIndex(4, 3)], 300);
    EXPECT_EQ(grid[GridIndex(1, 2)], UNSET); // outside the rectangle
    EXPECT_EQ(grid[GridIndex(5, 2)], UNSET);
    EXPECT_EQ(grid[GridIndex(3, 0)], UNSET);
}

TEST(InterpolateRegion, ATwoByTwoRectangleKeepsItsValues)
{
    std::array<std::int32_t, 4> grid{7, -3, 12, 40};
    InterpolateRegion(grid, 2, {}, {}, 0, 0, 1, 1);
    EXPECT_EQ(grid, (std::array<std::int32_t, 4>{7, -3, 12, 40}));
}

TEST(InterpolateRegion, RefusesWhatDoesNotFit)
{
    // One row of four. A valid fill of columns 0 to 2 would turn the first UNSET into 50, so a
    // call that was not refused is noticed.
    const std::vector<std::int32_t> before{0, UNSET, 100, UNSET};
    struct Refused {
        int c1, r1, c2, r2;
        std::vector<std::int32_t> weights;
    };
    const Refused cases[] = {
        {-1, 0, 2, 0, {}},      // negative index
        {0, 0, 2, 1, {}},       // a row beyond the grid
        {0, 0, 4, 0, {}},       // a column beyond the stride
        {0, 0, 2, 0, {10, 20}}, // weights too short
    };
    for (const Refused& c : cases) {
        std::vector<std::int32_t> grid = before;
        InterpolateRegion(grid, 4, c.weights, {}, c.c1, c.r1, c.c2, c.r2);
        EXPECT_EQ(grid, before) << c.c1 << "," << c.r1 << " .. " << c.c2 << "," << c.r2;
    }
}

TEST(InterpolateRegion, WeightsOutsideTheCornersCannotOverflow)
{
    constexpr std::int32_t INT32_TOP = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> row{0, UNSET, INT32_TOP};
    // The middle weight is three times the end weight, so plain extrapolation would give 3 *
    // INT32_TOP. The result stays at the right corner's value.
    InterpolateRegion(row, 3, std::vector<std::int32_t>{0, 3000, 1000}, {}, 0, 0, 2, 0);
    EXPECT_EQ(row[1], INT32_TOP);
}

TEST(BilinearInterpolate, ValueInsideAndAtTheEdgesOfACell)
{
    EXPECT_EQ(BilinearInterpolate(5, 5, 0, 0, 10, 10, 0, 0, 100, 100), 50);
    EXPECT_EQ(BilinearInterpolate(20, 5, 0, 0, 10, 10, 0, 0, 100, 100), 100); // clamped
    EXPECT_EQ(BilinearInterpolate(-3, 5, 0, 0, 10, 10, 0, 0, 100, 100), 0);
    EXPECT_EQ(BilinearInterpolate(7, 5, 3, 0, 3, 10, 0, 0, 100, 100), 50); // no width: the mean
    // The first two values belong to the left side, at the first and the second y: 2.5 of 10 is a
    // quarter of the way from 0 to 100.
    EXPECT_EQ(BilinearInterpolate(0, 2.5, 0, 0, 10, 10, 0, 100, 0, 0), 25);
    EXPECT_EQ(BilinearInterpolate(5, 5, 0, 0, 10, 10, -1, -1, -2, -2), -2); // -1.5 away from zero
}
