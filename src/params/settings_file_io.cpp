#include "params/settings_file_io.h"

#include "params/archive_reader.h"
#include "params/replacement_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t maxBytes)
{
    using Outcome = SettingsFileRead::Outcome;
    // Only plain files: a named pipe under a settings file's name would
    // otherwise stop the program until something writes to it.
    std::uint64_t length = 0;
    errno = 0;
    const UniqueFile in = OpenRegularFileForReading(path, length);
    if (!in) {
        const int openError = errno;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            // ENOTDIR: a plain file stands where a folder on the way should be.
            const bool missing = errno == ENOENT || errno == ENOTDIR;
            return {missing ? Outcome::MISSING : Outcome::UNREADABLE, {}, false, errno};
        }
        return {Outcome::UNREADABLE, {}, false, S_ISREG(status.st_mode) ? openError : 0};
    }
    SettingsFileRead read{Outcome::READ, {}, length > maxBytes, 0};
    char chunk[4096];
    while (read.bytes.size() < maxBytes) {
        const std::size_t got =
            std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - read.bytes.size()), in.get());
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk, got);
    }
    if (std::ferror(in.get())) {
        return {Outcome::UNREADABLE, {}, false, EIO};
    }
    return read;
}

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes)
{
    SettingsFileRead read = ReadSettingsFile(path, maxBytes);
    if (read.outcome != SettingsFileRead::Outcome::READ) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    ReplacementFile file(path);
    // Flushed before the rename: after a crash the target is either the old
    // file or the whole new one, never an empty one.
    return file.write(bytes.data(), bytes.size()) && file.commit(true);
}
