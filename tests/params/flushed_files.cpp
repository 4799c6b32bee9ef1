#include "params/flushed_files.h"

#include <algorithm>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::mutex flushedLock;
std::vector<FileId> flushed;

} // namespace

// Takes the place of the system's fsync for the whole test program; a file
// is known by its device and inode, which a rename keeps.
extern "C" int fsync(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        const std::lock_guard<std::mutex> hold(flushedLock);
        flushed.emplace_back(status.st_dev, status.st_ino);
    }
    static const auto SYSTEM_FSYNC = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return SYSTEM_FSYNC(fd);
}

void ForgetFlushedFiles()
{
    const std::lock_guard<std::mutex> hold(flushedLock);
    flushed.clear();
}

bool WasFlushed(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    const std::lock_guard<std::mutex> hold(flushedLock);
    return std::find(flushed.begin(), flushed.end(), FileId(status.st_dev, status.st_ino)) !=
           flushed.end();
}
