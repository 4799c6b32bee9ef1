/*
 * Checks the window title built from a file path, two flags and the current language. The program
 * name is fixed; the path follows only if the first flag is set, and the bootloader note only if
 * the second is not.
 */
#include "common/window_title.h"

#include "common/language_text.h"

#include <gtest/gtest.h>

namespace {

class WindowTitleTest : public ::testing::Test {
protected:
    void TearDown() override { SetLanguageIndex(LANGUAGE_ENGLISH); }
};

TEST_F(WindowTitleTest, ShowsFileAndBootLoaderNote)
{
    struct Case {
        WindowTitleState state;
        int language;
        const char* expected;
    };
    // With both present, the path comes first, then three spaces and the note in the current
    // language.
    const Case cases[] = {
        {{"", false, true}, LANGUAGE_ENGLISH, "  VEXA4 (v96)       "},
        {{"/home/a/bike.ign", false, true}, LANGUAGE_ENGLISH, "  VEXA4 (v96)       "},
        {{"/home/a/bike.ign", true, true},
         LANGUAGE_ENGLISH,
         "  VEXA4 (v96)       /home/a/bike.ign"},
        {{"", false, false}, LANGUAGE_GERMAN, "  VEXA4 (v96)       (Von Bootloader getrennt)"},
        {{"x.ign", true, false},
         LANGUAGE_CZECH,
         "  VEXA4 (v96)       x.ign   (Dočasně odpojeno bootloaderem)"},
        {{"x.ign", false, false},
         LANGUAGE_ENGLISH,
         "  VEXA4 (v96)       (Disconnected by bootloader)"},
    };
    for (const Case& c : cases) {
        SetLanguageIndex(c.language);
        EXPECT_EQ(WindowTitle(c.state), c.expected);
    }
}

} // namespace
