/*
 * Pins the stored form of file paths and the way back from it. A table of cases runs both
 * directions at once, so each row fixes the exact stored bytes as well as the round trip. The
 * tests after the table feed the reader alone, with single-backslash Windows paths, lower-case hex
 * digits and escapes that are cut short or malformed.
 */
#include "params/path_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In stored, a character up to 255 is one byte and a higher one is a backslash, an x and four hex
// digits: U+00FF gives the single byte FF, U+0100 the six characters \x0100.
struct EscapeCase {
    const char* name;
    std::u16string path;
    std::string stored;
    // Keeps test names stable: the case prints as its name.
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class PathEscapeRoundTrip : public testing::TestWithParam<EscapeCase> {};

TEST_P(PathEscapeRoundTrip, StoresAndReadsBack)
{
    EXPECT_EQ(EscapePathText(GetParam().path), GetParam().stored);
    EXPECT_EQ(UnescapePathText(GetParam().stored), GetParam().path);
}

// A lone leading backslash shows the clash: doubled, \foo would be stored as \\foo and read back
// as a network path, so its backslash becomes \x005C.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathEscapeRoundTrip,
    testing::Values(EscapeCase{"PlainPath", u"/home/jan/bikes/cbr.ign", "/home/jan/bikes/cbr.ign"},
                    EscapeCase{"DrivePath", u"C:\\Data\\cbr.ign", "C:\\\\Data\\\\cbr.ign"},
                    EscapeCase{"NetworkPath", u"\\\\server\\share\\a.ign",
                               "\\\\\\\\server\\\\share\\\\a.ign"},
                    EscapeCase{"CharactersAbove255", u"/home/jan/\u010Dtvrt\u00FD.ign",
                               "/home/jan/\\x010Dtvrt\xFD.ign"},
                    EscapeCase{"ByteEdge", u"/tmp/\u00FF\u0100", "/tmp/\xFF\\x0100"},
                    // A file name holding a line break must not end the INI line.
                    EscapeCase{"LineBreak", u"/tmp/a\nLeft=0", "/tmp/a\\x000ALeft=0"},
                    EscapeCase{"Empty", u"", ""},
                    // Stored text that would look like an old plain path (read
                    // literally) gets its first character escaped instead.
                    EscapeCase{"DriveThenCharacterAbove255", u"a:\u0101", "\\x0061:\\x0101"},
                    EscapeCase{"DriveThenControlCharacter", u"C:\u0001x", "\\x0043:\\x0001x"},
                    EscapeCase{"OneLeadingBackslash", u"\\foo", "\\x005Cfoo"},
                    EscapeCase{"OnlyABackslash", u"\\", "\\\\"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST(UnescapePathText, TakesOldStyleWindowsPathsLiterally)
{
    // The drive prefix turns decoding off for the whole text; otherwise \x0041 would come back as
    // the letter A.
    EXPECT_EQ(UnescapePathText("C:\\Data\\x0041.ign"), u"C:\\Data\\x0041.ign");
    EXPECT_EQ(UnescapePathText("\\\\server\\share"), u"\\\\server\\share");
    EXPECT_EQ(UnescapePathText("C:\\"), u"C:\\");
}

TEST(UnescapePathText, AcceptsLowerCaseHexDigits)
{
    EXPECT_EQ(UnescapePathText("a\\x010db"), u"a\u010Db");
}

TEST(UnescapePathText, KeepsABackslashThatStartsNoCompleteEscape)
{
    EXPECT_EQ(UnescapePathText("/tmp/a\\x01"), u"/tmp/a\\x01") << "escape cut short at the end";
    EXPECT_EQ(UnescapePathText("/tmp/a\\"), u"/tmp/a\\");
    EXPECT_EQ(UnescapePathText("/tmp/\\xZZZZb"), u"/tmp/\\xZZZZb");
    EXPECT_EQ(UnescapePathText("\\\\"), u"\\") << "one escaped backslash is not a network path";
}

} // namespace
