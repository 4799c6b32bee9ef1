#include "params/replacement_file.h"

#include "params/archive_time.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

ReplacementFile::ReplacementFile(std::filesystem::path target, std::optional<mode_t> mode)
    : target_(std::move(target))
{
    // A fresh name for every attempt: O_EXCL never opens an existing file or
    // follows a link, so nothing that lies beside the target is overwritten.
    static unsigned attempt = 0;
    for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
        std::string suffix = ".";
        suffix += std::to_string(::getpid());
        suffix += '.';
        suffix += std::to_string(attempt++);
        suffix += ".tmp";
        temporary_ = target_;
        temporary_ += suffix;
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     mode.value_or(0666));
        if (fd_ < 0 && errno != EEXIST)
            return;
    }
    if (fd_ >= 0 && mode && ::fchmod(fd_, *mode) != 0)
        discard();
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::discard()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool ReplacementFile::write(const void* data, std::size_t length)
{
    if (fd_ < 0 || failed_)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        const ssize_t written = ::write(fd_, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplacementFile::writeZeros(std::uint64_t length)
{
    static constexpr std::uint8_t kZeros[4096] = {};
    while (length > 0) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, sizeof kZeros));
        if (!write(kZeros, part))
            return false;
        length -= part;
    }
    return true;
}

bool ReplacementFile::commit(bool durable, std::optional<std::uint64_t> modifiedFileTime)
{
    if (fd_ < 0)
        return false;
    bool ok = !failed_;
    if (ok && durable)
        ok = ::fsync(fd_) == 0;
    if (ok && modifiedFileTime) {
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1] = TimespecFromFileTime(*modifiedFileTime);
        ok = ::futimens(fd_, times) == 0;
    }
    if (!ok) {
        discard();
        return false;
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}
