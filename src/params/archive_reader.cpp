/*
 * Opens regular files and reads them against a budget of remaining bytes, so that a length from
 * damaged data fails before memory is reserved for it.
 */
#include "params/archive_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ArchiveReader::read(std::uint8_t* out, std::size_t length)
{
    if (length > remaining_) {
        return false;
    }
    if (length != 0 && std::fread(out, 1, length, file_) != length) {
        // After a short read the position in the file is unreliable, so the budget drops to zero
        // and later non-empty reads fail.
        remaining_ = 0;
        return false;
    }
    remaining_ -= length;
    return true;
}

bool ArchiveReader::read(std::vector<std::uint8_t>& out, std::uint64_t length)
{
    if (length > remaining_) {
        return false;
    }
    out.resize(static_cast<std::size_t>(length));
    return read(out.data(), out.size());
}

UniqueFile OpenRegularFileForReading(const std::filesystem::path& path, std::uint64_t& length)
{
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns fd and closes it; after a failed fdopen it must be closed by
    // hand.
    UniqueFile file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    length = static_cast<std::uint64_t>(status.st_size);
    return file;
}
