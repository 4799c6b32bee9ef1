#include "params/replacement_file.h"

#include "params/archive_time.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view TEMPORARY_PREFIX = ".vexa4-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// The writer's pid in a name TemporaryFileName made; none for other names.
std::optional<pid_t> writerOf(std::string_view name)
{
    if (!name.starts_with(TEMPORARY_PREFIX) || !name.ends_with(TEMPORARY_SUFFIX)) {
        return std::nullopt;
    }
    name.remove_prefix(TEMPORARY_PREFIX.size());
    name.remove_suffix(TEMPORARY_SUFFIX.size());
    pid_t pid = 0;
    unsigned n = 0;
    const char* end = name.data() + name.size();
    const auto [afterPid, pidError] = std::from_chars(name.data(), end, pid);
    if (pidError != std::errc{} || pid <= 0 || afterPid == end || *afterPid != '-') {
        return std::nullopt;
    }
    const auto [afterN, nError] = std::from_chars(afterPid + 1, end, n);
    if (nError != std::errc{} || afterN != end) {
        return std::nullopt;
    }
    return pid;
}

bool processRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A writer holds a lock on its temporary file until it is renamed or removed,
// so a file of a process that merely looks ended (another pid namespace on a
// shared folder) is never taken away from under it.
void removeIfUnlocked(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(file.c_str());
    }
    ::close(fd);
}

// A target that exists must be a plain file (a pipe or a device replaced by
// a file would be gone) and allow writing, by its permission bits as well:
// a file without any write bit is protected, as a read-only file is.
bool mayReplace(const std::filesystem::path& target, const struct stat& existing)
{
    // errno tells the caller's message why, as access() would.
    if (!S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EPERM;
        return false;
    }
    if ((existing.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return ::access(target.c_str(), W_OK) == 0;
}

// The owner and group of the file replaced, as far as this process may set
// them: the superuser saving another user's file must not take it over, and
// a user may give the file a group of their own. False when neither could be
// set; the new file then stays this user's, as any new file would.
bool keepOwnerAndGroup(int fd, const struct stat& replaced)
{
    return ::fchown(fd, replaced.st_uid, replaced.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
}

// The folder a path lies in as the system finds it, through any linked
// folders on the way; the path as given when that folder cannot be found.
std::filesystem::path inRealFolder(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(path.parent_path().empty() ? "." : path.parent_path(), error);
    return error ? path : folder / path.filename();
}

// The file a link names, so that the link stays a link; also when that
// file does not exist yet. A relative link counts from the folder the link
// really lies in, not from the name by which that folder was reached.
std::filesystem::path followLinks(std::filesystem::path target)
{
    constexpr int MAX_LINKS = 40; // as the system allows in one path
    std::error_code error;
    for (int i = 0; i < MAX_LINKS && std::filesystem::is_symlink(target, error); ++i) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            break;
        }
        target = inRealFolder(target).parent_path() / next;
    }
    return inRealFolder(target);
}

void syncFolder(const std::filesystem::path& folder)
{
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string TemporaryFileName(pid_t pid, unsigned n)
{
    std::string name(TEMPORARY_PREFIX);
    name += std::to_string(pid);
    name += '-';
    name += std::to_string(n);
    name += TEMPORARY_SUFFIX;
    return name;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator{}; entries.increment(error)) {
        const std::filesystem::path& file = entries->path();
        const std::optional<pid_t> writer = writerOf(file.filename().native());
        if (writer && !processRuns(*writer)) {
            removeIfUnlocked(file);
        }
    }
}

ReplacementFile::ReplacementFile(std::filesystem::path target, std::optional<mode_t> mode)
    : target_(followLinks(target))
{
    struct stat existing {};
    const bool replacing = ::stat(target_.c_str(), &existing) == 0;
    if (replacing ? !mayReplace(target_, existing) : errno != ENOENT) {
        return;
    }
    if (replacing && !mode) {
        mode = existing.st_mode & 07777;
    }
    RemoveStaleTemporaryFiles(target_.parent_path());
    if (!openTemporary(mode)) {
        return;
    }
    // Before the mode: a change of owner clears the set-id bits.
    if (replacing) {
        keepOwnerAndGroup(fd_, existing);
    }
    if (mode && ::fchmod(fd_, *mode) != 0) {
        discard();
    }
}

bool ReplacementFile::openTemporary(std::optional<mode_t> mode)
{
    // A fresh name for every attempt: O_EXCL never opens an existing file or
    // follows a link, so nothing that lies beside the target is overwritten.
    static std::atomic<unsigned> attempt = 0;
    for (int tries = 0; tries < 100; ++tries) {
        temporary_ = target_.parent_path() / TemporaryFileName(::getpid(), attempt++);
        fd_ =
            ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
        if (fd_ < 0) {
            if (errno != EEXIST) {
                return false;
            }
            continue;
        }
        // Held until the file is renamed or removed (see removeIfUnlocked);
        // a sweep that took the file first leaves it unlinked: try again.
        struct stat status {};
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &status) == 0 &&
            status.st_nlink > 0) {
            return true;
        }
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::discard()
{
    if (fd_ < 0) {
        return;
    }
    ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
}

bool ReplacementFile::write(const void* data, std::size_t length)
{
    if (fd_ < 0 || failed_) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        const ssize_t written = ::write(fd_, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
        size_ += static_cast<std::uint64_t>(written);
    }
    return true;
}

bool ReplacementFile::writeZeros(std::uint64_t length)
{
    static constexpr std::uint8_t ZEROS[4096] = {};
    while (length > 0) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, sizeof ZEROS));
        if (!write(ZEROS, part)) {
            return false;
        }
        length -= part;
    }
    return true;
}

bool ReplacementFile::commit(bool durable, std::optional<std::uint64_t> modifiedFileTime)
{
    if (fd_ < 0) {
        return false;
    }
    bool ok = !failed_;
    if (ok && durable) {
        ok = ::fsync(fd_) == 0;
    }
    if (ok && modifiedFileTime) {
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1] = TimespecFromFileTime(*modifiedFileTime);
        ok = ::futimens(fd_, times) == 0;
    }
    // Renamed while still open and locked, so that no sweep takes it first.
    if (!ok || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // The rename lives in the folder: without this a power cut may bring
    // back the old file.
    if (durable) {
        syncFolder(target_.parent_path());
    }
    return closed;
}
