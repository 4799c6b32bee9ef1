/*
 * Drives CVorda against real files in a scratch folder: content goes in through ImportFile or
 * ImportDirectory, sits in a tree of VORDA_FILE entries, and comes out through ExportFile. The
 * round trip saves into a host file and reads it back with a second CVorda, so nothing still held
 * in memory can hide a loss. Imports answer 0 when they succeed and 1 when they refuse, while
 * exports answer an ARCHIVE_EXPORT code. Some tests set the item counter to 0 first, so that it
 * shows the work of one call alone.
 */
#include "params/archive_scratch.h"
#include "params/archive_store.h"
#include "params/archive_time.h"
#include "params/flushed_files.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Converts to the archive's 100-nanosecond units. Comparing two files through this helper ignores
// the finer digits of the disk's time, which an import cannot keep.
std::uint64_t fileTimeOf(const fs::path& path)
{
    return FileTimeFromTimespec(ModifiedTime(path));
}

// The lengths sit on both sides of two limits: 100 bytes stay raw and 101 may be packed,
// ARCHIVE_MAX_FILE_SIZE is accepted and one byte more is refused. Noise of 101 bytes stays raw
// too, since length alone does not decide.
TEST(ArchiveImport, SmallFilesStayRawAndLargeOnesArePackedWhenThatHelps)
{
    struct Case {
        std::size_t length;
        bool compressible;
        std::uint32_t sizeGiven; // 0: unknown, measured from the file
        int result;
        bool packed;
    };
    // The last two cases differ only in where the length comes from: once the caller gives it,
    // once it is measured. Both ways must end in the same refusal.
    const Case cases[] = {
        {0, true, 0, 0, false},
        {100, true, 100, 0, false},
        {101, true, 101, 0, true},
        {101, false, 0, 0, false},
        {ARCHIVE_MAX_FILE_SIZE, true, 0, 0, true},
        {ARCHIVE_MAX_FILE_SIZE + 1, true, ARCHIVE_MAX_FILE_SIZE + 1, 1, false},
        {ARCHIVE_MAX_FILE_SIZE + 1, true, 0, 1, false},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.compressible ? " packable" : " noise"));
        const Bytes content = SampleBytes(c.length, c.compressible);
        WriteBytes(scratch / "file.bin", content);
        CVorda archive;
        ASSERT_EQ(archive.ImportFile("", scratch.path(), "file.bin", 42, 0, c.sizeGiven), c.result);
        const VORDA_FILE* file = archive.FindFile("", "file.bin");
        if (c.result != 0) {
            // A refused import must not leave a half-made entry in the tree.
            EXPECT_EQ(file, nullptr);
            continue;
        }
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->size, c.length);
        EXPECT_EQ(file->time, 42u);
        // A packedSize of 0 marks content stored raw; otherwise it is the length of the packed
        // stream, while size stays the expanded length.
        EXPECT_EQ(file->packedSize != 0, c.packed);
        EXPECT_EQ(file->stored.size(), file->storedLength());
        if (!c.packed) {
            EXPECT_EQ(file->stored, content);
        }
    }
}

TEST(ArchiveImport, ASizeOf4GiBOrMoreIsRefused)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "f", SampleBytes(10, true));
    CVorda archive;
    // The size comes as a high and a low 32-bit half, so 1 and 10 mean 4 GiB plus 10 bytes. The
    // file on disk holds 10 bytes, so a check of the low half alone would let it in.
    EXPECT_EQ(archive.ImportFile("", scratch.path(), "f", std::nullopt, 1, 10), 1);
}

