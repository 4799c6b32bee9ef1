#include "params/settings_file_io.h"

#include "params/replacement_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::size_t filesIn(const QTemporaryDir& dir)
{
    const std::filesystem::directory_iterator files(dir.path().toStdString());
    return static_cast<std::size_t>(std::distance(begin(files), end(files)));
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk would.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(WriteFileSafely, ReplacesTheFileWhole)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("default.ini").toStdString();
    ASSERT_TRUE(WriteFileSafely(path, "old text, longer than the new one"));
    ASSERT_TRUE(WriteFileSafely(path, "new"));
    EXPECT_EQ(ReadFileBounded(path, 1000), "new");
    EXPECT_EQ(filesIn(temp), 1u);
}

TEST(WriteFileSafely, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("default.ini").toStdString();
    ASSERT_TRUE(WriteFileSafely(path, "old"));
    {
        ScopedFileSizeLimit limit(16);
        EXPECT_FALSE(WriteFileSafely(path, std::string(100, 'x')));
    }
    EXPECT_EQ(ReadFileBounded(path, 1000), "old");
    EXPECT_EQ(filesIn(temp), 1u);
}

TEST(WriteFileSafely, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("data.ign").toStdString();
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(WriteFileSafely(path, "first"));
    ::umask(oldMask);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));

    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(WriteFileSafely(path, "second"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
}

// The superuser saving another user's file leaves it that user's, or the
// owner's next save would be refused.
TEST(WriteFileSafely, ReplacedFilesKeepTheirOwnerAndGroup)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser may save a file that another user owns";
    }
    QTemporaryDir temp;
    const std::string path = temp.filePath("data.ign").toStdString();
    ASSERT_TRUE(WriteFileSafely(path, "theirs"));
    constexpr uid_t OWNER = 4321;
    constexpr gid_t GROUP = 4322;
    ASSERT_EQ(::chown(path.c_str(), OWNER, GROUP), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_TRUE(WriteFileSafely(path, "saved by root"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, OWNER);
    EXPECT_EQ(status.st_gid, GROUP);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(WriteFileSafely, FailsInAMissingFolder)
{
    QTemporaryDir temp;
    EXPECT_FALSE(WriteFileSafely(temp.filePath("gone/default.ini").toStdString(), "x"));
}

TEST(ReadFileBounded, StopsAtTheBoundAndReportsAMissingFile)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("big").toStdString();
    std::ofstream(path) << std::string(10000, 'a');
    EXPECT_EQ(ReadFileBounded(path, 5000)->size(), 5000u);
    EXPECT_EQ(ReadFileBounded(path, 20000)->size(), 10000u);
    EXPECT_FALSE(ReadFileBounded(temp.filePath("missing").toStdString(), 10));
}

// A protected file is kept: only write permission of its own lets a save
// replace it, whoever runs the program.
TEST(WriteFileSafely, LeavesAReadOnlyFileAsItWas)
{
    QTemporaryDir temp;
    const std::string path = temp.filePath("known-good.ign").toStdString();
    ASSERT_TRUE(WriteFileSafely(path, "kept"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteFileSafely(path, "lost"));
    EXPECT_EQ(ReadFileBounded(path, 100), "kept");
    EXPECT_EQ(filesIn(temp), 1u);
}

TEST(WriteFileSafely, WritesTheFileALinkNamesAndKeepsTheLink)
{
    QTemporaryDir temp;
    namespace fs = std::filesystem;
    const fs::path real = temp.filePath("maps/real.ign").toStdString();
    const fs::path link = temp.filePath("link.ign").toStdString();
    fs::create_directory(real.parent_path());
    ASSERT_TRUE(WriteFileSafely(real, "old"));
    fs::create_symlink("maps/real.ign", link);

    ASSERT_TRUE(WriteFileSafely(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBounded(real, 100), "new");

    // A link to a file not made yet makes the file where the link points.
    fs::remove(real);
    ASSERT_TRUE(WriteFileSafely(link, "again"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBounded(real, 100), "again");
}

// A relative link counts from the folder it really lies in, as the system
// resolves it, also when that folder was reached through a linked folder.
TEST(WriteFileSafely, ResolvesALinkFromItsRealFolder)
{
    QTemporaryDir temp;
    namespace fs = std::filesystem;
    const fs::path root = temp.path().toStdString();
    fs::create_directories(root / "a");
    fs::create_directories(root / "b/deep/p/work");
    ASSERT_TRUE(WriteFileSafely(root / "b/deep/other.ign", "old"));
    fs::create_symlink("../../other.ign", root / "b/deep/p/work/data.ign");
    fs::create_symlink("../b/deep/p", root / "a/p");

    ASSERT_TRUE(WriteFileSafely(root / "a/p/work/data.ign", "new"));
    EXPECT_EQ(ReadFileBounded(root / "b/deep/other.ign", 100), "new");
    EXPECT_FALSE(fs::exists(root / "a/other.ign"));
    EXPECT_TRUE(fs::is_symlink(root / "b/deep/p/work/data.ign"));
}

// A pipe or a device node under the target's name, also when a link names
// it, is never replaced with a plain file.
TEST(WriteFileSafely, LeavesWhatIsNotARegularFileAsItWas)
{
    QTemporaryDir temp;
    namespace fs = std::filesystem;
    const fs::path pipe = temp.filePath("pipe.ign").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<fs::path> targets = {pipe};
    // Only the superuser may make a device node; it is the null device.
    const fs::path device = temp.filePath("device.ini").toStdString();
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        targets.push_back(device);
    }
    for (const fs::path& node : std::vector<fs::path>(targets)) {
        const fs::path link = node.string() + ".link";
        fs::create_symlink(node.filename(), link);
        targets.push_back(link);
    }
    for (const fs::path& target : targets) {
        const fs::file_type type = fs::status(target).type();
        EXPECT_FALSE(WriteFileSafely(target, "lost")) << target;
        EXPECT_EQ(fs::status(target).type(), type) << target;
    }
    EXPECT_EQ(filesIn(temp), targets.size()) << "no temporary file is left";
}

TEST(WriteFileSafely, SavesFilesWithTheLongestNames)
{
    QTemporaryDir temp;
    for (const std::size_t length : {244, 250, 255}) {
        const std::string path =
            temp.filePath(QString(static_cast<qsizetype>(length), 'n')).toStdString();
        EXPECT_TRUE(WriteFileSafely(path, "x")) << length;
        EXPECT_EQ(ReadFileBounded(path, 10), "x") << length;
    }
}

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save sweeps away what crashed saves left in its folder, and nothing else:
// not the temporary file of a save still under way, nor one whose process
// still runs, nor a file of the user's that merely looks alike.
TEST(WriteFileSafely, RemovesTemporaryFilesThatEndedProcessesLeft)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/";
    const std::string stale = TemporaryFileName(endedProcess(), 3);
    const std::string running = TemporaryFileName(1, 0);
    for (const std::string& name :
         {stale, running, std::string("notes.1.2.tmp"), std::string(".vexa4-x-1.tmp")}) {
        std::ofstream(folder + name) << "partial";
    }
    ReplacementFile underWay(folder + "other.ign");
    ASSERT_TRUE(underWay.isOpen());

    ASSERT_TRUE(WriteFileSafely(folder + "default.ini", "x"));

    EXPECT_FALSE(std::filesystem::exists(folder + stale));
    EXPECT_TRUE(std::filesystem::exists(folder + running));
    EXPECT_TRUE(std::filesystem::exists(folder + "notes.1.2.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder + ".vexa4-x-1.tmp"));
    EXPECT_EQ(filesIn(temp), 5u) << "the save under way keeps its temporary file";
    EXPECT_TRUE(underWay.write("y", 1) && underWay.commit(false));
    EXPECT_EQ(ReadFileBounded(folder + "other.ign", 10), "y");
}

// Something other than a plain file under a settings file's name (a named
// pipe, a folder) reads as missing, at once.
TEST(ReadFileBounded, ReadsOnlyRegularFiles)
{
    QTemporaryDir temp;
    const std::string pipe = temp.filePath("application.ini").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return ReadFileBounded(pipe, 100); });
    const bool waited = read.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
    if (waited) {
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)); // lets the reader go
    }
    EXPECT_FALSE(waited) << "reading a named pipe waits for a writer";
    EXPECT_FALSE(read.get());
    EXPECT_FALSE(ReadFileBounded(temp.path().toStdString(), 100));
}

} // namespace
