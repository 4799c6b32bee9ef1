#include "params/settings_file_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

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

} // namespace
