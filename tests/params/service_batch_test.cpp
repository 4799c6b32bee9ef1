/*
 * Checks the batch that writes one default parameter file per service bike code into new_ign, and
 * the comparison of that folder with new_ign_old. Most comparison tests save a set, copy it as the
 * old one, alter a file on one side and read the report that the comparison leaves in new_ign.
 * Since the report names every bike code even when nothing differs, the expected text is built on
 * that list of separator lines.
 */
#include "params/service_batch.h"

#include "param_file_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;

TEST(BikeNameToFileName, ShrinksBlankRunsAndBracketsTheNumberAfterOne)
{
    // Two or more blanks before a digit become one blank and an opening bracket, and a single
    // closing bracket ends the name however many were opened: "A  1 B  2  " has two such runs and
    // gives "A (1 B (2)". Before a letter the run shrinks to one blank; at the end it vanishes.
    const std::pair<std::string, std::string> cases[] = {
        {"Yamaha R6", "Yamaha R6"},
        {"Kawasaki  2004", "Kawasaki (2004)"},
        {"Honda  Shadow", "Honda Shadow"},
        {"3 Zylinder   1 Geber", "3 Zylinder (1 Geber)"},
        {"A  1 B  2  ", "A (1 B (2)"},
        {"Trailing   ", "Trailing"},
        {"", ""},
    };
    for (const auto& [name, fileName] : cases) {
        EXPECT_EQ(BikeNameToFileName(name), fileName) << name;
    }
}

class ServiceBatch : public testing::Test {
protected:
    fs::path newFolder() const { return folder.path() / "new_ign"; }
    fs::path oldFolder() const { return folder.path() / "new_ign_old"; }
    std::string report() const { return ReadWholeFile(newFolder() / "compare_all_new.txt"); }

    // Save All New into new_ign, then its files copied to new_ign_old.
    void saveBothSets()
    {
        // An empty message list means that no file failed to be written.
        ASSERT_TRUE(SaveAllNew(ParamState{}, folder.path(), GoldenContext(), {}).empty());
        // The copy creates new_ign_old itself, so that folder must not have to exist beforehand.
        fs::copy(newFolder(), oldFolder());
        fs::remove(oldFolder() / "compare_all_new.txt");
    }

    // The full report for two equal sets: one line per bike code, in rising order of the codes.
    static std::string separators()
    {
        std::string text;
        for (int code = 0; code < SERVICE_BIKE_CODES; ++code) {
            text += "------------------------------------------------------   " +
                    ServiceNameOf(code) + "\n";
        }
        return text;
    }

    // A code without a list text goes by its number, so code 22 is bike_22 here and in its file
    // name.
    static std::string ServiceNameOf(int code)
    {
        const std::string text = CurrentBikeListText(code);
        return text.empty() ? "bike_" + std::to_string(code) : text;
    }

    ParamFileTempFolder folder;
};

