/*
 * Runs archive command lines against a host file in a scratch folder and compares the returned
 * number and the printed text, then looks at the archive, the host or the exported files. The
 * steps of a test share one archive, so each line works on the tree the lines before it left
 * behind, and their order matters. Changes reach the host with SAVE, and a later OPEN reads them
 * back. A separate test covers the splitting of a command's text into two arguments.
 */
#include "params/archive_commands.h"
#include "params/archive_scratch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

// One command line with what it must return and print. The number alone does not tell failure from
// an unknown word: a SET into a missing directory and a nonsense word both return 0, and only the
// first prints an error.
struct Step {
    std::string line;
    int result;
    std::string printed; // after the echo
};

class ArchiveCommands : public testing::Test {
protected:
    // NEW_96, bike.ign, sub and map.ign make up the four items that an IMPORT of the folder
    // reports, since directories are counted as well.
    void SetUp() override
    {
        WriteBytes(host, SampleBytes(1'000, false));
        fs::create_directories(scratch / "NEW_96" / "sub");
        WriteBytes(scratch / "NEW_96" / "bike.ign", SampleBytes(400, true));
        WriteBytes(scratch / "NEW_96" / "sub" / "map.ign", SampleBytes(50, true));
        WriteBytes(scratch / "single.txt", SampleBytes(30, true));
        fs::create_directory(out);
    }

    // Runs each line in turn and checks its echo, its text and its result.
    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.line);
            std::ostringstream printed;
            EXPECT_EQ(ExecuteArchiveCommand(archive, step.line, printed), step.result);
            // The echo is the line exactly as given, with its leading and trailing blanks and its
            // own letter case.
            EXPECT_EQ(printed.str(), step.line + "\n" + step.printed);
        }
    }

    std::string quoted(const fs::path& path) const { return "\"" + path.string() + "\""; }

    ScratchFolder scratch;
    fs::path host = scratch / "host.bin";
    fs::path out = scratch / "out";
    // Null until an OPEN succeeds; the commands receive it by reference and so can fill it.
    std::unique_ptr<CVorda> archive;
};

// With no archive, SAVE, MKDIR and CLEAR get the same answer as a nonsense word: 0 and the bare
// echo. A failed OPEN leaves the pointer null.
TEST_F(ArchiveCommands, WithoutAnArchiveOnlyOpenAndClearAreKnown)
{
    run({
        {"SAVE", 0, ""},
        {"MKDIR \\a", 0, ""},
        {"CLEAR", 0, ""},
        {"NONSENSE words", 0, ""},
        {"OPEN " + (scratch / "missing").string(), 5, " (error)\n"},
        {"OPEN", 5, " (error)\n"},
    });
    EXPECT_EQ(archive, nullptr);
}

// a.txt is set, exported, renamed to b.txt and deleted, so it is missing from the final count. The
// second MKDIR, in other letters, reports success but adds no second directory.
TEST_F(ArchiveCommands, FullSession)
{
    const std::string newDir = (scratch / "NEW_96").string();
    run({
        {"OPEN " + host.string(), 5, " (opened)\n"},
        {"IMPORT " + newDir + " \"\"", 1, " (4 files added)\n"},
        {"import " + quoted(scratch / "single.txt") + " \\NEW_96\\sub", 1, " (1 file added)\n"},
        {"IMPORT " + quoted(scratch / "missing") + " \"\"", 1, ""},
        {"  MkDir   \\MAPS  ", 1, " (directory created)\n"},
        {"MKDIR \\maps", 1, " (directory created)\n"},
        {"MKDIR \\none\\x", 1, " (error)\n"},
        {"SET \\MAPS\\a.txt \"hello world\" ignored", 1, " (file rewritten)\n"},
        {"SET \\MAPS\\empty.txt \"\"", 1, " (file rewritten)\n"},
        {"SET \\none\\a.txt x", 0, " (error)\n"},
        {"SET \\MAPS x", 0, " (error)\n"},
        {"EXPORT \\MAPS\\a.txt " + out.string(), 2, " (1 files extracted)\n"},
        {"EXPORT \\NEW_96\\sub " + out.string(), 0, ""},
        {"EXPORT \\NEW_96\\none " + out.string(), 0, ""},
        {"EXPORT \\NEW_96\\bike.ign " + quoted(scratch / "missing"), 2, " (error)\n"},
        {"RENAME \\MAPS\\a.txt \\MAPS\\b.txt", 1, " (1 file renamed)\n"},
        {"RENAME \\MAPS\\b.txt \\MAPS\\empty.txt", 1, " (error)\n"},
        {"RENAME \\MAPS \\MAPS\\inner", 1, " (error)\n"},
        {"DELETE \\MAPS\\b.txt", 1, " (1 files deleted)\n"},
        {"DELETE \\MAPS\\b.txt", 1, " (error)\n"},
    });
    // NEW_96, bike.ign (packed), sub, sub\map.ign, sub\single.txt, MAPS, MAPS\empty.txt
    int directories = 0;
    int files = 0;
    // The byte total serves twice: SAVE must report it, and the archive opened again must measure
    // the same.
    const std::uint64_t bytes = archive->MeasureTree("", directories, files);
    // Three directories and four files; the root itself is not counted.
    EXPECT_EQ(directories + files, 7);
    run({{"SAVE", 9, " (stored " + std::to_string(bytes) + " bytes - 7 items)\n"}});
    // Only the quoted text was stored, without its quotes and without the word after it.
    EXPECT_EQ(ReadBytes(out / "a.txt"),
              (Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}));

    run({{"OPEN " + host.string(), 5, " (opened)\n"}});
    EXPECT_EQ(archive->MeasureTree("", directories, files), bytes);
    // A file without contents must survive saving and loading as an entry of size 0.
    EXPECT_EQ(archive->FindFile("\\MAPS", "empty.txt")->size, 0u);
}

