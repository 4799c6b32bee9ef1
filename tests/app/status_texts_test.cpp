/*
 * Checks how the compiler's date is turned into year, month and day joined by underscores, and how
 * the version and connection texts are put together. No window is needed, as the functions return
 * plain strings. The language is not an argument of the connection text but state set beforehand
 * with SetLanguageIndex.
 */
#include "app/about/build_stamp.h"
#include "app/languages/status_texts.h"
#include "common/language_text.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* buildDate;
    const char* compileDate;
};

TEST(BuildStamp, CompileDateFromTheCompilersDate)
{
    // Month and day are padded to two digits but the year is not, so a missing year gives a single
    // 0.
    const DateCase cases[] = {
        {"Apr 16 2019", "2019_04_16"},
        {"Apr  6 2019", "2019_04_06"}, // the compiler pads a one-digit day with a blank
        {"Jan  1 2000", "2000_01_01"},
        {"Sep 10 2023", "2023_09_10"},
        {"Dec 31 2099", "2099_12_31"},
        {"May  9 2024", "2024_05_09"},
        {"Xyz 12 2024", "2024_00_12"}, // an unknown month reads as 0
        {"Apr", "0_04_00"},            // cut short: nothing read past the end
        {"", "0_00_00"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(CompileDateFrom(c.buildDate), c.compileDate) << '"' << c.buildDate << '"';
    }
}

TEST(BuildStamp, ThisBuildsStampHasTheCompilersForms)
{
    const std::string date = BuildDate();
    // The values change with each build, so only the lengths are fixed: 11 as in "Apr 16 2019", 8
    // as in "10:15:00" and 10 as in "2019_04_16".
    ASSERT_EQ(date.size(), 11u);
    EXPECT_EQ(BuildTime().size(), 8u);
    EXPECT_EQ(CompileDate(), CompileDateFrom(date));
    EXPECT_EQ(CompileDate().size(), 10u);
}

TEST(StatusTexts, VersionText)
{
    EXPECT_EQ(BuildVersionText("2019_04_16"), "VEXA4   RSKEY=96.00   COMPILE=2019_04_16");
    EXPECT_EQ(BuildVersionText(CompileDateFrom("Apr  6 2019")),
              "VEXA4   RSKEY=96.00   COMPILE=2019_04_06");
}

TEST(StatusTexts, ConnectionTextInItsThreeForms)
{
    IdentityTexts unit;
    unit.unit = "Unit = VXA04";
    unit.date = "Date = 12.03.2019";
    unit.time = "10:15";
    const std::string version = "Version = 96.0";

    const std::pair<int, const char*> offline[] = {{LANGUAGE_ENGLISH, "not connected"},
                                                   {LANGUAGE_GERMAN, "nicht verbunden"},
                                                   {LANGUAGE_CZECH, "nepřipojeno"}};
    // The unit's texts and the version are filled in here too, but must not show while there is no
    // connection.
    for (const auto& [language, text] : offline) {
        SetLanguageIndex(language);
        EXPECT_EQ(BuildConnectionText(CONNECTION_NONE, unit, version), text);
    }
    SetLanguageIndex(LANGUAGE_ENGLISH);
    EXPECT_EQ(BuildConnectionText(CONNECTION_VERSION_MISMATCH, unit, "Version = 88.0 !"),
              "Version = 88.0 !");
    // The stamp, serial number and last update are still empty and must leave no gap or empty
    // parentheses.
    EXPECT_EQ(BuildConnectionText(CONNECTION_OK, unit, version),
              "Unit = VXA04   Version = 96.0   Date = 12.03.2019   10:15");

    // With these three set, the stamp replaces the plain unit text, and the date and time drop out
    // although they are still filled. The serial number is given its parentheses, while the last
    // update brings its own.
    unit.stamp = "190312A+Unit = VXA04";
    unit.serialNumber = "190312-101500-00107";
    unit.lastUpdate = "(last update: 01.04.2019-08:00:00)";
    EXPECT_EQ(BuildConnectionText(CONNECTION_OK, unit, version),
              "190312A+Unit = VXA04   Version = 96.0   (190312-101500-00107)   "
              "(last update: 01.04.2019-08:00:00)");
}

} // namespace
