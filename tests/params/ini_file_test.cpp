/*
 * Checks that IniFile reads back what it writes and copes with text edited by hand. Most tests
 * build text with the write calls or give it to parse, then look at values and at text(); a second
 * object parsing that text shows whether anything changed on the way. Names are found without
 * regard to case, values are kept byte for byte, and whatever could not survive a round trip is
 * refused at writing. One test goes through a real file.
 */
#include "params/ini_file.h"

#include "params/settings_file_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(IniFile, KeepsKeysInWriteOrderAndValuesRaw)
{
    IniFile ini;
    ini.writeInt("FORM_HLAV", "Left", -12);
    ini.writeString("FORM_HLAV", "PageControl1->ActivePageIndex", "3");
    ini.writeString("FORM_HLAV", "File", " /tmp/a b=c.ign ");
    ini.writeString("Other", "x", "1");
    ini.writeInt("FORM_HLAV", "LEFT", 40); // replaces in place, keeps the first spelling

    // Left keeps its first place and spelling but has the later value 40. The blanks around the
    // File value stay, and only the first = splits the line, so the one in the path belongs to the
    // value. An empty line closes each section.
    EXPECT_EQ(ini.text(), "[FORM_HLAV]\r\nLeft=40\r\nPageControl1->ActivePageIndex=3\r\n"
                          "File= /tmp/a b=c.ign \r\n\r\n[Other]\r\nx=1\r\n\r\n");

    IniFile back;
    back.parse(ini.text());
    EXPECT_EQ(back.readString("form_hlav", "file", ""), " /tmp/a b=c.ign ");
    EXPECT_EQ(back.readInt("Form_Hlav", "pagecontrol1->activepageindex", -1), 3);
    EXPECT_EQ(back.text(), ini.text());
}

TEST(IniFile, ReadsHandWrittenFiles)
{
    IniFile ini;
    ini.parse(
        "; comment\r\nstray=1\r\n [ FORM_HLAV ] \r\n  Top = 17 \r\nWidth=abc\r\nHeight=12x\r\n"
        "Big=99999999999\r\nnoequals\r\nTop=99\r\n=5\r\n");
    // The key is trimmed but the value is not: Top = 17 is stored with its blanks, which readInt
    // skips and readString returns.
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Top", 0), 17) << "first of two equal keys wins";
    EXPECT_EQ(ini.readString("FORM_HLAV", "Top", ""), " 17 ");
    // A number must fill the whole value and fit an int. Otherwise the caller's default comes
    // back, so 12x gives 5 and not 12.
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Width", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Height", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Big", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Missing", 7), 7);
    // stray stands before the first header and belongs to no section. A line without = and a line
    // with an empty key are dropped.
    EXPECT_FALSE(ini.value("FORM_HLAV", "stray"));
    EXPECT_FALSE(ini.value("FORM_HLAV", "noequals"));
    EXPECT_FALSE(ini.value("FORM_HLAV", ""));
}

TEST(IniFile, EraseKeyRemovesOnlyThatKey)
{
    IniFile ini;
    ini.writeString("S", "MenuHistory00", "a");
    ini.writeString("S", "MenuHistory01", "b");
    ini.eraseKey("s", "menuhistory00");
    // Erasing from a section that does not exist does nothing.
    ini.eraseKey("Missing", "x");
    EXPECT_FALSE(ini.value("S", "MenuHistory00"));
    EXPECT_EQ(ini.readString("S", "MenuHistory01", ""), "b");
}

TEST(IniFile, SavesThroughAFile)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("application.ini").toStdString();
    IniFile ini;
    ini.writeInt("FORM_HLAV", "ComPort", 3);
    ASSERT_TRUE(ini.save(path));

    IniFile back;
    // A failed read turns into empty text, so it shows up below as the default 0 instead of 3.
    back.parse(ReadFileBounded(path, 1000).value_or(""));
    EXPECT_EQ(back.readInt("FORM_HLAV", "ComPort", 0), 3);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file left behind";
}

} // namespace

