#include "params/bike_names.h"

#include "common/language_text.h"

#include <gtest/gtest.h>

namespace {

// Every wording of the list is shown in the bike selector and names the
// service batch's files, which shrink blank runs and bracket a number after
// one: a stray run of blanks would both show and rename the file.
TEST(BikeNames, EveryWordingIsTidyInEveryLanguage)
{
    for (const BikeListEntry& entry : BikeList()) {
        for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
            const std::string text = SelectLanguageText(entry.text, language);
            SCOPED_TRACE(text);
            ASSERT_FALSE(text.empty()) << entry.code;
            EXPECT_EQ(text.find("  "), std::string::npos) << entry.code;
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            EXPECT_EQ(text.find("snima"), std::string::npos) << "Czech reads \"snímač\"";
        }
    }
}

} // namespace
