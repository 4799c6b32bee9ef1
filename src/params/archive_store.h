#pragma once

#include "params/archive_entry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

class ArchiveReader;

// Result codes of the store; 0 is success throughout.
enum ArchiveOpenResult : int {
    ARCHIVE_OPEN_LOADED = 0,
    ARCHIVE_OPEN_CANNOT_READ = 1,
    ARCHIVE_OPEN_NO_SIGNATURE = 2,
    ARCHIVE_OPEN_DAMAGED = 3,
};

enum ArchiveMoveResult : int {
    ARCHIVE_MOVE_DONE = 0,
    ARCHIVE_MOVE_NO_DIRECTORY = 1,
    ARCHIVE_MOVE_NO_ENTRY = 2,
    ARCHIVE_MOVE_NAME_TAKEN = 3,
    // Moving a directory into itself or below itself, an unusable new name,
    // or a full destination.
    ARCHIVE_MOVE_REFUSED = 4,
};

enum ArchiveExportResult : int {
    ARCHIVE_EXPORT_WRITTEN = 0,
    ARCHIVE_EXPORT_NO_DIRECTORY = 1,
    ARCHIVE_EXPORT_NO_ENTRY = 2,
    ARCHIVE_EXPORT_CANNOT_CREATE = 3,
    // The stored bytes do not expand to the recorded length.
    ARCHIVE_EXPORT_DAMAGED = 4,
};

// Files larger than this are neither imported nor written into the archive.
constexpr std::uint32_t ARCHIVE_MAX_FILE_SIZE = 5 * 1024 * 1024;
// Files up to this length are stored as they are.
constexpr std::uint32_t ARCHIVE_RAW_FILE_LIMIT = 100;
// Archives begin on a multiple of this many bytes of the host file.
constexpr std::uint64_t ARCHIVE_ALIGNMENT = 256;

// A packed archive: a tree of directories and files held in memory, read
// from behind the last byte of a host file and written back there.
//
// Paths inside the archive separate components with '\'; one leading '\'
// is allowed and the empty path names the root. Paths on the disk are
// ordinary host paths.
class CVorda {
public:
    CVorda();

    // Looks for the signature on the 256-byte grid of the host and loads the
    // tree behind it. In an ELF host the search starts behind the program's
    // image (the end of its headers, segments and sections); other hosts are
    // searched from their first byte. Without a signature the tree stays as it was and the
    // start offset becomes the host's length. A damaged archive leaves an
    // empty tree.
    int Open(const std::filesystem::path& host);
    // Reads the root entry and the tree; 0, or 1 with an empty tree when the
    // data is short or damaged.
    int Load(ArchiveReader& in);
    // Writes the tree at the start offset (rounded up to 256) of the host and
    // cuts anything behind it; an empty tree removes the archive. The new host
    // is written beside the old one and replaces it only when complete.
    // 0 written; 1 the host cannot be read, replaced or is read-only, or the
    // tree is too large or too deep; otherwise the number of failed writes.
    int Save();

    VORDA_FILE* FindDirectory(VORDA_FILE* start, std::string_view path);
    VORDA_FILE* FindEntry(VORDA_FILE* start, std::string_view path);
    VORDA_FILE* FindChild(VORDA_FILE* directory, std::string_view name);
    VORDA_FILE* FindFile(std::string_view directoryPath, std::string_view name);

    // 0 a file of that name exists now; 1 no such directory, a directory
    // bears the name, the name is unusable or the directory is full.
    int CreateEmptyFile(std::string_view directoryPath, std::string_view name);
    // 0 added or replaced; 1 failure. The size words are those the caller
    // found; a size of 0 means unknown.
    int ImportFile(std::string_view archiveDirectory, const std::filesystem::path& diskDirectory,
                   std::string_view name, std::optional<std::uint64_t> time, std::uint32_t sizeHigh,
                   std::uint32_t sizeLow);
    // Imports a disk folder with all its files and subfolders (names
    // beginning with '.' skipped) as a new directory of archiveDirectory.
    // 0, or 1 when any step failed. Counts directories made and files added.
    int ImportDirectory(std::string_view archiveDirectory, const std::filesystem::path& folder,
                        std::optional<std::uint64_t> folderTime);
    // 0 made or already there; 1 no such parent, a file bears the name, the
    // name is unusable or the parent is full.
    int MakeDirectory(std::string_view parentPath, std::string_view name,
                      std::optional<std::uint64_t> time);
    // 0 removed; 1 no such directory or name.
    int DeleteEntry(std::string_view directoryPath, std::string_view name);
    int MoveEntry(std::string_view sourceDirectory, std::string_view destinationDirectory,
                  std::string_view name, std::string_view newName);
    int Rename(std::string_view oldPath, std::string_view newPath);
    // Writes one file into diskDirectory with the entry's time as its
    // last-write time; never outside diskDirectory.
    int ExportFile(std::string_view directoryPath, const std::filesystem::path& diskDirectory,
                   std::string_view name);
    // Stored bytes below the directory, entries included; adds the counts of
    // directories and files found to the counters.
    std::uint64_t MeasureTree(std::string_view directoryPath, int& directories, int& files);

    // Makes text the whole content of a file, stored raw; false when too long.
    bool ReplaceFileContent(VORDA_FILE& file, std::string_view text);
    // Drops the whole tree; the root is no directory afterwards.
    void ClearTree();

    // A store that must never write to its host (the running program's file).
    void markReadOnly() { readOnly_ = true; }

    const std::filesystem::path& hostPath() const { return hostPath_; }
    std::uint64_t startOffset() const { return startOffset_; }
    int itemCounter() const { return itemCounter_; }
    void setItemCounter(int count) { itemCounter_ = count; }
    VORDA_FILE& root() { return root_; }
    const VORDA_FILE& root() const { return root_; }

private:
    int importFolder(std::string_view archiveDirectory, const std::filesystem::path& folder,
                     std::optional<std::uint64_t> folderTime, int depth);
    // Writes into `out` the host's bytes before the start offset, zeros up to
    // `at` and, when withTree, the archive. 0, or the number of failures.
    int writeHost(ReplacementFile& out, std::uint64_t at, bool withTree);

    std::filesystem::path hostPath_;
    std::uint64_t startOffset_ = 0;
    int itemCounter_ = 0;
    VORDA_FILE root_;
    bool readOnly_ = false;
};