namespace {

// Every kind of line end ends a line, and none of its bytes reaches a key,
// a value or a section name.
TEST(IniFile, EveryLineEndEndsALine)
{
    for (const std::string_view end : {"\n", "\r\n", "\r\r\n", "\r", "\n\r"}) {
        std::string text = "[FORM_HLAV]";
        // The tab before [ODD] must not hide the header, or Top would land in FORM_HLAV, which the
        // last check rules out.
        for (const std::string_view line : {"File=/tmp/a.ign", "ComPort=3", "\t[ODD]", "Top=5"}) {
            text += end;
            text += line;
        }
        text += end;
        IniFile ini;
        ini.parse(text);
        const std::string shown = "line end \"" + std::string(end) + "\"";
        EXPECT_EQ(ini.readString("FORM_HLAV", "File", ""), "/tmp/a.ign") << shown;
        EXPECT_EQ(ini.readInt("FORM_HLAV", "ComPort", 0), 3) << shown;
        EXPECT_EQ(ini.readInt("ODD", "Top", 0), 5) << shown;
        EXPECT_FALSE(ini.value("FORM_HLAV", "Top")) << shown;
    }
}

// A line that starts with a carriage return and a bracket (a hand edit, or
// LF CR line ends) is a section header, and the next save keeps it one: the
// keys after it never move into the settings section.
TEST(IniFile, ABracketAfterACarriageReturnStaysASectionAcrossASave)
{
    IniFile ini;
    // The =x after the bracket makes the line look like a key as well. Read that way, NOTES would
    // never open and Left=9 would fall into FORM_HLAV.
    ini.parse("[FORM_HLAV]\nComPort=3\n\r[NOTES]=x\nLeft=9\n");
    // This key goes into the earlier section although NOTES was the last one read.
    ini.writeInt("FORM_HLAV", "Top", 4);

    IniFile back;
    back.parse(ini.text());
    EXPECT_EQ(back.readInt("FORM_HLAV", "ComPort", 0), 3);
    EXPECT_EQ(back.readInt("FORM_HLAV", "Top", 0), 4);
    EXPECT_FALSE(back.value("FORM_HLAV", "Left"));
    EXPECT_EQ(back.readInt("NOTES", "Left", 0), 9);
    EXPECT_EQ(back.text(), ini.text());
}

// Names and values that would read back as something else are refused.
TEST(IniFile, RefusesWhatCouldNotBeReadBackAsWritten)
{
    IniFile ini;
    // Each entry would come back changed: a leading [ reads as a header, a leading ; as a comment,
    // an = in a key splits too early, blanks at the edges of a name are trimmed, an empty key is
    // dropped, a line end breaks the line, and a ] closes the section name early.
    const struct {
        std::string_view section, key, value;
    } refused[] = {
        {"S", "[S2]", "1"},  {"S", ";note", "1"}, {"S", "a=b", "1"},  {"S", " key", "1"},
        {"S", "key\t", "1"}, {"S", "", "1"},      {"S", "k\rx", "1"}, {"S", "k", "line\nnext"},
        {"S", "k", "x\ry"},  {"S]", "k", "1"},    {" S", "k", "1"},   {"S\n", "k", "1"},
    };
    for (const auto& entry : refused) {
        EXPECT_FALSE(ini.writeString(entry.section, entry.key, entry.value))
            << entry.section << " " << entry.key << " " << entry.value;
    }
    // A refused write does not leave an empty section behind either.
    EXPECT_EQ(ini.text(), "");
    // The same signs are allowed where they cannot mislead the reader: ; and brackets after the
    // key's first letter, and blanks, = and brackets in the value.
    EXPECT_TRUE(ini.writeString("S", "k;[]", " =[x]; "));
    IniFile back;
    back.parse(ini.text());
    EXPECT_EQ(back.readString("S", "k;[]", "?"), " =[x]; ");
    EXPECT_EQ(back.text(), ini.text());
}

TEST(IniFile, WritesCarriageReturnLineFeedLineEnds)
{
    IniFile ini;
    ini.writeInt("FORM_HLAV", "Left", 1);
    ini.writeInt("FORM_HLAV", "Top", 2);
    EXPECT_EQ(ini.text(), "[FORM_HLAV]\r\nLeft=1\r\nTop=2\r\n\r\n");
}

} // namespace
