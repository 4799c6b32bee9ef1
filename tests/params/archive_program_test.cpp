#include "params/archive_program.h"
#include "params/archive_scratch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

class StartupArchive : public testing::Test {
protected:
    void SetUp() override
    {
        ProgramArchive() = std::make_unique<CVorda>();
        WriteBytes(host, program);
        fs::create_directories(source / "maps");
        WriteBytes(source / "bike.ign", SampleBytes(500, true));
        WriteBytes(source / "maps" / "advance.ign", SampleBytes(80, true));
    }

    void TearDown() override { ProgramArchive() = std::make_unique<CVorda>(); }

    ScratchFolder scratch;
    fs::path host = scratch / "vexa4";
    fs::path source = scratch / "VORDA" / "NEW_96";
    Bytes program = SampleBytes(3'000, false);
};

TEST_F(StartupArchive, AnEmptyArchiveIsFilledFromTheFolderAndTheProgramFileIsNotTouched)
{
    std::ostringstream out;
    LoadStartupArchive(out, host, source.string());
    const std::string line = "IMPORT \"" + source.string() + "\" \"\"";
    EXPECT_EQ(out.str(), line + "\n (4 files added)\n");
    EXPECT_NE(ProgramArchive()->FindFile("\\NEW_96\\maps", "advance.ign"), nullptr);
    EXPECT_EQ(ProgramArchive()->hostPath(), host);
    // Nothing may write into the program's own file.
    EXPECT_EQ(ProgramArchive()->Save(), 1);
    EXPECT_EQ(ReadBytes(host), program);
}

TEST_F(StartupArchive, AnArchiveThatHoldsEntriesIsKept)
{
    {
        CVorda writer;
        ASSERT_EQ(writer.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
        ASSERT_EQ(writer.MakeDirectory("", "OWN", std::nullopt), 0);
        ASSERT_EQ(writer.Save(), 0);
    }
    std::ostringstream out;
    LoadStartupArchive(out, host, source.string());
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(ProgramArchive()->root().children.size(), 1u);
    EXPECT_EQ(ProgramArchive()->root().children[0].name, "OWN");
}

TEST_F(StartupArchive, AMissingFolderOrProgramFileLeavesAnEmptyArchive)
{
    std::ostringstream out;
    LoadStartupArchive(out, host, (scratch / "nothing").string());
    EXPECT_TRUE(ProgramArchive()->root().children.empty());
    LoadStartupArchive(out, std::nullopt, (scratch / "nothing").string());
    EXPECT_TRUE(ProgramArchive()->root().children.empty());
    EXPECT_EQ(ProgramArchive()->Save(), 1);
}

TEST(StartupArchiveSource, IsTheVersionFolderBesideTheWorkingFolder)
{
    EXPECT_EQ(StartupImportSource(), "../VORDA/NEW_96");
}

} // namespace
