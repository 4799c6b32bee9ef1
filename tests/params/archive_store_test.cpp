#include "params/archive_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> childNames(const VORDA_FILE& directory)
{
    std::vector<std::string> names;
    for (const VORDA_FILE& child : directory.children) {
        names.push_back(child.name);
    }
    return names;
}

// \MAPS (directory) with the files a.ign, b.ign, c.ign, and \readme.txt.
class ArchiveTree : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(archive.MakeDirectory("", "MAPS", std::nullopt), 0);
        for (const char* name : {"a.ign", "b.ign", "c.ign"}) {
            ASSERT_EQ(archive.CreateEmptyFile("\\MAPS", name), 0);
        }
        ASSERT_EQ(archive.CreateEmptyFile("", "readme.txt"), 0);
    }

    CVorda archive;
};

TEST_F(ArchiveTree, NamesAreFoundWithoutRegardToCase)
{
    EXPECT_NE(archive.FindFile("\\maps", "A.IGN"), nullptr);
    EXPECT_NE(archive.FindEntry(nullptr, "maps\\B.Ign"), nullptr);
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\Maps"), archive.FindChild(nullptr, "mApS"));
    // A directory is not a file, and a file is not a directory.
    EXPECT_EQ(archive.FindFile("", "MAPS"), nullptr);
    EXPECT_EQ(archive.MakeDirectory("", "README.TXT", std::nullopt), 1);
    EXPECT_EQ(archive.CreateEmptyFile("", "maps"), 1);
    // Existing entries count as made.
    EXPECT_EQ(archive.MakeDirectory("", "maps", std::nullopt), 0);
    EXPECT_EQ(archive.CreateEmptyFile("\\MAPS", "A.IGN"), 0);
    EXPECT_EQ(archive.root().children.size(), 2u);
}

TEST_F(ArchiveTree, PathWalkStopsAtAFileInTheMiddle)
{
    VORDA_FILE* maps = archive.FindDirectory(nullptr, "\\MAPS");
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\MAPS\\a.ign\\deeper"), maps);
    EXPECT_EQ(archive.FindEntry(nullptr, "\\MAPS\\a.ign\\deeper"), nullptr);
    EXPECT_EQ(archive.FindDirectory(nullptr, ""), &archive.root());
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\"), &archive.root());
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\nothing"), nullptr);
    EXPECT_EQ(archive.FindDirectory(nullptr, "MAPS\\\\a.ign"), nullptr);
}

TEST_F(ArchiveTree, NamesAreCutTo52Characters)
{
    const std::string longName(60, 'x');
    ASSERT_EQ(archive.CreateEmptyFile("", longName), 0);
    const VORDA_FILE* file = archive.FindFile("", std::string(52, 'X'));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, std::string(52, 'x'));
    EXPECT_EQ(archive.FindFile("", longName), file);
}