TEST(ArchiveImport, AnExistingFileIsReplacedInPlaceAndADirectoryIsNot)
{
    ScratchFolder scratch;
    CVorda archive;
    ASSERT_EQ(archive.CreateEmptyFile("", "first"), 0);
    ASSERT_EQ(archive.CreateEmptyFile("", "data.ign"), 0);
    ASSERT_EQ(archive.MakeDirectory("", "maps", std::nullopt), 0);
    WriteBytes(scratch / "DATA.IGN", SampleBytes(50, true));
    WriteBytes(scratch / "MAPS", SampleBytes(50, true));

    // Clears whatever the setup calls counted, so the 1 expected below belongs to the import.
    archive.setItemCounter(0);
    EXPECT_EQ(archive.ImportFile("", scratch.path(), "DATA.IGN", std::nullopt, 0, 50), 0);
    // Names match without regard to case: DATA.IGN takes over data.ign at index 1, the count stays
    // at 3, and the entry takes the new spelling.
    EXPECT_EQ(archive.root().children.size(), 3u);
    EXPECT_EQ(archive.root().children[1].name, "DATA.IGN");
    EXPECT_EQ(archive.root().children[1].size, 50u);
    EXPECT_EQ(archive.itemCounter(), 1);
    // MAPS matches the directory maps, and a file never takes a directory's place. An unknown
    // target directory and a missing source file are refused with the same 1.
    EXPECT_EQ(archive.ImportFile("", scratch.path(), "MAPS", std::nullopt, 0, 50), 1);
    EXPECT_EQ(archive.ImportFile("\\none", scratch.path(), "DATA.IGN", std::nullopt, 0, 50), 1);
    EXPECT_EQ(archive.ImportFile("", scratch.path(), "missing", std::nullopt, 0, 50), 1);
}

TEST(ArchiveImport, AFolderWalkSkipsHiddenNamesLinkedFoldersAndSpecialFiles)
{
    ScratchFolder scratch;
    const fs::path folder = scratch / "NEW_96";
    fs::create_directories(folder / "sub" / ".hidden_dir");
    WriteBytes(folder / "a.ign", SampleBytes(300, true));
    WriteBytes(folder / ".hidden", SampleBytes(10, true));
    WriteBytes(folder / "sub" / "b.ign", SampleBytes(20, true));
    WriteBytes(folder / "sub" / ".hidden_dir" / "c", SampleBytes(20, true));
    // This link leads back to the folder being walked, so following it would never end. The link
    // to a.ign below points to a plain file and is imported like one.
    fs::create_directory_symlink(folder, folder / "sub" / "loop");
    fs::create_symlink(folder / "a.ign", folder / "linked.ign");
    // Opening a pipe for reading waits until someone writes to it, so the walk has to skip it by
    // its type before opening it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    CVorda archive;
    ASSERT_EQ(archive.ImportDirectory("", folder, 7), 0);
    // NEW_96, a.ign, linked.ign, sub, sub\b.ign
    EXPECT_EQ(archive.itemCounter(), 5);
    const VORDA_FILE* top = archive.FindDirectory(nullptr, "\\NEW_96");
    ASSERT_NE(top, nullptr);
    // The time passed in belongs to the top folder's own entry.
    EXPECT_EQ(top->time, 7u);
    ASSERT_EQ(top->children.size(), 3u);
    // The order is part of what is checked: a directory iterator promises none, yet the entries
    // are expected as a.ign, linked.ign, sub.
    EXPECT_EQ(top->children[0].name, "a.ign");
    EXPECT_EQ(top->children[1].name, "linked.ign");
    EXPECT_EQ(top->children[2].name, "sub");
    // Only b.ign is left in sub; .hidden_dir and loop add no entry, not even an empty one.
    EXPECT_EQ(archive.FindDirectory(nullptr, "\\NEW_96\\sub")->children.size(), 1u);
}

TEST(ArchiveImport, AFolderPathEndingInASeparatorStillNamesTheFolder)
{
    ScratchFolder scratch;
    fs::create_directory(scratch / "NEW_96");
    CVorda archive;
    ASSERT_EQ(archive.MakeDirectory("", "target", std::nullopt), 0);
    EXPECT_EQ(
        archive.ImportDirectory("\\target\\", (scratch / "NEW_96").string() + "/", std::nullopt),
        0);
    EXPECT_NE(archive.FindDirectory(nullptr, "\\target\\NEW_96"), nullptr);
    // An empty source path has no folder name to use, so it is refused.
    EXPECT_EQ(archive.ImportDirectory("", "", std::nullopt), 1);
    EXPECT_EQ(archive.ImportDirectory("\\none", scratch / "NEW_96", std::nullopt), 1);
}

