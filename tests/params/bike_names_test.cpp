#include "params/bike_names.h"

#include "common/language_text.h"

#include <gtest/gtest.h>

namespace {

// Every wording of the list is shown in the bike selector and names the
// service batch's files. The wordings are the unit's own, blank runs and
// unaccented Czech included; only a missing wording or an edge blank would
// be a slip of ours.
TEST(BikeNames, EveryWordingIsFilledAndTrimmedInEveryLanguage)
{
    for (const BikeListEntry& entry : BikeList()) {
        for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
            const std::string text = SelectLanguageText(entry.text, language);
            SCOPED_TRACE(text);
            ASSERT_FALSE(text.empty()) << entry.code;
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
        }
    }
}

} // namespace
