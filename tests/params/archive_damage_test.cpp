/*
 * Feeds broken archives to CVorda and checks that a failed open reports the right code and leaves
 * an empty tree. Small helpers build archives byte by byte for faults of a chosen kind, while a
 * real saved archive is cut at each length and has random bits flipped. After each round of flips
 * the archive is also measured and exported from, whatever the open returned, and the scratch
 * folder is compared with its earlier contents to find files written to the wrong place. Nesting
 * depth is tested on both sides of its limit, for loading and for saving.
 */
#include "params/archive_scratch.h"
#include "params/archive_signature.h"
#include "params/archive_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

namespace {

// The top bit of an entry's flags marks a directory and the low bits hold its number of children:
// 0x8003 is a directory with three.
constexpr std::uint16_t DIRECTORY_FLAG = 0x8000;

// Writes the lowest byte first, so 1000 (0x3E8) becomes E8 03 00 00. The four bytes must already
// exist in the buffer.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// One 79-byte entry written by hand, independent of the store's encoder.
Bytes entry(const std::string& name, std::uint32_t size, std::uint32_t packed, std::uint16_t flags)
{
    Bytes bytes(79, 0);
    // The zeroed buffer terminates a shorter name. A name of 53 bytes or more fills the field with
    // no zero in it, which the cases without a terminator rely on.
    std::memcpy(bytes.data(), name.data(), std::min<std::size_t>(name.size(), 53));
    putU32(bytes, 57, size);
    putU32(bytes, 61, packed);
    bytes[73] = static_cast<std::uint8_t>(flags);
    bytes[74] = static_cast<std::uint8_t>(flags >> 8);
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    // The signature comes first, with no host bytes before it, so the loader gets as far as the
    // entries. An empty list gives the signature alone.
    Bytes all(ArchiveSignature().begin(), ArchiveSignature().end());
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A chain of nested directories, each holding the next.
Bytes nested(int levels)
{
    Bytes all = concat({entry("", 0, 0, DIRECTORY_FLAG | 1)});
    for (int i = 0; i < levels; ++i) {
        // Each directory's entry directly follows its parent's, and the last one has no children.
        // nested(2) gives the root with count 1, a "d" with count 1 and a "d" with count 0.
        const Bytes level =
            entry("d", 0, 0, static_cast<std::uint16_t>(DIRECTORY_FLAG | (i + 1 < levels ? 1 : 0)));
        all.insert(all.end(), level.begin(), level.end());
    }
    return all;
}

class DamagedArchive : public testing::Test {
protected:
    int open(const Bytes& bytes)
    {
        WriteBytes(host, bytes);
        // A new object for each open, so a tree left from the previous case cannot hide a failure.
        archive = CVorda();
        return archive.Open(host);
    }

    ScratchFolder scratch;
    std::filesystem::path host = scratch / "host.bin";
    CVorda archive;
};

TEST_F(DamagedArchive, IsRefusedAndLeavesAnEmptyTree)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The signature is intact in each case, so the answer must be damaged and not a missing
    // signature. A packed size of 0xFFFFFFFF would wrap a 32-bit sum of position and size, and a
    // bounds check on that sum would let it through.
    const Case cases[] = {
        {"signature alone", concat({})},
        {"root cut short", concat({Bytes(40, 0)})},
        {"root name without terminator", concat({Bytes(79, 'A')})},
        {"root that is a file", concat({entry("", 0, 0, 0)})},
        {"child count past the end",
         concat({entry("", 0, 0, DIRECTORY_FLAG | 3), entry("a", 0, 0, 0)})},
        {"child name without terminator",
         concat({entry("", 0, 0, DIRECTORY_FLAG | 1), entry(std::string(60, 'n'), 0, 0, 0)})},
        {"raw size past the end",
         concat({entry("", 0, 0, DIRECTORY_FLAG | 1), entry("a", 1000, 0, 0), Bytes(10, 1)})},
        {"packed size past the end", concat({entry("", 0, 0, DIRECTORY_FLAG | 1),
                                             entry("a", 10, 0xFFFF'FFFF, 0), Bytes(10, 1)})},
        {"huge count in a subdirectory",
         concat({entry("", 0, 0, DIRECTORY_FLAG | 1), entry("d", 0, 0, DIRECTORY_FLAG | 0x0FFF)})},
        {"nesting deeper than allowed", nested(MAX_ARCHIVE_DEPTH + 1)},
        {"nesting far too deep", nested(5'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(open(c.bytes), ARCHIVE_OPEN_DAMAGED);
        EXPECT_TRUE(archive.root().isDirectory());
        EXPECT_TRUE(archive.root().children.empty());
        EXPECT_EQ(archive.startOffset(), 0u);
    }
}

// The limit is inclusive: one level more is among the refused cases above. The root does not count
// towards the height.
TEST_F(DamagedArchive, TheDeepestAllowedNestingLoads)
{
    EXPECT_EQ(open(nested(MAX_ARCHIVE_DEPTH)), ARCHIVE_OPEN_LOADED);
    EXPECT_EQ(archive.root().height(), MAX_ARCHIVE_DEPTH);
}

TEST_F(DamagedArchive, ATreeTooDeepToReadBackIsNotSaved)
{
    WriteBytes(host, {});
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    std::string path;
    // Runs once more than MAX_ARCHIVE_DEPTH, so the tree ends one level deeper than Open accepts.
    // Save has to refuse it and leave the empty host untouched.
    for (int level = 0; level <= MAX_ARCHIVE_DEPTH; ++level) {
        ASSERT_EQ(archive.MakeDirectory(path, "d", std::nullopt), 0);
        path += "\\d";
    }
    EXPECT_EQ(archive.Save(), 1);
    EXPECT_TRUE(ReadBytes(host).empty());
}

// A valid archive to cut and flip: directories, raw and packed files.
Bytes sampleHost(const ScratchFolder& scratch)
{
    const auto folder = scratch / "NEW_96";
    std::filesystem::create_directories(folder / "sub");
    WriteBytes(folder / "packed.ign", SampleBytes(3'000, true));
    WriteBytes(folder / "raw.txt", SampleBytes(60, false));
    WriteBytes(folder / "sub" / "noise", SampleBytes(500, false));
    const auto host = scratch / "sample.bin";
    // These 256 bytes put the signature at offset 256, a position the truncation and bit flip
    // tests are written for.
    WriteBytes(host, SampleBytes(256, false));
    CVorda archive;
    // EXPECT is used because ASSERT works only in functions that return void.
    EXPECT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    EXPECT_EQ(archive.ImportDirectory("", folder, std::nullopt), 0);
    EXPECT_EQ(archive.Save(), 0);
    return ReadBytes(host);
}

// Every file below folder, as paths relative to it.
std::set<std::filesystem::path> filesBelow(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        // Directories are listed as well, so a stray empty one would also show up.
        files.insert(std::filesystem::relative(item.path(), folder));
    }
    return files;
}

// Whatever a damaged host holds, opening it and using what was read must stay
// within bounds (the sanitizers watch every step), and every file exported
// must land in the export folder itself.
void exercise(CVorda& archive, const std::filesystem::path& out)
{
    // Fresh files each time: replacing files makes some file systems flush.
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    int directories = 0;
    int files = 0;
    // The counts are not looked at; the call is there to walk the whole tree.
    archive.MeasureTree("", directories, files);
    for (const char* path : {"\\NEW_96", "\\NEW_96\\sub"}) {
        const VORDA_FILE* directory = archive.FindDirectory(nullptr, path);
        if (directory == nullptr) {
            continue;
        }
        // Looping over a copy keeps the names independent of the archive's own list while files
        // are exported.
        const std::vector<VORDA_FILE> children = directory->children;
        for (const VORDA_FILE& child : children) {
            if (archive.ExportFile(path, out, child.name) == ARCHIVE_EXPORT_WRITTEN) {
                const std::filesystem::path written = out / child.name;
                // A damaged name that contains a path separator would give a different parent
                // folder.
                EXPECT_EQ(written.parent_path(), out) << child.name;
                EXPECT_TRUE(std::filesystem::is_regular_file(written)) << child.name;
            }
        }
    }
}

TEST_F(DamagedArchive, EveryTruncationOpensWithoutHarm)
{
    const Bytes whole = sampleHost(scratch);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const int result =
            open(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        // Below 288 bytes the signature is incomplete or absent. From 288 on it is whole, and what
        // is cut short are the entries or the contents.
        EXPECT_EQ(result, length < 256 + 32 ? ARCHIVE_OPEN_NO_SIGNATURE : ARCHIVE_OPEN_DAMAGED);
        EXPECT_TRUE(archive.root().children.empty());
    }
    EXPECT_EQ(open(whole), ARCHIVE_OPEN_LOADED);
}

TEST_F(DamagedArchive, FlippedBitsOpenWithoutHarm)
{
    const Bytes whole = sampleHost(scratch);
    const auto out = scratch / "out";
    std::set<std::filesystem::path> before = filesBelow(scratch.path());
    // The host is first written by open, after this listing was taken, so it is added by hand.
    before.insert(host.filename());
    // The fixed seed repeats the same damage on each run, so a failing round can be run again.
    std::mt19937 random(96);
    // The host's own bytes come first, then the 32-byte signature.
    constexpr std::size_t SIGNATURE_AT = 256;
    constexpr std::size_t SIGNATURE_END = SIGNATURE_AT + 32;
    std::uniform_int_distribution<std::size_t> position(SIGNATURE_AT, whole.size() - 1);
    int loaded = 0;
    for (int round = 0; round < 1'000; ++round) {
        SCOPED_TRACE(round);
        Bytes damaged = whole;
        // One, two or three flips in turn: round 4 gets two.
        for (int flips = 1 + round % 3; flips > 0; --flips) {
            damaged[position(random)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        // Compares bytes instead of noting the positions hit, because two flips of the same bit
        // cancel out and leave the signature whole.
        const bool signatureHit =
            !std::equal(whole.begin() + SIGNATURE_AT, whole.begin() + SIGNATURE_END,
                        damaged.begin() + SIGNATURE_AT);
        const int result = open(damaged);
        if (signatureHit) {
            EXPECT_EQ(result, ARCHIVE_OPEN_NO_SIGNATURE);
        } else {
            // Either result is right here, since a flip within a file's contents need not disturb
            // the entries.
            EXPECT_TRUE(result == ARCHIVE_OPEN_LOADED || result == ARCHIVE_OPEN_DAMAGED) << result;
        }
        if (result == ARCHIVE_OPEN_LOADED) {
            ++loaded;
        } else {
            EXPECT_TRUE(archive.root().children.empty()) << "a failed open keeps nothing";
        }
        exercise(archive, out);
    }
    EXPECT_GT(loaded, 0) << "flips in file contents still open";

    // Nothing landed beside the export folder.
    std::set<std::filesystem::path> after = filesBelow(scratch.path());
    // Drops the export folder and all below it by the first part of the relative path, as its
    // contents change from round to round.
    std::erase_if(after, [](const std::filesystem::path& p) { return *p.begin() == "out"; });
    EXPECT_EQ(after, before);
}

} // namespace
