/*
 * Checks the texts made from scaled raw integers and from axis tick values: digit groups,
 * decimals, units, suffixes and extreme scales. The two case tables are run through shared
 * helpers, first as the process starts and then under a decimal-comma locale, so both runs demand
 * identical texts.
 */
#include "mapedit/value_format.h"

#include "comma_decimal_locale.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct ValueCase {
    std::int32_t raw;
    double scale;
    const char* text;
};

// The value is raw times scale: 12345 x 0.1 is 1234.5, grouped by a blank to "1 234.5". Trailing
// zeros go, so 1500 x 0.001 gives "1.5". The smallest 32-bit number is written as a subtraction
// because its digits alone do not fit an int.
const ValueCase VALUE_CASES[] = {
    {65, 100.0, "6 500"},
    {1234, 0.1, "123.4"},
    {12345, 0.1, "1 234.5"},
    {7, 0.02, "0.14"},
    {1500, 0.001, "1.5"},
    {-1234, 1.0, "-1 234"},
    {-123, 1.0, "-123"},
    {12, 0.5, "6"},
    {0, 0.1, "0"},
    {-5, 0.1, "-0.5"},
    {1234567, 1.0, "1 234 567"},
    {-2147483647 - 1, 1.0, "-2 147 483 648"},
    {250, 100.0, "25 000"},
    {100, 1.0, "100"},
    {-1000, 0.25, "-250"},
};

struct TickCase {
    double step;
    double value;
    const char* text;
};

// The step sets suffix and decimals, the value is rounded to them: step 0.0005 turns 0.0123 into
// "12.30m", step 0.5 turns 2.26 into "2.3". A negative value that rounds to zero loses its minus
// sign.
const TickCase TICK_CASES[] = {
    {0.0005, 0.0123, "12.30m"}, {0.005, 0.012, "12m"}, {0.05, 0.5, "0.50"},
    {0.5, 2.26, "2.3"},         {500, 4000, "4000"},   {2000, 12000, "12k"},
    {2000000, 3000000, "3M"},   {10, -5, "-5"},        {10, -1e-12, "0"},
    {0.05, -0.001, "0.00"},
};

void expectAllValueTexts()
{
    for (const ValueCase& c : VALUE_CASES) {
        EXPECT_EQ(FormatValue(c.raw, c.scale), c.text) << c.raw << " x " << c.scale;
    }
}

void expectAllTickTexts()
{
    for (const TickCase& c : TICK_CASES) {
        EXPECT_EQ(FormatTickLabel(c.step, c.value), c.text) << c.step << ", " << c.value;
    }
}

} // namespace

TEST(FormatValue, ScalesDecimalsAndDigitGroups)
{
    expectAllValueTexts();
}

TEST(FormatValue, AppendsTheUnitOnlyWhenAsked)
{
    EXPECT_EQ(FormatValue(5, 1.0, "%", 1), "5 %");
    EXPECT_EQ(FormatValue(5, 1.0, "%", 0), "5");
    EXPECT_EQ(FormatValue(1234, 0.1, "kPa", 1), "123.4 kPa");
}

TEST(FormatValue, AnUnusableScaleCountsAsOne)
{
    EXPECT_EQ(FormatValue(1234, 0.0), "1 234");
    EXPECT_EQ(FormatValue(1234, -0.1), "1 234");
    EXPECT_EQ(FormatValue(1234, std::numeric_limits<double>::quiet_NaN()), "1 234");
    EXPECT_EQ(FormatValue(3, std::numeric_limits<double>::infinity()), "3");
}

TEST(FormatValue, ExtremeScalesStayBounded)
{
    EXPECT_EQ(FormatValue(1, 1e-300).size(), 302u); // "0." and 300 decimals, nothing cut
    const std::string huge = FormatValue(std::numeric_limits<std::int32_t>::max(), 1e300);
    // About 2.1e9 times 1e300 exceeds the largest double, so the product is infinite.
    EXPECT_EQ(huge, "inf");
}

TEST(FormatTickLabel, TheStepDecidesTheForm)
{
    expectAllTickTexts();
}

TEST(FormatValue, KeepsTheDecimalPointUnderACommaLocale)
{
    CommaDecimalLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "no Czech or German locale could be made";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5"); // the switch really took effect

    expectAllValueTexts();
    expectAllTickTexts();
}
