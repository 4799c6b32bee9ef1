/*
 * Pins down which typed texts count as one number, with a point or a comma as the decimal mark,
 * and which are refused.
 */
#include "mapedit/typed_number.h"

#include "comma_decimal_locale.h"

#include <gtest/gtest.h>

TEST(ParseTypedNumber, ReadsTheEditorsNumbersWhateverTheLocale)
{
    CommaDecimalLocale czech;
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"12.5", 12.5}, Case{"12,5", 12.5}, Case{"1 500,5", 1500.5}, Case{"-2.5", -2.5},
          Case{" 7 ", 7}, Case{"+3", 3}, Case{",5", 0.5}, Case{"-0", 0}}) {
        const auto parsed = ParseTypedNumber(c.text);
        // A refused text has to end the test here, because the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
    }
}

TEST(ParseTypedNumber, RefusesWhatIsNotOneNumber)
{
    // "1,234.5" would otherwise read as 1.234 and store a value a thousand times too small.
    for (const char* text :
         {"1,234.5", "1.2.3", "", " ", "-", "abc", "12a", "1,2,3", "inf", "nan"}) {
        EXPECT_FALSE(ParseTypedNumber(text).has_value()) << text;
    }
}
