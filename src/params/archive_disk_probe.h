#pragma once

#include <cstdint>
#include <filesystem>

enum class DiskEntryKind { None, File, Folder };

struct DiskEntry {
    DiskEntryKind kind = DiskEntryKind::None;
    std::uint64_t time = 0; // last-write time, FILETIME ticks
    std::uint32_t size = 0;
};

// What lies at a disk path: a regular file below 4 GiB, a folder, or none
// (missing, too large, or a pipe, device or socket that is never read).
DiskEntry ProbeDiskPath(const std::filesystem::path& path);
