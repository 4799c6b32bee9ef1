/*
 * Checks how FitRectToMonitor brings a window rectangle back onto a monitor. Each FitCase gives a
 * rectangle, the monitors present and the expected result, and one parameterized test runs them
 * all.
 */
#include "params/fit_rect.h"

#include <gtest/gtest.h>

#include <vector>

// Readable failure output for the rectangles.
void PrintTo(const ScreenRect& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// The two screens share the edge at x = 1920 but differ in height, so a result shows which one was
// used.
const ScreenRect MAIN_SCREEN{0, 0, 1920, 1080};
const ScreenRect RIGHT_SCREEN{1920, 0, 3200, 1024};

struct FitCase {
    // Also becomes part of the test's name, where gtest takes only letters, digits and
    // underscores.
    const char* name;
    ScreenRect rect;
    std::vector<ScreenRect> monitors;
    ScreenRect fitted;
    // Keeps test names stable: the case prints as its name.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class FitRect : public testing::TestWithParam<FitCase> {};

TEST_P(FitRect, Fits)
{
    EXPECT_EQ(FitRectToMonitor(GetParam().rect, GetParam().monitors), GetParam().fitted);
}

// The monitor needing the smallest move wins, and the size is kept where it fits. 1800 to 2400
// sticks out 480 past the main screen but 120 before the right one, so it moves to 1920. 1820 to
// 2020 sticks out 100 either way, and the first monitor is taken. A height of 1500 is cut to 1080
// while the width stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRect,
    testing::Values(
        FitCase{
            "InsideStays", {100, 100, 900, 700}, {MAIN_SCREEN, RIGHT_SCREEN}, {100, 100, 900, 700}},
        FitCase{"OnSecondMonitorStays",
                {2000, 10, 3000, 900},
                {MAIN_SCREEN, RIGHT_SCREEN},
                {2000, 10, 3000, 900}},
        FitCase{"MonitorGoneComesBackOnNearest",
                {2500, 100, 3300, 700},
                {MAIN_SCREEN},
                {1120, 100, 1920, 700}},
        FitCase{"OffTopLeftMovesIn", {-300, -40, 500, 600}, {MAIN_SCREEN}, {0, 0, 800, 640}},
        FitCase{"LargerThanMonitorSpansIt", {-100, -50, 3000, 2000}, {MAIN_SCREEN}, MAIN_SCREEN},
        FitCase{"TallerOnlyKeepsWidth", {100, 500, 900, 2000}, {MAIN_SCREEN}, {100, 0, 900, 1080}},
        FitCase{"StraddlingPicksLeastOverhang",
                {1800, 100, 2400, 500},
                {MAIN_SCREEN, RIGHT_SCREEN},
                {1920, 100, 2520, 500}},
        FitCase{"TieTakesFirstMonitor",
                {1820, 100, 2020, 500},
                {MAIN_SCREEN, RIGHT_SCREEN},
                {1720, 100, 1920, 500}},
        FitCase{"FarAwayStillComesBack",
                {2'000'000'000, 0, 2'000'000'800, 600},
                {MAIN_SCREEN},
                {1120, 0, 1920, 600}},
        FitCase{"NoMonitorsLeavesIt", {-5000, 0, -4000, 600}, {}, {-5000, 0, -4000, 600}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

} // namespace
