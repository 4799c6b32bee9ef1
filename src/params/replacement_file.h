#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

// A file written beside its target under a temporary name and renamed over
// the target only when every write succeeded; otherwise the target stays as
// it was and the temporary file is removed.
//
// A target that is a symbolic link is followed: the file it names is
// replaced and the link stays. A target that exists but is not a regular
// file (a pipe, a device, a folder) or may not be written (no write
// permission, or no write bit at all, which protects a file even from the
// superuser) is refused and left as it is: isOpen() is false. Before it starts, the
// writer removes the temporary files that ended processes left in the
// target's folder.
class ReplacementFile {
public:
    // mode: the permission bits of the new file; none keeps those of the
    // file replaced, or for a new file the usual 0666 less the umask.
    explicit ReplacementFile(std::filesystem::path target,
                             std::optional<mode_t> mode = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool write(const void* data, std::size_t length);
    bool writeZeros(std::uint64_t length);
    // What has been written so far may be read back through the descriptor
    // (with pread) before it is put in place.
    int descriptor() const { return fd_; }
    std::uint64_t size() const { return size_; }
    // Puts the file in place. durable: flush it, and then the folder's
    // entry for it, to the disk.
    bool commit(bool durable, std::optional<std::uint64_t> modifiedFileTime = std::nullopt);

private:
    bool openTemporary(std::optional<mode_t> mode);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool failed_ = false;
};

// The name of the n-th temporary file of process pid: short, so that it fits
// beside a target whose name has the longest length a folder allows.
std::string TemporaryFileName(pid_t pid, unsigned n);

// Removes from `folder` the temporary files of processes that no longer run
// and that nobody holds open for writing.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
