/*
 * Asks stat about the path and translates the answer; whatever is refused keeps the default kind
 * None, with time and size 0.
 */
#include "params/archive_disk_probe.h"

#include "params/archive_time.h"

#include <sys/stat.h>

DiskEntry ProbeDiskPath(const std::filesystem::path& path)
{
    DiskEntry entry;
    struct stat status {};
    // stat follows symbolic links, so a link counts as what it points to.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) {
        return entry;
    }
    if (S_ISDIR(status.st_mode)) {
        entry.kind = DiskEntryKind::Folder;
    } else if (S_ISREG(status.st_mode) &&
               static_cast<std::uint64_t>(status.st_size) <= UINT32_MAX) {
        entry.kind = DiskEntryKind::File;
        // The bound tested above keeps this cast from losing high bits.
        entry.size = static_cast<std::uint32_t>(status.st_size);
    } else {
        return entry;
    }
    entry.time = FileTimeFromTimespec(status.st_mtim);
    return entry;
}
