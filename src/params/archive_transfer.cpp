#include "params/archive_disk_probe.h"
#include "params/archive_names.h"
#include "params/archive_reader.h"
#include "params/archive_store.h"
#include "params/archive_time.h"
#include "params/replacement_file.h"

#include <algorithm>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The name a disk folder gets in the archive: its last component, also for
// paths such as "." or "dir/".
std::string folderName(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::path normal = std::filesystem::absolute(folder, error).lexically_normal();
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    return normal.filename().string();
}

// Names in a folder, sorted so that the same folder always gives the same archive.
bool listFolder(const std::filesystem::path& folder, std::vector<std::string>& names)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return !error;
}

} // namespace

int CVorda::ImportFile(std::string_view archiveDirectory,
                       const std::filesystem::path& diskDirectory, std::string_view name,
                       std::optional<std::uint64_t> time, std::uint32_t sizeHigh,
                       std::uint32_t sizeLow)
{
    VORDA_FILE* directory = FindDirectory(nullptr, archiveDirectory);
    if (directory == nullptr || !IsUsableName(name)) {
        return 1;
    }
    VORDA_FILE* existing = FindChild(directory, name);
    if (existing != nullptr && existing->isDirectory()) {
        return 1;
    }
    if (sizeHigh != 0 || sizeLow > ARCHIVE_MAX_FILE_SIZE) {
        return 1;
    }

    // The length comes from the opened file itself, so that a file that grew
    // since the caller looked is still bounded.
    std::uint64_t length = 0;
    const UniqueFile file = OpenRegularFileForReading(diskDirectory / name, length);
    if (!file || length > ARCHIVE_MAX_FILE_SIZE) {
        return 1;
    }
    std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
    if (!content.empty() &&
        std::fread(content.data(), 1, content.size(), file.get()) != content.size()) {
        return 1;
    }

    VORDA_FILE entry = MakeFileEntry(name, time.value_or(FileTimeNow()));
    entry.size = static_cast<std::uint32_t>(length);
    if (length > ARCHIVE_RAW_FILE_LIMIT) {
        std::vector<std::uint8_t> packed(content.size());
        uLongf packedLength = static_cast<uLongf>(packed.size());
        // A stream that would not be shorter than the file does not fit: keep it raw.
        if (compress(packed.data(), &packedLength, content.data(),
                     static_cast<uLong>(content.size())) == Z_OK) {
            packed.resize(packedLength);
            content = std::move(packed);
            entry.packedSize = static_cast<std::uint32_t>(packedLength);
        }
    }
    entry.stored = std::move(content);

    if (existing != nullptr) {
        *existing = std::move(entry);
    } else if (!directory->appendChild(std::move(entry))) {
        return 1;
    }
    ++itemCounter_;
    return 0;
}

int CVorda::ImportDirectory(std::string_view archiveDirectory, const std::filesystem::path& folder,
                            std::optional<std::uint64_t> folderTime)
{
    itemCounter_ = 0;
    return importFolder(archiveDirectory, folder, folderTime, 0);
}

int CVorda::importFolder(std::string_view archiveDirectory, const std::filesystem::path& folder,
                         std::optional<std::uint64_t> folderTime, int depth)
{
    if (folder.empty() || depth > MAX_ARCHIVE_DEPTH) {
        return 1;
    }
    const std::string name = folderName(folder);
    if (MakeDirectory(archiveDirectory, name, folderTime) != 0) {
        return 1;
    }
    const std::string inner = JoinArchivePath(archiveDirectory, name);

    std::vector<std::string> names;
    int result = listFolder(folder, names) ? 0 : 1;
    for (const std::string& child : names) {
        if (child.front() == '.') {
            continue;
        }
        const std::filesystem::path path = folder / child;
        const DiskEntry found = ProbeDiskPath(path);
        if (found.kind == DiskEntryKind::Folder) {
            // Links to folders are not followed: they may lead back up the tree.
            std::error_code error;
            if (!std::filesystem::is_symlink(path, error)) {
                result |= importFolder(inner, path, found.time, depth + 1);
            }
        } else if (found.kind == DiskEntryKind::File) {
            result |= ImportFile(inner, folder, child, found.time, 0, found.size);
        }
    }
    return result;
}

int CVorda::ExportFile(std::string_view directoryPath, const std::filesystem::path& diskDirectory,
                       std::string_view name)
{
    VORDA_FILE* directory = FindDirectory(nullptr, directoryPath);
    if (directory == nullptr) {
        return ARCHIVE_EXPORT_NO_DIRECTORY;
    }
    const VORDA_FILE* entry = FindEntry(directory, name);
    if (entry == nullptr || entry->isDirectory()) {
        return ARCHIVE_EXPORT_NO_ENTRY;
    }
    // Names come from the archive, which may be damaged or made elsewhere:
    // none of them may lead out of the target folder.
    if (!IsUsableName(name)) {
        return ARCHIVE_EXPORT_CANNOT_CREATE;
    }

    const std::vector<std::uint8_t>* content = &entry->stored;
    std::vector<std::uint8_t> expanded;
    if (entry->packedSize != 0) {
        if (entry->size > ARCHIVE_MAX_FILE_SIZE) {
            return ARCHIVE_EXPORT_DAMAGED;
        }
        expanded.resize(entry->size);
        uLongf expandedLength = entry->size;
        if (uncompress(expanded.data(), &expandedLength, entry->stored.data(),
                       static_cast<uLong>(entry->stored.size())) != Z_OK ||
            expandedLength != entry->size) {
            return ARCHIVE_EXPORT_DAMAGED;
        }
        content = &expanded;
    }

    // Flushed like every other save: Export reports the file written only
    // once it is on the disk.
    ReplacementFile out(diskDirectory / name);
    if (!out.write(content->data(), content->size()) || !out.commit(true, entry->time)) {
        return ARCHIVE_EXPORT_CANNOT_CREATE;
    }
    ++itemCounter_;
    return ARCHIVE_EXPORT_WRITTEN;
}
