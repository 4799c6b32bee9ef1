/*
 * Covers the checked math functions and the error log they append to. A failing argument yields a
 * result and one log line, while a sound one leaves no file. The fixture moves the process into a
 * fresh temporary folder for each of its tests, so the log starts absent and its lines can be
 * counted.
 */
#include "common/checked_math.h"
#include "common/error_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before the switch below, since TearDown returns here.
        previous_ = fs::current_path();
        // mkdtemp writes the generated name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/vexa_error_log_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        // Leave the folder before deleting it, or the process would stand in a removed directory.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    static std::vector<std::string> logLines()
    {
        std::ifstream file(ERROR_LOG_FILE, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    fs::path previous_;
    fs::path folder_;
};

TEST(MathErrLogLine, PrintsLocalTimeWithoutLeadingZeros)
{
    std::tm time{};
    time.tm_mday = 3;
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 print as 1 and 2024.
    time.tm_mon = 0;
    time.tm_year = 124;
    time.tm_hour = 9;
    time.tm_min = 7;
    time.tm_sec = 5;
    EXPECT_EQ(MathErrLogLine(time, "sqrt"),
              "<LOG TIME=3.1.2024 9:7:5 KRT2008_v96: MATHERR sqrt>\n");
    time.tm_mday = 31;
    time.tm_mon = 11;
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 58;
    EXPECT_EQ(MathErrLogLine(time, "log10"),
              "<LOG TIME=31.12.2024 23:59:58 KRT2008_v96: MATHERR log10>\n");
}

TEST_F(ErrorLogTest, SquareRootOfNegativeGivesOneAndAppendsALine)
{
    EXPECT_EQ(CheckedSqrt(-4.0), 1.0);
    // The repeat shows that a second error is appended rather than overwriting the first.
    EXPECT_EQ(CheckedSqrt(-4.0), 1.0);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        // The time in between varies from run to run, so only the fixed ends are compared.
        EXPECT_TRUE(line.starts_with("<LOG TIME=")) << line;
        EXPECT_TRUE(line.ends_with(" KRT2008_v96: MATHERR sqrt>")) << line;
    }
}

TEST_F(ErrorLogTest, SoundArgumentsLogNothing)
{
    EXPECT_EQ(CheckedSqrt(4.0), 2.0);
    EXPECT_EQ(CheckedSqrt(0.0), 0.0);
    EXPECT_EQ(CheckedLog10(100.0), 2.0);
    EXPECT_DOUBLE_EQ(CheckedSin(M_PI / 2), 1.0);
    EXPECT_DOUBLE_EQ(CheckedCos(0.0), 1.0);
    EXPECT_FALSE(fs::exists(ERROR_LOG_FILE));
}

TEST_F(ErrorLogTest, OtherFailuresKeepTheLibraryResult)
{
    // Only the square root swaps in 1; here the library's infinity or NaN passes through, though
    // each call still logs a line, in call order.
    EXPECT_EQ(CheckedLog10(0.0), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(CheckedLog10(-1.0)));
    EXPECT_TRUE(std::isnan(CheckedSin(INFINITY)));
    EXPECT_TRUE(std::isnan(CheckedCos(-INFINITY)));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with("MATHERR log10>"));
    EXPECT_TRUE(lines[1].ends_with("MATHERR log10>"));
    EXPECT_TRUE(lines[2].ends_with("MATHERR sin>"));
    EXPECT_TRUE(lines[3].ends_with("MATHERR cos>"));
}

TEST_F(ErrorLogTest, UnwritableLogStillHandlesTheError)
{
    fs::create_directory(ERROR_LOG_FILE); // cannot be opened as a file, even by root
    EXPECT_EQ(CheckedSqrt(-1.0), 1.0);
    EXPECT_TRUE(fs::is_directory(ERROR_LOG_FILE));
}

} // namespace
