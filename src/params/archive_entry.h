#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ArchiveReader;
class ReplacementFile;

// One entry of the packed archive: a directory owning its child table, or a
// file owning its stored bytes (raw, or a zlib stream when packedSize != 0).
// On disk an entry is 79 bytes written field by field; see archive_entry.cpp.
struct VORDA_FILE {
    static constexpr std::size_t ENTRY_BYTES = 79;
    static constexpr std::size_t NAME_FIELD = 53;
    static constexpr std::size_t NAME_LENGTH_MAX = NAME_FIELD - 1;
    static constexpr std::uint16_t DIRECTORY_BIT = 0x8000;
    static constexpr std::uint16_t COUNT_MASK = 0x0FFF;
    static constexpr std::size_t MAX_CHILDREN = COUNT_MASK;
    // Child tables grow 20 entries at a time.
    static constexpr std::uint32_t TABLE_GROWTH = 20 * ENTRY_BYTES;

    std::string name;
    std::uint32_t contentOffset = 0;
    // File: expanded length. Directory: capacity of the child table in bytes.
    std::uint32_t size = 0;
    std::uint32_t packedSize = 0;
    std::uint64_t time = 0; // FILETIME ticks
    // Bits 12-15; the child count in bits 0-11 is children.size().
    std::uint16_t flags = 0;
    std::vector<VORDA_FILE> children;
    std::vector<std::uint8_t> stored;

    bool isDirectory() const { return (flags & DIRECTORY_BIT) != 0; }
    std::uint32_t storedLength() const { return packedSize != 0 ? packedSize : size; }

    // Case-insensitive lookup among the direct children.
    VORDA_FILE* findChild(std::string_view childName);
    // Appends at the end of the table, growing its capacity; false when full.
    bool appendChild(VORDA_FILE&& child);
    // Deepest level below this entry (0 for a file or an empty directory).
    int height() const;
    bool contains(const VORDA_FILE* entry) const;

    // Sets the content offsets from position on; returns the position behind the content.
    std::uint64_t Layout(std::uint64_t position);
    // Writes the content (a directory's table and its children's contents, or
    // a file's stored bytes); returns the number of writes that came short.
    int WriteTree(ReplacementFile& out) const;
    // Reads the content of an entry whose 79 bytes were decoded already;
    // 0, or 1 when the data is short or damaged. depth bounds nesting.
    int ReadTree(ArchiveReader& in, int depth);

    void encode(std::uint8_t* out) const;
    // false when the name has no terminator.
    bool decode(const std::uint8_t* in);
};

// Archives nest no deeper than this, so reading never recurses without bound.
constexpr int MAX_ARCHIVE_DEPTH = 256;

VORDA_FILE MakeDirectoryEntry(std::string_view name, std::uint64_t time);
VORDA_FILE MakeFileEntry(std::string_view name, std::uint64_t time);
