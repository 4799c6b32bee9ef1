#include "params/ini_file.h"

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

    EXPECT_EQ(ini.text(),
              "[FORM_HLAV]\nLeft=40\nPageControl1->ActivePageIndex=3\nFile= /tmp/a b=c.ign \n\n"
              "[Other]\nx=1\n\n");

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
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Top", 0), 17) << "first of two equal keys wins";
    EXPECT_EQ(ini.readString("FORM_HLAV", "Top", ""), " 17 ");
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Width", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Height", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Big", 5), 5);
    EXPECT_EQ(ini.readInt("FORM_HLAV", "Missing", 7), 7);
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
    ini.eraseKey("Missing", "x");
    EXPECT_FALSE(ini.value("S", "MenuHistory00"));
    EXPECT_EQ(ini.readString("S", "MenuHistory01", ""), "b");
}

TEST(IniFile, SavesAndLoadsThroughAFile)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("application.ini").toStdString();
    IniFile ini;
    EXPECT_FALSE(ini.load(path));
    ini.writeInt("FORM_HLAV", "ComPort", 3);
    ASSERT_TRUE(ini.save(path));

    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.readInt("FORM_HLAV", "ComPort", 0), 3);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file left behind";
}

} // namespace