// A folder tree of small and large, packable and noisy files with exact times.
struct SourceTree {
    explicit SourceTree(const fs::path& top) : top(top)
    {
        fs::create_directories(top / "maps");
        fs::create_directories(top / "noise");
        fs::create_directories(top / "empty");
        // Each file gets its own seed, so content that ends up under the wrong name shows as a
        // difference.
        std::uint32_t seed = 1;
        for (std::size_t length : {0, 1, 99, 100, 101, 5'000, 70'000}) {
            add(top / "maps" / ("map" + std::to_string(length) + ".ign"),
                SampleBytes(length, true, seed++));
        }
        for (std::size_t length : {100, 101, 4'096, 300'000}) {
            add(top / "noise" / ("noise" + std::to_string(length)),
                SampleBytes(length, false, seed++));
        }
        add(top / "large.ign", SampleBytes(1'500'000, true, seed++));
    }

    void add(const fs::path& path, const Bytes& bytes)
    {
        WriteBytes(path, bytes);
        // files.size() is read before the file is added, so the first file gets second
        // 1'600'000'000, the next one more, and no two share a time. The 123'456'789 nanoseconds
        // test the rounding: 123'456'700 is what 100-nanosecond units can hold.
        const timespec time{1'600'000'000 + static_cast<time_t>(files.size()), 123'456'789};
        SetModifiedTime(path, time);
        // The key is the path below top, such as maps/map100.ign, from which the export test
        // derives the archive directory.
        files[path.lexically_relative(top).string()] = path;
    }

    fs::path top;
    std::map<std::string, fs::path> files;
};

TEST(ArchiveTransfer, AFolderTreeSurvivesImportSaveOpenAndExport)
{
    ScratchFolder scratch;
    const fs::path top = scratch / "NEW_96";
    fs::create_directory(top);
    const SourceTree source(top);
    const fs::path host = scratch / "host.bin";
    WriteBytes(host, SampleBytes(2'000, false));

    CVorda archive;
    // The host holds only noise, so no archive is found in it, yet Open still ties the object to
    // the file: Save takes no path, and the same file then opens as loaded.
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    ASSERT_EQ(archive.ImportDirectory("", top, fileTimeOf(top)), 0);
    // The 4 folders are NEW_96, maps, noise and empty; the 12 files are 7 maps, 4 noise files and
    // large.ign.
    EXPECT_EQ(archive.itemCounter(), 4 + 12);
    ASSERT_EQ(archive.Save(), 0);

    CVorda reopened;
    ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
    // An empty folder has no file to bring it back, so its own entry must survive the save.
    EXPECT_NE(reopened.FindDirectory(nullptr, "\\NEW_96\\empty"), nullptr);
    const fs::path out = scratch / "out";
    fs::create_directory(out);
    for (const auto& [relative, original] : source.files) {
        SCOPED_TRACE(relative);
        const fs::path path(relative);
        const std::string directory = "\\NEW_96\\" + path.parent_path().string();
        reopened.setItemCounter(0);
        ASSERT_EQ(reopened.ExportFile(directory, out, path.filename().string()),
                  ARCHIVE_EXPORT_WRITTEN);
        EXPECT_EQ(reopened.itemCounter(), 1);
        // All files land in one flat folder, which works because no two of them share a filename.
        const fs::path exported = out / path.filename();
        EXPECT_EQ(ReadBytes(exported), ReadBytes(original));
        // Times keep their 100-nanosecond resolution.
        EXPECT_EQ(fileTimeOf(exported), fileTimeOf(original));
    }
}

TEST(ArchiveExport, ReplacesAnExistingFileAndReportsWhatIsMissing)
{
    ScratchFolder scratch;
    CVorda archive;
    ASSERT_EQ(archive.MakeDirectory("", "dir", std::nullopt), 0);
    ASSERT_EQ(archive.CreateEmptyFile("\\dir", "f.txt"), 0);
    ASSERT_TRUE(archive.ReplaceFileContent(*archive.FindFile("\\dir", "f.txt"), "new"));
    // The old file is far longer than the new content, so bytes left over from it would show in
    // the comparison below.
    WriteBytes(scratch / "F.TXT", SampleBytes(1000, false));

    EXPECT_EQ(archive.ExportFile("\\dir", scratch.path(), "F.TXT"), ARCHIVE_EXPORT_WRITTEN);
    EXPECT_EQ(ReadBytes(scratch / "F.TXT"), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(archive.ExportFile("\\none", scratch.path(), "f.txt"), ARCHIVE_EXPORT_NO_DIRECTORY);
    EXPECT_EQ(archive.ExportFile("\\dir", scratch.path(), "g.txt"), ARCHIVE_EXPORT_NO_ENTRY);
    // A directory's name does not count as a file entry.
    EXPECT_EQ(archive.ExportFile("", scratch.path(), "dir"), ARCHIVE_EXPORT_NO_ENTRY);
    // Export does not create a missing target folder.
    EXPECT_EQ(archive.ExportFile("\\dir", scratch / "missing", "f.txt"),
              ARCHIVE_EXPORT_CANNOT_CREATE);
}

// An exported file is on the disk, with its folder entry, once Export says
// it was written, as every other saved file is.
TEST(ArchiveExport, FlushesTheFileAndItsFolder)
{
    ScratchFolder scratch;
    CVorda archive;
    ASSERT_EQ(archive.CreateEmptyFile("", "f.txt"), 0);
    ASSERT_TRUE(archive.ReplaceFileContent(*archive.FindFile("", "f.txt"), "kept"));
    // Drops the records of earlier flushes, so the checks below can be met only by the export
    // itself.
    ForgetFlushedFiles();
    ASSERT_EQ(archive.ExportFile("", scratch.path(), "f.txt"), ARCHIVE_EXPORT_WRITTEN);
    EXPECT_TRUE(WasFlushed(scratch / "f.txt"));
    EXPECT_TRUE(WasFlushed(scratch.path()));
}

TEST(ArchiveExport, NamesFromTheArchiveNeverLeadOutOfTheTargetFolder)
{
    ScratchFolder scratch;
    const fs::path target = scratch / "target";
    // The folder sub has to exist: without it, sub/inner would fail for want of a folder and prove
    // nothing about the name check.
    fs::create_directories(target / "sub");
    CVorda archive;
    // Entries as a damaged or foreign archive could hold them.
    for (const char* name : {"..", ".", "../escaped", "sub/inner", "/tmp/absolute", ""}) {
        VORDA_FILE file = MakeFileEntry(name, 0);
        file.stored = {'x'};
        file.size = 1;
        // Pushing straight into the tree goes around the import and create calls, so the names
        // reach ExportFile exactly as written here.
        archive.root().children.push_back(std::move(file));
    }
    for (const char* name : {"..", ".", "../escaped", "sub/inner", "/tmp/absolute"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(archive.ExportFile("", target, name), ARCHIVE_EXPORT_CANNOT_CREATE);
    }
    // Seen from target, ../escaped is this path in the scratch folder.
    EXPECT_FALSE(fs::exists(scratch / "escaped"));
    EXPECT_FALSE(fs::exists(target / "sub" / "inner"));
    EXPECT_TRUE(fs::is_empty(target / "sub"));
}

TEST(ArchiveExport, AStreamThatDoesNotExpandToItsSizeIsReportedAndWritesNothing)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "source", SampleBytes(5'000, true));
    struct Case {
        const char* what;
        void (*damage)(VORDA_FILE&);
    };
    const Case cases[] = {
        {"flipped byte", [](VORDA_FILE& f) { f.stored[f.stored.size() / 2] ^= 0x55; }},
        {"cut stream",
         [](VORDA_FILE& f) {
             f.stored.resize(f.stored.size() / 2);
             // The packed length is cut along with the stream, so the two agree and only expanding
             // the stream can show the damage.
             f.packedSize = static_cast<std::uint32_t>(f.stored.size());
         }},
        {"size too small", [](VORDA_FILE& f) { f.size -= 1; }},
        {"size too large", [](VORDA_FILE& f) { f.size += 1; }},
        {"size past the limit", [](VORDA_FILE& f) { f.size = 0xFFFF'FFFF; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVorda archive;
        ASSERT_EQ(archive.ImportFile("", scratch.path(), "source", std::nullopt, 0, 0), 0);
        VORDA_FILE* file = archive.FindFile("", "source");
        // The damage is aimed at a packed stream, so the import must have packed the file.
        ASSERT_NE(file->packedSize, 0u);
        c.damage(*file);
        // On the first pass the out folder does not exist yet, and the answer is still DAMAGED
        // rather than CANNOT_CREATE: the stream is checked before the target is touched. Later
        // passes find the folder in place, where a file could really be written.
        EXPECT_EQ(archive.ExportFile("", scratch / "out", "source"), ARCHIVE_EXPORT_DAMAGED);
        EXPECT_FALSE(fs::exists(scratch / "out" / "source"));
        fs::create_directories(scratch / "out");
    }
}

} // namespace
