#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sys/types.h>

// A file written beside its target under a temporary name and renamed over
// the target only when every write succeeded; otherwise the target stays as
// it was and the temporary file is removed.
class ReplacementFile {
public:
    // mode: the permission bits of the new file; none uses the usual
    // default for new files (0666 less the umask).
    explicit ReplacementFile(std::filesystem::path target,
                             std::optional<mode_t> mode = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool write(const void* data, std::size_t length);
    bool writeZeros(std::uint64_t length);
    // Puts the file in place. durable: flush it to the disk first.
    bool commit(bool durable, std::optional<std::uint64_t> modifiedFileTime = std::nullopt);

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool failed_ = false;
};