TEST_F(ArchiveTree, UnusableNamesAreRefused)
{
    for (const char* name : {"", ".", "..", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(archive.MakeDirectory("", name, std::nullopt), 1);
        EXPECT_EQ(archive.CreateEmptyFile("", name), 1);
    }
    EXPECT_EQ(archive.root().children.size(), 2u);
}

TEST_F(ArchiveTree, DeleteFreesTheSubtreeAndClosesTheGap)
{
    EXPECT_EQ(archive.DeleteEntry("\\MAPS", "B.IGN"), 0);
    EXPECT_EQ(childNames(*archive.FindDirectory(nullptr, "\\MAPS")),
              (std::vector<std::string>{"a.ign", "c.ign"}));
    EXPECT_EQ(archive.DeleteEntry("", "maps"), 0);
    EXPECT_EQ(childNames(archive.root()), std::vector<std::string>{"readme.txt"});
    EXPECT_EQ(archive.DeleteEntry("", "maps"), 1);
    EXPECT_EQ(archive.DeleteEntry("\\none", "x"), 1);
}

TEST_F(ArchiveTree, RenameWithinADirectory)
{
    EXPECT_EQ(archive.Rename("\\MAPS\\a.ign", "\\MAPS\\first.ign"), ARCHIVE_MOVE_DONE);
    EXPECT_EQ(childNames(*archive.FindDirectory(nullptr, "\\MAPS")),
              (std::vector<std::string>{"first.ign", "b.ign", "c.ign"}));
    // Only the case changes.
    EXPECT_EQ(archive.Rename("\\MAPS\\B.IGN", "\\MAPS\\B.IGN"), ARCHIVE_MOVE_DONE);
    EXPECT_EQ(archive.FindFile("\\MAPS", "b.ign")->name, "B.IGN");
    // Another entry's name is refused and that entry survives.
    EXPECT_EQ(archive.Rename("\\MAPS\\c.ign", "\\MAPS\\first.ign"), ARCHIVE_MOVE_NAME_TAKEN);
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\MAPS")->children.size(), 3u);
    EXPECT_EQ(archive.Rename("\\MAPS\\none", "\\MAPS\\x"), ARCHIVE_MOVE_NO_ENTRY);
    EXPECT_EQ(archive.Rename("\\none\\a.ign", "\\MAPS\\x"), ARCHIVE_MOVE_NO_DIRECTORY);
    EXPECT_EQ(archive.Rename("\\MAPS\\c.ign", "\\MAPS\\"), ARCHIVE_MOVE_REFUSED);
}

TEST_F(ArchiveTree, MoveCarriesTheSubtree)
{
    ASSERT_EQ(archive.MakeDirectory("", "OLD", std::nullopt), 0);
    EXPECT_EQ(archive.Rename("MAPS", "\\OLD\\MAPS_1"), ARCHIVE_MOVE_DONE);
    EXPECT_EQ(childNames(archive.root()), (std::vector<std::string>{"readme.txt", "OLD"}));
    EXPECT_NE(archive.FindFile("\\OLD\\MAPS_1", "c.ign"), nullptr);
    // The destination already holds the name.
    ASSERT_EQ(archive.CreateEmptyFile("\\OLD", "readme.txt"), 0);
    EXPECT_EQ(archive.MoveEntry("", "\\OLD", "README.TXT", "readme.txt"), ARCHIVE_MOVE_NAME_TAKEN);
    EXPECT_EQ(archive.root().children.size(), 2u);
}

TEST_F(ArchiveTree, MoveIntoASiblingThatFollowsIt)
{
    // Taking MAPS out of the root moves the later sibling B within the table.
    ASSERT_EQ(archive.MakeDirectory("", "B", std::nullopt), 0);
    EXPECT_EQ(archive.MoveEntry("", "\\B", "MAPS", "MAPS"), ARCHIVE_MOVE_DONE);
    EXPECT_NE(archive.FindFile("\\B\\MAPS", "a.ign"), nullptr);
    EXPECT_EQ(childNames(archive.root()), (std::vector<std::string>{"readme.txt", "B"}));
}

TEST_F(ArchiveTree, ADirectoryNeverMovesIntoItself)
{
    ASSERT_EQ(archive.MakeDirectory("\\MAPS", "INNER", std::nullopt), 0);
    EXPECT_EQ(archive.Rename("\\MAPS", "\\MAPS\\MAPS"), ARCHIVE_MOVE_REFUSED);
    EXPECT_EQ(archive.Rename("\\MAPS", "\\MAPS\\INNER\\MAPS"), ARCHIVE_MOVE_REFUSED);
    EXPECT_NE(archive.FindDirectory(nullptr, "\\MAPS\\INNER"), nullptr);
    EXPECT_EQ(archive.root().children.size(), 2u);
}

TEST_F(ArchiveTree, MeasureCountsEntriesAndStoredBytes)
{
    ASSERT_TRUE(archive.ReplaceFileContent(*archive.FindFile("", "readme.txt"), "hello"));
    int directories = 0;
    int files = 0;
    EXPECT_EQ(archive.MeasureTree("", directories, files), 5 * VORDA_FILE::ENTRY_BYTES + 5);
    EXPECT_EQ(directories, 1);
    EXPECT_EQ(files, 4);
    EXPECT_EQ(archive.MeasureTree("\\none", directories, files), 0u);
    EXPECT_EQ(files, 4);
}

TEST(ArchiveStore, ChildTablesGrowTwentyEntriesAtATime)
{
    CVorda archive;
    ASSERT_EQ(archive.MakeDirectory("", "D", std::nullopt), 0);
    VORDA_FILE* directory = archive.FindDirectory(nullptr, "D");
    EXPECT_EQ(directory->size, 1580u);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(archive.CreateEmptyFile("D", "f" + std::to_string(i)), 0);
    }
    EXPECT_EQ(directory->size, 1580u);
    ASSERT_EQ(archive.CreateEmptyFile("D", "f20"), 0);
    EXPECT_EQ(directory->size, 3160u);
}

TEST(ArchiveStore, ADirectoryHoldsAtMost4095Entries)
{
    CVorda archive;
    for (int i = 0; i < 4095; ++i) {
        ASSERT_EQ(archive.CreateEmptyFile("", std::to_string(i)), 0);
    }
    EXPECT_EQ(archive.CreateEmptyFile("", "one more"), 1);
    EXPECT_EQ(archive.MakeDirectory("", "one more", std::nullopt), 1);
    EXPECT_EQ(archive.root().children.size(), 4095u);
}

TEST(ArchiveStore, ClearLeavesARootThatIsNoDirectory)
{
    CVorda archive;
    ASSERT_EQ(archive.MakeDirectory("", "D", std::nullopt), 0);
    archive.ClearTree();
    EXPECT_FALSE(archive.root().isDirectory());
    EXPECT_EQ(archive.FindDirectory(nullptr, ""), nullptr);
    EXPECT_EQ(archive.MakeDirectory("", "D", std::nullopt), 1);
    EXPECT_EQ(archive.CreateEmptyFile("", "f"), 1);
}

} // namespace
