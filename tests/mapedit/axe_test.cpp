/*
 * Tests CAxe, the axis of a map, without any window. Most of the weight is on
 * NormalizeBreakPoints, which keeps break points rising by at least MinStep within the raw limits
 * and remembers pushed points between calls; its cases run from a table of edits. The remaining
 * tests cover clamping of cell values, the tick table and the step chosen from it, the index shown
 * by a collapsed axis, text limits and the scale.
 */
#include "mapedit/axe.h"

#include "mapedit/map_grid.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Points = std::vector<std::int32_t>;

// A direct write to Values[index], made without telling the axis; normalisation has to find out by
// itself which points changed.
struct Edit {
    int index;
    std::int32_t value;
};

// The grouping of edits matters: edits in one step are seen together by a single normalisation,
// while separate steps let the axis remember what the earlier step pushed.
struct NormalizeCase {
    const char* name;
    Points start; // normalised once, as a freshly defined axis is
    std::int32_t rawMin, rawMax, minStep;
    std::vector<std::vector<Edit>> steps; // each step's edits, then a normalisation
    Points expected;
};

// Point i holds 10 * i, so a pushed point is easy to spot in the expected lists.
const Points TENS{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};

// In the first case point 5 goes from 50 to 75, so points 6 and 7 move to 76 and 77, and 80
// already fits. Moving it back to 65 returns point 7 to 70, but point 6 stops at 66, since its old
// 60 is taken. Near a limit, room is kept for the points beyond: point 13 of 0 to 14 stops at 249
// so that the last can have 250. If the steps cannot fit, the upper limit wins and lower points
// may fall below rawMin: five points at step 5 ending at 10 start at -10.
const NormalizeCase NORMALIZE_CASES[] = {
    {"dragged up past its neighbours pushes them ahead",
     TENS,
     0,
     250,
     1,
     {{{5, 75}}},
     {0, 10, 20, 30, 40, 75, 76, 77, 80, 90, 100, 110, 120, 130, 140}},
    {"dragged back, the pushed points spring back",
     TENS,
     0,
     250,
     1,
     {{{5, 75}}, {{5, 55}}},
     {0, 10, 20, 30, 40, 55, 60, 70, 80, 90, 100, 110, 120, 130, 140}},
    {"a point springs back only as far as there is room",
     TENS,
     0,
     250,
     1,
     {{{5, 75}}, {{5, 65}}},
     {0, 10, 20, 30, 40, 65, 66, 70, 80, 90, 100, 110, 120, 130, 140}},
    {"editing another point leaves the pushed points where they are",
     TENS,
     0,
     250,
     1,
     {{{5, 75}}, {{10, 101}}, {{5, 55}}},
     {0, 10, 20, 30, 40, 55, 76, 77, 80, 90, 101, 110, 120, 130, 140}},
    {"dragged down, it pushes the lower points",
     TENS,
     0,
     250,
     1,
     {{{9, 35}}},
     {0, 10, 20, 29, 30, 31, 32, 33, 34, 35, 100, 110, 120, 130, 140}},
    {"a point below the lower limit stops where the points below it fit",
     TENS,
     0,
     250,
     1,
     {{{2, -50}}},
     {0, 1, 2, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140}},
    {"a point above the upper limit stops where the points above it fit",
     TENS,
     0,
     250,
     1,
     {{{13, 500}}},
     {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 249, 250}},
    {"the minimum step is kept while pushing",
     {0, 10, 20, 30},
     0,
     100,
     5,
     {{{1, 28}}},
     {0, 28, 33, 38}},
    {"several changed points are brought in line as a whole",
     TENS,
     0,
     250,
     1,
     {{{3, 100}, {4, 5}}},
     {0, 10, 20, 100, 101, 102, 103, 104, 105, 106, 107, 110, 120, 130, 140}},
    {"a forgotten edit normalises every point", {50, 10, 30, 20}, 0, 100, 5, {}, {50, 55, 60, 65}},
    {"steps that do not fit the range collapse onto the upper limit",
     {0, 0, 0, 0, 0},
     0,
     10,
     5,
     {},
     {-10, -5, 0, 5, 10}},
    {"limits at the ends of the int32 range do not overflow",
     {0, 0, 0},
     std::numeric_limits<std::int32_t>::max() - 1,
     std::numeric_limits<std::int32_t>::max(),
     std::numeric_limits<std::int32_t>::max(),
     {},
     {-std::numeric_limits<std::int32_t>::max(), 0, std::numeric_limits<std::int32_t>::max()}},
};

