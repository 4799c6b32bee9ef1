#include "params/settings_file_io.h"

#include "params/replacement_file.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < maxBytes && in) {
        in.read(chunk,
                static_cast<std::streamsize>(std::min(sizeof chunk, maxBytes - bytes.size())));
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    // A replaced file keeps its permissions; a new one gets the usual 0666
    // less the umask.
    std::optional<mode_t> mode;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;
    ReplacementFile file(path, mode);
    // Flushed before the rename: after a crash the target is either the old
    // file or the whole new one, never an empty one.
    return file.write(bytes.data(), bytes.size()) && file.commit(true);
}
