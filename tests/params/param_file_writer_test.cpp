/*
 * Checks the text WriteParamFile builds from an image and a context, and what SaveParamFile leaves
 * on disk. The text tests start from the defaults of bike 20 and the golden context, change a few
 * values and compare with the golden text or search it for a fragment. The saving tests write into
 * a temporary folder and read the file back, so they also cover a write that breaks off and a
 * folder that does not exist.
 */
#include "params/param_file_writer.h"

#include "param_file_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

TEST(ParamFileWriter, DefaultsOfBike20MatchTheGoldenFileByteForByte)
{
    EXPECT_EQ(WriteParamFile(DefaultsOfBike20().image, GoldenContext()), GoldenDefaultsFile());
}

TEST(ParamFileWriter, CalibrationLinesCloseTheFileOnlyWhileConnected)
{
    ParamFileContext context = GoldenContext();
    context.connected = true;
    context.calibrationEE = 1234;
    context.calibrationFlash = -5;
    context.calibrationNew = 0;
    const std::string text = WriteParamFile(DefaultsOfBike20().image, context);
    // The values start at column 21 whatever the key's length: 16 characters take 5 blanks, 19
    // take 2 and 17 take 4. No line break follows the last value.
    EXPECT_EQ(text, GoldenDefaultsFile() + "\r\nMon_Calib_CoefEE     1234"
                                           "\r\nMon_Calib_CoefFLASH  -5"
                                           "\r\nMon_Calib_CoefNEW    0");
}

TEST(ParamFileWriter, ChannelLinesOfTriggerType14)
{
    ParamState state = DefaultsOfBike20();
    state.image.Adrb(154) = 14;
    // 0xC6 has bits 7 and 6 set and 6 in the low bits: bit 7 adds 64 to give lobe 70, and bit 6 is
    // the edge, printed as 1.
    state.image.Adrb(158) = 0xC6; // lobe 70 on the second edge
    state.image.Adrb(162) = 0x81; // lobe 65: bit 7 is the lobe's bit 6, not pick-up 2
    const std::string text = WriteParamFile(state.image, GoldenContext());
    const std::string line = "\r\n" + std::string(15, ' ');
    EXPECT_NE(text.find(line + "   14     5     2 " + line + "   70     1     0 " + line +
                        "   65     0     0 "),
              std::string::npos);
}

TEST(ParamFileWriter, LabelTextsAreCutTo8190Characters)
{
    ParamFileContext context = GoldenContext();
    context.unitDateLabel = std::string(9000, 'd');
    const std::string text = WriteParamFile(DefaultsOfBike20().image, context);
    // The tab and the time behind the label show that the cut drops only the label's own tail.
    EXPECT_NE(text.find("HEX  " + std::string(8190, 'd') + "\t09:30"), std::string::npos);
}

TEST(ParamFileWriter, SaveWritesTheFile)
{
    ParamFileTempFolder folder;
    const auto path = folder.path() / "data.ign";
    ASSERT_TRUE(SaveParamFile(path, DefaultsOfBike20().image, GoldenContext()));
    EXPECT_EQ(ReadWholeFile(path), GoldenDefaultsFile());
}

TEST(ParamFileWriter, FailedSaveLeavesTheOldFileAsItWas)
{
    ParamFileTempFolder folder;
    const auto path = folder.path() / "data.ign";
    WriteWholeFile(path, "old contents");

    // A file size limit makes the write fail part-way, even for root.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default action
    // would end the test program.
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveParamFile(path, DefaultsOfBike20().image, GoldenContext());
    // The limit holds for the whole process, so it is lifted before the checks below read files or
    // report anything.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile(path), "old contents");
    // One entry means that the failed save left no second, half-written file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ParamFileWriter, SaveIntoAMissingFolderFails)
{
    ParamFileTempFolder folder;
    EXPECT_FALSE(SaveParamFile(folder.path() / "missing" / "data.ign", DefaultsOfBike20().image,
                               GoldenContext()));
}

} // namespace
