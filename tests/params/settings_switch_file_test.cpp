/*
 * Writes a text into a file in a temporary folder, has ReadTestSwitchFile read it by path and
 * compares the two switches that come back. Each row of the table pairs one text with its expected
 * result, and a separate test gives a path that does not exist.
 */
#include "params/settings_switch_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

struct SwitchCase {
    const char* name;
    const char* text;
    bool testMode;
    int testComPort;
    // Keeps test names stable: the case prints as its name.
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchFile : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchFile, Reads)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath(TEST_SWITCH_FILE_NAME).toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(path) << GetParam().text;
    const TestSwitches switches = ReadTestSwitchFile(path);
    EXPECT_EQ(switches.testMode, GetParam().testMode);
    EXPECT_EQ(switches.testComPort, GetParam().testComPort);
}

// In "TEST_COM TEST_ENABLE" the word after TEST_COM is no number, so the port stays 0 and that
// word still turns the test mode on.
INSTANTIATE_TEST_SUITE_P(
    Texts, SwitchFile,
    testing::Values(
        SwitchCase{"NumberThenEnable", "TEST_COM 5\nTEST_ENABLE\n", true, 5},
        SwitchCase{"Empty", "", false, 0}, SwitchCase{"TabSeparated", "TEST_COM\t12", false, 12},
        SwitchCase{"NumberMissingLeavesTheWord", "TEST_COM TEST_ENABLE", true, 0},
        SwitchCase{"NumberMissingAtEnd", "TEST_COM", false, 0},
        SwitchCase{"CaseAndWholeWordMatter", "test_enable TEST_ENABLEX TEST_COM 7x", false, 0},
        SwitchCase{"LaterPortWins", "noise TEST_ENABLE noise TEST_COM 3 TEST_COM 4", true, 4}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST(SwitchFile, MissingFileTurnsEverythingOff)
{
    const TestSwitches switches = ReadTestSwitchFile("/nonexistent/folder/switches");
    EXPECT_FALSE(switches.testMode);
    EXPECT_EQ(switches.testComPort, 0);
}

} // namespace