// The arrays are sized before the copy because std::copy writes into existing elements, so start
// may hold at most GRID_COLUMNS points. The closing normalisation gives later edits a settled
// state to be compared with.
CAxe breakPointAxis(const Points& start, std::int32_t rawMin, std::int32_t rawMax,
                    std::int32_t minStep)
{
    CAxe axis;
    for (auto* array : {&axis.Values, &axis.PreviousValues, &axis.PushOrigin, &axis.PushedFlags}) {
        array->assign(GRID_COLUMNS, 0);
    }
    std::copy(start.begin(), start.end(), axis.Values.begin());
    axis.ItemCount = static_cast<int>(start.size());
    axis.RawMin = rawMin;
    axis.RawMax = rawMax;
    axis.MinStep = minStep;
    axis.NormalizeBreakPoints();
    return axis;
}

// The arrays span the whole grid width, so the unused tail is left out of comparisons.
Points usedPoints(const CAxe& axis)
{
    return Points(axis.Values.begin(), axis.Values.begin() + axis.ItemCount);
}

} // namespace

TEST(CAxe, NormalizeBreakPoints)
{
    for (const NormalizeCase& c : NORMALIZE_CASES) {
        CAxe axis = breakPointAxis(c.start, c.rawMin, c.rawMax, c.minStep);
        for (const auto& step : c.steps) {
            for (const Edit& edit : step) {
                axis.Values[edit.index] = edit.value;
            }
            axis.NormalizeBreakPoints();
        }
        EXPECT_EQ(usedPoints(axis), c.expected) << c.name;
    }
}

// Moving point 2 to 5 pushes point 1 down from 10 to 4. The -7 in slot 3 breaks the rising order
// but lies past ItemCount, so it must neither move nor push its neighbours.
TEST(CAxe, NormalisationLeavesPointsBeyondTheItemCountAlone)
{
    CAxe axis = breakPointAxis({0, 10, 20}, 0, 100, 1);
    axis.Values[3] = -7;
    axis.Values[2] = 5;
    axis.NormalizeBreakPoints();
    EXPECT_EQ(usedPoints(axis), (Points{0, 4, 5}));
    EXPECT_EQ(axis.Values[3], -7);
}

// Only Values is filled, so the call has to return before it indexes the empty push arrays.
TEST(CAxe, NormalisationWithoutArraysDoesNothing)
{
    CAxe axis; // as the Z axis: no push arrays
    axis.Values.assign(GRID_CELLS, 500);
    axis.ItemCount = 4;
    axis.NormalizeBreakPoints();
    EXPECT_EQ(axis.Values[0], 500);
}

// Columns 0 to 14 and rows 0 to 9 are in use. The cells at (15, 0) and (0, 10) are the first ones
// outside in each direction and keep their 1000.
TEST(CAxe, ClampValuesTouchesOnlyTheUsedBlock)
{
    CAxe z;
    z.Values.assign(GRID_CELLS, 1000);
    z.RawMin = -5;
    z.RawMax = 50;
    z.Values[GridIndex(1, 1)] = -100;
    z.ClampValues(15, 10);
    EXPECT_EQ(z.Values[GridIndex(0, 0)], 50);
    EXPECT_EQ(z.Values[GridIndex(14, 9)], 50);
    EXPECT_EQ(z.Values[GridIndex(1, 1)], -5);
    EXPECT_EQ(z.Values[GridIndex(15, 0)], 1000);
    EXPECT_EQ(z.Values[GridIndex(0, 10)], 1000);
}

TEST(CAxe, ClampValuesStaysInsideTheGrid)
{
    CAxe z;
    z.Values.assign(GRID_CELLS, 1000);
    z.ClampValues(80, 40);
    // No limits are set here, so 100 is the RawMax a new axis starts with.
    EXPECT_EQ(z.Values[GRID_CELLS - 1], 100);
}

// Entries 5, 6 and 7 all land in the fifth slot, so it ends with the bound 70 while the fourth
// keeps 40.
TEST(CAxe, TickTableKeepsFiveEntriesTheLastOverwritten)
{
    std::vector<TickRange> seven;
    for (int i = 1; i <= 7; ++i) {
        seven.push_back({i * 10.0, 1, 1, 1, 1});
    }
    CAxe axis;
    axis.SetTickTable(seven);
    ASSERT_EQ(axis.TickCount, 5);
    EXPECT_EQ(axis.TickTable[3].Bound, 40);
    EXPECT_EQ(axis.TickTable[4].Bound, 70);
}