// The first SAVE stores one directory entry of 79 bytes behind the host's 1000. The length check
// at the end therefore holds only if the SAVE after CLEAR takes that data off again.
TEST_F(ArchiveCommands, ClearLeavesNothingThatTakesEntries)
{
    run({
        {"OPEN " + host.string(), 5, " (opened)\n"},
        {"MKDIR \\A", 1, " (directory created)\n"},
        {"SAVE", 9, " (stored 79 bytes - 1 items)\n"},
        {"CLEAR", 5, " (cleared)\n"},
        {"MKDIR \\A", 1, " (error)\n"},
        {"SET a.txt x", 0, " (error)\n"},
        {"IMPORT " + quoted(scratch / "single.txt") + " \"\"", 1, " (error)\n"},
        {"SAVE", 9, " (stored 0 bytes - 0 items)\n"},
    });
    // The archive is gone and the host is as long as before.
    EXPECT_EQ(fs::file_size(host), 1'000u);
}

// A keyword must end at a blank, a tab or the end of the line, so MKDIRX is an unknown word and
// not a MKDIR. Paths ignore case too: \a deletes \A.
TEST_F(ArchiveCommands, KeywordsAreWholeWordsInAnyCase)
{
    run({
        {"open " + host.string(), 5, " (opened)\n"},
        {"MKDIRX \\A", 0, ""},
        {"DELETEME \\A", 0, ""},
        {"SETTING \\a.txt x", 0, ""},
        {"\tmkdir\t\\A", 1, " (directory created)\n"},
        {"Delete \\a", 1, " (1 files deleted)\n"},
    });
}

// IMPORT needs its target even for the root, which is written as an empty pair of quotes. A quote
// that is never closed swallows the rest of the line, so that argument does not count.
TEST_F(ArchiveCommands, MissingArgumentsAndOpenQuotesAreErrors)
{
    run({
        {"OPEN " + host.string(), 5, " (opened)\n"},
        {"IMPORT " + quoted(scratch / "single.txt"), 1, " (error)\n"},
        {"IMPORT \"" + (scratch / "single.txt").string() + " \\", 1, " (error)\n"},
        {"EXPORT \\a.txt", 0, " (error)\n"},
        {"SET \\a.txt", 0, " (error)\n"},
        {"SET \\a.txt \"open text", 0, " (error)\n"},
        {"MKDIR", 1, " (error)\n"},
        {"MKDIR \"\\A", 1, " (error)\n"},
        {"DELETE", 1, " (error)\n"},
        {"RENAME \\a.txt", 1, " (error)\n"},
        {"OPEN", 5, " (error)\n"},
    });
    // A failed OPEN without a path keeps the archive.
    EXPECT_NE(archive, nullptr);
    // None of the failed lines may have added an entry.
    EXPECT_TRUE(archive->root().children.empty());
}

// The dot is dropped when the directory is made, which is why SET finds it as \dir.
TEST_F(ArchiveCommands, AFinalDotIsDroppedFromNames)
{
    run({
        {"OPEN " + host.string(), 5, " (opened)\n"},
        {"MKDIR \\dir.", 1, " (directory created)\n"},
        {"SET \\dir\\file. x", 1, " (file rewritten)\n"},
    });
    EXPECT_NE(archive->FindFile("\\dir", "file"), nullptr);
}

TEST(ArchiveArguments, ParseTwoArguments)
{
    // A missing argument is nullopt, while an empty pair of quotes gives an empty string. An open
    // quote makes the text malformed but keeps an argument already read, as in the case that still
    // yields "one".
    struct Case {
        std::string text;
        bool wellFormed;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    const Case cases[] = {
        {"", true, std::nullopt, std::nullopt},      {"   ", true, std::nullopt, std::nullopt},
        {"one", true, "one", std::nullopt},          {"one two three", true, "one", "two"},
        {" \"a b\"\t\"c d\" e", true, "a b", "c d"}, {"\"\" \"\"", true, "", ""},
        {"one \"", false, "one", std::nullopt},      {"\"open", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TwoArguments parsed = ParseTwoArguments(c.text);
        EXPECT_EQ(parsed.wellFormed, c.wellFormed);
        // The placeholder keeps a missing argument distinct from an empty one in the comparison.
        EXPECT_EQ(parsed.first.value_or("<none>"), c.first.value_or("<none>"));
        EXPECT_EQ(parsed.second.value_or("<none>"), c.second.value_or("<none>"));
    }
}

} // namespace
