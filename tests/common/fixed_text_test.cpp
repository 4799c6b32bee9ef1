/*
 * Checks FixedText's rounding, sign, negative decimal counts and longest output.
 */
#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FixedText, FormatsLikePrintfInTheCLocale)
{
    // 2.5 is an exact tie and rounds to the even 2; -0.5 rounds to zero but keeps its sign.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {12.345, 1, "12.3"}, {-0.5, 0, "-0"}, {2.5, 0, "2"},
        {1.0, 3, "1.000"},   {1.5, -1, "2"}, // no decimals below zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedText(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}

TEST(FixedText, TheLargestDoubleFitsWithItsDecimals)
{
    const std::string text = FixedText(-std::numeric_limits<double>::max(), 2);
    // Sign, 309 integer digits and ".00": 313 characters.
    EXPECT_EQ(text.size(), 1u + 309u + 3u);
    EXPECT_TRUE(text.ends_with(".00"));
}

} // namespace