// The empty third entry has a grid step of zero and ends the table, so the 1000 entry after it is
// dropped. An empty list clears a table set earlier.
TEST(CAxe, TickTableEndsAtTheFirstEntryWithoutGridStep)
{
    const TickRange list[] = {{10, 1, 1, 1, 1}, {100, 10, 10, 5, 20}, {}, {1000, 1, 1, 1, 1}};
    CAxe axis;
    axis.SetTickTable(list);
    EXPECT_EQ(axis.TickCount, 2);
    axis.SetTickTable({});
    EXPECT_EQ(axis.TickCount, 0);
}

// Bounds are inclusive: a span of 50 still takes the first entry, 51 the second. A span beyond the
// last bound, such as 20000, takes the last entry.
TEST(CAxe, SelectTickStepTakesTheFirstEntryWhoseBoundHoldsTheSpan)
{
    const TickRange list[] = {
        {50, 5, 5, 1, 10}, {500, 50, 50, 10, 100}, {5000, 500, 500, 100, 1000}};
    CAxe axis;
    axis.SetTickTable(list);
    struct Pick {
        int span;
        double labelStep;
    };
    for (const Pick& pick :
         {Pick{0, 10}, Pick{50, 10}, Pick{51, 100}, Pick{4999, 1000}, Pick{20000, 1000}}) {
        axis.SelectTickStep(pick.span);
        EXPECT_EQ(axis.ActiveTick.LabelStep, pick.labelStep) << pick.span;
    }
}

// The first selection puts 50 in ActiveTick.Bound; the second sets the steps to 1 and leaves that
// bound in place. An axis with an empty table falls back the same way.
TEST(CAxe, SelectTickStepFallsBackToUnitStepsKeepingTheBound)
{
    const TickRange list[] = {{50, 5, 5, 1, 10}};
    CAxe axis;
    axis.SetTickTable(list);
    axis.SelectTickStep(10);
    axis.ValueAxis = 0; // placed by index: the table does not apply
    axis.SelectTickStep(10);
    EXPECT_EQ(axis.ActiveTick.Bound, 50);
    EXPECT_EQ(axis.ActiveTick.GridStep, 1.0);
    EXPECT_EQ(axis.ActiveTick.LabelStep, 1.0);
    EXPECT_EQ(axis.ActiveTick.RangeStep, 1.0);

    CAxe empty;
    empty.SelectTickStep(10);
    EXPECT_EQ(empty.ActiveTick.GridStep, 1.0);
}

// The middle is itemCount / 2 rounded down, so both 5 and 4 items give 2. Other values act as an
// index held to the valid range: 9 of 5 gives 4, and -7 gives 0.
TEST(CAxe, KeptItemGivesTheIndexACollapsedAxisShows)
{
    struct Kept {
        int keptItem, itemCount, index;
    };
    for (const Kept& k :
         {Kept{CAxe::KEEP_FIRST, 5, 0}, Kept{CAxe::KEEP_LAST, 5, 4}, Kept{CAxe::KEEP_MIDDLE, 5, 2},
          Kept{CAxe::KEEP_MIDDLE, 4, 2}, Kept{3, 5, 3}, Kept{9, 5, 4}, Kept{-7, 5, 0}}) {
        CAxe axis;
        axis.KeptItem = k.keptItem;
        axis.ItemCount = k.itemCount;
        EXPECT_EQ(axis.ResolveKeptIndex(), k.index) << k.keptItem << " of " << k.itemCount;
    }
}

// Both bytes of the degree sign do not fit after 14 others, so the whole character goes rather
// than leaving a lone 0xC2, which would be invalid UTF-8.
TEST(CAxe, TextsKeepTheirLimitsWithoutSplittingCharacters)
{
    CAxe axis;
    axis.SetUnit("0123456789ABCD\xC2\xB0"); // 14 bytes and a two-byte degree sign
    EXPECT_EQ(axis.Unit, "0123456789ABCD");
    axis.SetUnit("\xC2\xB0");
    EXPECT_EQ(axis.Unit, "\xC2\xB0");
    axis.SetKey(std::string(100, 'K'));
    EXPECT_EQ(axis.Key.size(), CAxe::KEY_LIMIT);
    axis.SetCaption(std::string(300, 'C'));
    EXPECT_EQ(axis.Caption.size(), CAxe::CAPTION_LIMIT);
}

// NaN needs its own check, as it compares false with everything. A refused value leaves the scale
// at its initial 1.0.
TEST(CAxe, SetScaleRefusesScalesThatCannotBeDividedBy)
{
    CAxe axis;
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(axis.SetScale(bad)) << bad;
    }
    EXPECT_EQ(axis.Scale, 1.0);
    EXPECT_TRUE(axis.SetScale(0.1));
    EXPECT_EQ(axis.Scale, 0.1);
}
