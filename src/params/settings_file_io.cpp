#include "params/settings_file_io.h"

#include "params/archive_reader.h"
#include "params/replacement_file.h"

#include <algorithm>

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes)
{
    // Only plain files: a named pipe under a settings file's name would
    // otherwise stop the program until something writes to it.
    std::uint64_t length = 0;
    const UniqueFile in = OpenRegularFileForReading(path, length);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < maxBytes) {
        const std::size_t got =
            std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - bytes.size()), in.get());
        if (got == 0) {
            break;
        }
        bytes.append(chunk, got);
    }
    return bytes;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    ReplacementFile file(path);
    // Flushed before the rename: after a crash the target is either the old
    // file or the whole new one, never an empty one.
    return file.write(bytes.data(), bytes.size()) && file.commit(true);
}