TEST_F(ServiceBatch, SaveAllNewWritesOneFilePerBikeCodeAndLeavesTheStateAlone)
{
    ParamState state = DefaultsOfBike20();
    // Values set by hand, so that a state which the batch resets or reuses for its own files shows
    // up below.
    state.image.Adrb(172) = 77;
    state.image.Adrb(141) = 5;
    state.currentFile = "mine.ign";
    const ParamState before = state;

    EXPECT_TRUE(SaveAllNew(state, folder.path(), GoldenContext(), {}).empty());

    EXPECT_EQ(state.image, before.image);
    EXPECT_EQ(state.currentFile, before.currentFile);
    EXPECT_EQ(state.pageFlags, before.pageFlags);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(newFolder())) {
        names.insert(entry.path().filename().string());
    }
    // The count also proves that no two codes share a file name, since the later file would
    // replace the earlier one.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SERVICE_BIKE_CODES));
    for (const char* name : {"Yamaha R6.ign", "bike_22.ign", "bike_41.ign", "bike_42.ign",
                             "Classic (1 lobe per revolution, 1-2 pick-ups).ign"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    // What Save writes after New with bike code 20 on a cleared image.
    EXPECT_EQ(ReadWholeFile(newFolder() / "Yamaha R6.ign"), GoldenDefaultsFile());
}

TEST_F(ServiceBatch, SaveAllNewReportsEveryFileItCannotWrite)
{
    // A plain file named new_ign stops the folder from being made, so each bike code must yield
    // its own error message.
    WriteWholeFile(newFolder(), "a file where the folder should be");
    const std::vector<int> messages = SaveAllNew(ParamState{}, folder.path(), GoldenContext(), {});
    EXPECT_EQ(messages, std::vector<int>(SERVICE_BIKE_CODES, MSG_OPEN_FILE_ERROR));
}

TEST_F(ServiceBatch, IdenticalSetsGiveOnlySeparatorLines)
{
    saveBothSets();
    ASSERT_TRUE(CompareAllNew(folder.path()));
    EXPECT_EQ(report(), separators());
}

TEST_F(ServiceBatch, BuildLineDifferencesAreNotReported)
{
    saveBothSets();
    // The new set gets another build date than the old one, which keeps the date of the golden
    // context.
    ParamFileContext later = GoldenContext();
    later.buildDate = "May  1 2020";
    ASSERT_TRUE(SaveAllNew(ParamState{}, folder.path(), later, {}).empty());
    ASSERT_TRUE(CompareAllNew(folder.path()));
    EXPECT_EQ(report(), separators());
}

TEST_F(ServiceBatch, ChangedLineShowsOnlyTheOldCharactersThatDiffer)
{
    saveBothSets();
    const fs::path newFile = newFolder() / "Yamaha R6.ign";
    std::string changed = ReadWholeFile(newFile);
    const std::size_t at = changed.find("LIMITER          110 ");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 21 characters in length, so the rest of the line keeps its
    // columns and only one digit differs.
    changed.replace(at, 21, "LIMITER          120 ");
    WriteWholeFile(newFile, changed);
    // Report lines count from 1: the line feeds before the changed text, plus one.
    const int lineNumber =
        1 + static_cast<int>(std::count(changed.begin(), changed.begin() + at, '\n'));

    ASSERT_TRUE(CompareAllNew(folder.path()));
    // Old characters equal to the new ones turn into blanks. 110 and 120 part at index 18, which
    // gives 18 blanks, the old 1, then three blanks for the 0, the space and the line end. The new
    // line follows in full.
    const std::string expected = "....line:" + std::to_string(lineNumber) + "\n" +
                                 std::string(18, ' ') + "1" + std::string(3, ' ') + "\n" +
                                 "LIMITER          120 \n\n";
    const std::string text = report();
    const std::string header =
        "------------------------------------------------------   Yamaha R6\n";
    ASSERT_NE(text.find(header + expected), std::string::npos) << text;
    // The length rules out any further output for the other bikes.
    EXPECT_EQ(text.size(), separators().size() + expected.size());
}

TEST_F(ServiceBatch, MissingFilesAreNotedInTheReport)
{
    saveBothSets();
    // One file is missing on each side, because the report words the two notes differently.
    fs::remove(oldFolder() / "Yamaha R6.ign");
    fs::remove(newFolder() / "Harley.ign");
    ASSERT_TRUE(CompareAllNew(folder.path()));
    const std::string text = report();
    EXPECT_NE(text.find("   Yamaha R6\n!!!!!!!!!soubor \"old\" se nepodarilo otevrit \n"),
              std::string::npos);
    EXPECT_NE(
        text.find("   Harley\n!!!!!!!!!soubor \"akt\" se nepodarilo otevrit !!!!!!!!!!!!!!\n"),
        std::string::npos);
}

TEST_F(ServiceBatch, CompareWithoutTheNewFolderWritesNoReport)
{
    EXPECT_FALSE(CompareAllNew(folder.path()));
}

TEST_F(ServiceBatch, LongLinesAreComparedInPiecesOf299Characters)
{
    fs::create_directories(newFolder());
    fs::create_directories(oldFolder());
    const std::string oldLine = std::string(299, 'a') + "XY\r\n";
    const std::string newLine = std::string(299, 'a') + "XZ\r\n";
    WriteWholeFile(oldFolder() / "Harley.ign", oldLine);
    WriteWholeFile(newFolder() / "Harley.ign", newLine);
    ASSERT_TRUE(CompareAllNew(folder.path()));
    // The second piece differs; the old line loses its line feed to the blanking.
    EXPECT_NE(report().find("   Harley\n....line:2\n Y \nXZ\n\n"), std::string::npos);
}

} // namespace
