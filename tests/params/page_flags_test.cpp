/*
 * Checks which flags SetPageFlags turns on for a page number. setFlags hands it flags that are all
 * true, so one it fails to clear shows up, and returns the indexes still set for comparison with a
 * table. Unknown numbers such as 10 and -2 must give none.
 */
#include "params/page_flags.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> setFlags(int page)
{
    PageFlags flags;
    flags.fill(true); // every call starts from scratch, whatever was set before
    SetPageFlags(flags, page);
    std::vector<int> set;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        if (flags[i]) {
            set.push_back(i);
        }
    }
    return set;
}

} // namespace

TEST(PageFlags, ChoosesThePagesConcerned)
{
    struct Case {
        int page;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {PAGE_ALL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {PAGE_MISC, {PAGE_MISC, PAGE_SENSORS}},
        {PAGE_BIKE, {PAGE_BIKE}},
        {PAGE_SENSORS, {}},
        {PAGE_ADVANCE, {PAGE_ADVANCE}},
        {PAGE_SERVO, {PAGE_SERVO}},
        {7, {7}},
        {PAGE_TEST, {PAGE_TEST}},
        {10, {}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setFlags(c.page), c.flags) << "page " << c.page;
    }
}
