#include "params/archive_scratch.h"
#include "params/archive_signature.h"
#include "params/archive_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::uint32_t u32At(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t u16At(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::size_t signatureAt(const Bytes& bytes)
{
    const ArchiveSignatureBytes& signature = ArchiveSignature();
    for (std::size_t at = 0; at + signature.size() <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, signature.data(), signature.size()) == 0) {
            return at;
        }
    }
    return std::string::npos;
}

Bytes archiveBytes(CVorda& archive, const ScratchFolder& scratch)
{
    const auto host = scratch / "archive_only";
    WriteBytes(host, {});
    CVorda writer;
    EXPECT_EQ(writer.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    writer.root() = archive.root();
    EXPECT_EQ(writer.Save(), 0);
    return ReadBytes(host);
}

void fillSample(CVorda& archive)
{
    ASSERT_EQ(archive.MakeDirectory("", "NEW_96", 0x01D0'0000'1234'5678), 0);
    ASSERT_EQ(archive.MakeDirectory("\\NEW_96", "EMPTY", std::nullopt), 0);
    ASSERT_EQ(archive.CreateEmptyFile("\\NEW_96", "bike.ign"), 0);
    ASSERT_TRUE(
        archive.ReplaceFileContent(*archive.FindFile("\\NEW_96", "bike.ign"), "BIKE 20\r\n"));
    ASSERT_EQ(archive.CreateEmptyFile("", "empty.txt"), 0);
}

void expectSameTree(const VORDA_FILE& expected, const VORDA_FILE& actual)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.isDirectory(), expected.isDirectory());
    EXPECT_EQ(actual.time, expected.time);
    EXPECT_EQ(actual.stored, expected.stored);
    EXPECT_EQ(actual.packedSize, expected.packedSize);
    ASSERT_EQ(actual.children.size(), expected.children.size());
    if (!expected.isDirectory()) {
        EXPECT_EQ(actual.size, expected.size);
    }
    for (std::size_t i = 0; i < expected.children.size(); ++i) {
        expectSameTree(expected.children[i], actual.children[i]);
    }
}

TEST(ArchiveHost, AHostWithoutSignatureGetsTheArchiveOnTheNextBoundary)
{
    ScratchFolder scratch;
    const auto host = scratch / "host.bin";
    const Bytes program = SampleBytes(1000, false);
    WriteBytes(host, program);

    CVorda archive;
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    EXPECT_EQ(archive.startOffset(), 1000u);
    EXPECT_TRUE(archive.root().children.empty());
    fillSample(archive);
    ASSERT_EQ(archive.Save(), 0);

    const Bytes saved = ReadBytes(host);
    EXPECT_TRUE(std::equal(program.begin(), program.end(), saved.begin()));
    EXPECT_TRUE(std::all_of(saved.begin() + 1000, saved.begin() + 1024,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(signatureAt(saved), 1024u);
    int directories = 0;
    int files = 0;
    EXPECT_EQ(saved.size(),
              1024 + 32 + VORDA_FILE::ENTRY_BYTES + archive.MeasureTree("", directories, files));
    // The start offset stays where the host ended; the next save lands on the same boundary.
    EXPECT_EQ(archive.startOffset(), 1000u);
    ASSERT_EQ(archive.Save(), 0);
    EXPECT_EQ(signatureAt(ReadBytes(host)), 1024u);
}

TEST(ArchiveHost, EntriesAreWrittenFieldByFieldLittleEndian)
{
    ScratchFolder scratch;
    CVorda archive;
    fillSample(archive);
    const Bytes bytes = archiveBytes(archive, scratch);
    ASSERT_EQ(signatureAt(bytes), 0u);

    const std::size_t root = 32;
    EXPECT_EQ(bytes[root], 0);                                        // empty name
    EXPECT_EQ(u32At(bytes, root + 53), 79u);                          // its table follows it
    EXPECT_EQ(u16At(bytes, root + 73), 0x8002);                       // directory with two children
    EXPECT_NE(u32At(bytes, root + 65) | u32At(bytes, root + 69), 0u); // time of the save

    const std::size_t newDir = root + 79;
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[newDir]), "NEW_96");
    EXPECT_EQ(u32At(bytes, newDir + 53), 79u + 2 * 79);
    EXPECT_EQ(u32At(bytes, newDir + 57), 1580u); // capacity of its table
    EXPECT_EQ(u32At(bytes, newDir + 61), 0u);
    EXPECT_EQ(u32At(bytes, newDir + 65), 0x1234'5678u);
    EXPECT_EQ(u32At(bytes, newDir + 69), 0x01D0'0000u);
    EXPECT_EQ(u16At(bytes, newDir + 73), 0x8002);

    // Pre-order: the root's table, NEW_96's table, EMPTY's (empty) table,
    // bike.ign's bytes, then empty.txt's (no) bytes.
    const std::size_t bike = root + 79 + 2 * 79 + 79;
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[bike]), "bike.ign");
    EXPECT_EQ(u32At(bytes, bike + 57), 9u);
    EXPECT_EQ(u16At(bytes, bike + 73), 0);
    const std::size_t bikeContent = 32 + u32At(bytes, bike + 53);
    EXPECT_EQ(bikeContent, bike + 79);
    EXPECT_EQ(std::string(bytes.begin() + bikeContent, bytes.end()), "BIKE 20\r\n");
}

TEST(ArchiveHost, TheSignatureCountsOnlyOnThe256ByteGrid)
{
    ScratchFolder scratch;
    CVorda sample;
    fillSample(sample);
    const Bytes archive = archiveBytes(sample, scratch);

    struct Case {
        std::size_t offset;
        int result;
    };
    for (const Case& c :
         {Case{0, ARCHIVE_OPEN_LOADED}, Case{256, ARCHIVE_OPEN_LOADED},
          Case{300, ARCHIVE_OPEN_NO_SIGNATURE}, Case{262'144 - 256, ARCHIVE_OPEN_LOADED},
          Case{262'144, ARCHIVE_OPEN_LOADED}, Case{262'144 + 16, ARCHIVE_OPEN_NO_SIGNATURE}}) {
        SCOPED_TRACE(c.offset);
        Bytes hostBytes = SampleBytes(c.offset, false);
        hostBytes.insert(hostBytes.end(), archive.begin(), archive.end());
        const auto host = scratch / "host.bin";
        WriteBytes(host, hostBytes);
        CVorda opened;
        ASSERT_EQ(opened.Open(host), c.result);
        if (c.result == ARCHIVE_OPEN_LOADED) {
            EXPECT_EQ(opened.startOffset(), c.offset);
            expectSameTree(sample.root().children[0], opened.root().children[0]);
        } else {
            EXPECT_EQ(opened.startOffset(), hostBytes.size());
        }
    }
}

TEST(ArchiveHost, RoundTripThroughSaveAndOpen)
{
    ScratchFolder scratch;
    const auto host = scratch / "host.bin";
    WriteBytes(host, SampleBytes(5000, false));
    CVorda archive;
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    fillSample(archive);
    ASSERT_EQ(archive.Save(), 0);

    CVorda reopened;
    ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
    EXPECT_EQ(reopened.startOffset(), 5120u);
    expectSameTree(archive.root(), reopened.root());
    // A table read from the disk has room for exactly its entries, and still takes more.
    VORDA_FILE* empty = reopened.FindDirectory(nullptr, "\\NEW_96\\EMPTY");
    EXPECT_EQ(empty->size, 0u);
    EXPECT_EQ(reopened.CreateEmptyFile("\\NEW_96\\EMPTY", "new"), 0);
    EXPECT_EQ(empty->size, 1580u);
}

TEST(ArchiveHost, ASmallerTreeLeavesNothingOfTheOlderTail)
{
    ScratchFolder scratch;
    const auto host = scratch / "host.bin";
    WriteBytes(host, SampleBytes(700, false));
    CVorda archive;
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    fillSample(archive);
    ASSERT_TRUE(
        archive.ReplaceFileContent(*archive.FindFile("", "empty.txt"), std::string(4000, 'z')));
    ASSERT_EQ(archive.Save(), 0);

    CVorda reopened;
    ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
    ASSERT_EQ(reopened.DeleteEntry("", "empty.txt"), 0);
    ASSERT_EQ(reopened.Save(), 0);
    int directories = 0;
    int files = 0;
    const std::uint64_t tree =
        VORDA_FILE::ENTRY_BYTES + reopened.MeasureTree("", directories, files);
    EXPECT_EQ(std::filesystem::file_size(host), 768 + 32 + tree);
}

TEST(ArchiveHost, AnEmptyTreeCutsTheHostBack)
{
    ScratchFolder scratch;
    for (std::size_t programLength : {std::size_t{0}, std::size_t{512}, std::size_t{700}}) {
        SCOPED_TRACE(programLength);
        const auto host = scratch / "host.bin";
        const Bytes program = SampleBytes(programLength, false);
        WriteBytes(host, program);
        CVorda archive;
        ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
        fillSample(archive);
        ASSERT_EQ(archive.Save(), 0);

        CVorda reopened;
        ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
        ASSERT_EQ(reopened.DeleteEntry("", "NEW_96"), 0);
        ASSERT_EQ(reopened.DeleteEntry("", "empty.txt"), 0);
        ASSERT_EQ(reopened.Save(), 0);
        // The gap before the boundary stays; the archive is gone.
        const Bytes cut = ReadBytes(host);
        EXPECT_EQ(cut.size(), (programLength + 255) / 256 * 256);
        EXPECT_TRUE(std::equal(program.begin(), program.end(), cut.begin()));
        EXPECT_EQ(CVorda().Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    }
}

TEST(ArchiveHost, SaveKeepsThePermissionsOfTheHost)
{
    ScratchFolder scratch;
    const auto host = scratch / "program";
    WriteBytes(host, SampleBytes(300, false));
    ASSERT_EQ(::chmod(host.c_str(), 0751), 0);
    CVorda archive;
    ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    fillSample(archive);
    ASSERT_EQ(archive.Save(), 0);
    struct stat status {};
    ASSERT_EQ(::stat(host.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0751u);
}

TEST(ArchiveHost, SaveWritesThroughALinkToTheHost)
{
    ScratchFolder scratch;
    const auto host = scratch / "program";
    const auto link = scratch / "link";
    WriteBytes(host, SampleBytes(300, false));
    std::filesystem::create_symlink(host, link);
    CVorda archive;
    ASSERT_EQ(archive.Open(link), ARCHIVE_OPEN_NO_SIGNATURE);
    fillSample(archive);
    ASSERT_EQ(archive.Save(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(signatureAt(ReadBytes(host)), 512u);
}

// Saves that fail leave the host exactly as it was and no temporary file beside it.
class FailingSave : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(host, program);
        ASSERT_EQ(archive.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
        fillSample(archive);
    }

    void expectHostUnchanged()
    {
        EXPECT_EQ(ReadBytes(host), program);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }

    ScratchFolder scratch;
    std::filesystem::path host = scratch / "host.bin";
    Bytes program = SampleBytes(1000, false);
    CVorda archive;
};

TEST_F(FailingSave, WhenAWriteFails)
{
    ASSERT_TRUE(
        archive.ReplaceFileContent(*archive.FindFile("", "empty.txt"), std::string(100'000, 'z')));
    // Writes past 64 KiB fail with EFBIG while the limit holds.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 65'536;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = archive.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(result, 0);
    expectHostUnchanged();
}

TEST_F(FailingSave, WhenTheStoreIsReadOnly)
{
    archive.markReadOnly();
    EXPECT_EQ(archive.Save(), 1);
    expectHostUnchanged();
}

// Permissions do not bind the superuser: a test run as root acts as an
// ordinary user for the scope's lifetime. Only the calling thread changes
// identity (the raw system call, not the C library's, which would change every
// thread), and the saved root identity brings it back.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (::geteuid() == 0) {
            changed_ = ::syscall(SYS_setresuid, OTHER_USER, OTHER_USER, 0) == 0;
            failed_ = !changed_;
        }
    }
    ~AsOrdinaryUser()
    {
        if (changed_) {
            ::syscall(SYS_setresuid, 0, 0, 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    bool failed() const { return failed_; }

private:
    static constexpr uid_t OTHER_USER = 65534;
    bool changed_ = false;
    bool failed_ = false;
};

TEST_F(FailingSave, WhenTheHostIsNotWritable)
{
    // The folder stays open to everyone, so that only the host's own
    // permission can refuse the save.
    ASSERT_EQ(::chmod(scratch.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(host.c_str(), 0444), 0);
    int result = 0;
    {
        AsOrdinaryUser user;
        if (user.failed()) {
            GTEST_SKIP() << "cannot act as an ordinary user";
        }
        result = archive.Save();
    }
    EXPECT_EQ(result, 1);
    expectHostUnchanged();
}

TEST(ArchiveHost, OpenRefusesWhatIsNoRegularFile)
{
    ScratchFolder scratch;
    CVorda archive;
    EXPECT_EQ(archive.Open(scratch / "missing"), ARCHIVE_OPEN_CANNOT_READ);
    EXPECT_EQ(archive.Open(scratch.path()), ARCHIVE_OPEN_CANNOT_READ);
    const auto pipe = scratch / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(archive.Open(pipe), ARCHIVE_OPEN_CANNOT_READ);
    EXPECT_TRUE(archive.hostPath().empty());
    EXPECT_EQ(archive.Save(), 1);
}

} // namespace
