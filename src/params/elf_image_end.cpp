/*
 * Finds the end of an ELF file's own content by taking the highest end offset among the file
 * header, both header tables, the segments and the sections. The identification bytes come first,
 * since class and byte order select the field offsets and the way later fields are read. The
 * tables are then loaded with bounds checks against the file length, and each range found is
 * folded into a running maximum. A failed read or a range past the file's end yields no result.
 */
#include "params/elf_image_end.h"

#include <algorithm>
#include <array>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint8_t ELF_CLASS_32 = 1;
constexpr std::uint8_t ELF_CLASS_64 = 2;
constexpr std::uint8_t ELF_DATA_LSB = 1;
constexpr std::uint8_t ELF_DATA_MSB = 2;
constexpr std::uint32_t SECTION_NULL = 0;   // unused entry; the first one may hold counts
constexpr std::uint32_t SECTION_NOBITS = 8; // .bss and the like: no bytes in the file
constexpr std::uint16_t PROGRAM_HEADERS_EXTENDED = 0xFFFF;

// Offsets of the fields we need, which differ between the two classes.
struct ElfLayout {
    std::size_t headerSize;
    std::size_t programTableOffset, sectionTableOffset;
    std::size_t programEntrySize, programCount, sectionEntrySize, sectionCount;
    std::size_t programEntryBytes, segmentOffset, segmentFileSize;
    std::size_t sectionEntryBytes, sectionType, sectionOffset, sectionSize, sectionInfo;
    std::size_t word; // width of an offset or size: 4 or 8
};

// Positional values in the order of ElfLayout's members. Offsets within a table entry count from
// that entry's start, not from the file's.
constexpr ElfLayout ELF32{52, 28, 32, 42, 44, 46, 48, 32, 4, 16, 40, 4, 16, 20, 28, 4};
constexpr ElfLayout ELF64{64, 32, 40, 54, 56, 58, 60, 56, 8, 32, 64, 4, 24, 32, 44, 8};

// Reads unsigned fields in the file's byte order. It neither owns nor bounds-checks the bytes, so
// the caller must make sure that the field lies inside them and that they outlive the reader.
class FieldReader {
public:
    FieldReader(const std::uint8_t* bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::uint64_t at(std::size_t offset, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // Takes the most significant byte first: the little-endian bytes 34 12 give 0x12, then
            // 0x1234.
            const std::size_t from = bigEndian_ ? i : width - 1 - i;
            value = value << 8 | bytes_[offset + from];
        }
        return value;
    }

private:
    const std::uint8_t* bytes_;
    bool bigEndian_;
};

// The bytes [offset, offset + count × size), or none when they lie past the end.
std::optional<std::vector<std::uint8_t>> readTable(int fd, std::uint64_t fileLength,
                                                   std::uint64_t offset, std::uint64_t count,
                                                   std::uint64_t size)
{
    // Dividing here keeps count * size from wrapping round to a small length.
    if (size != 0 && count > fileLength / size) {
        return std::nullopt;
    }
    const std::uint64_t length = count * size;
    // The offset is tested first so that the subtraction cannot wrap.
    if (offset > fileLength || length > fileLength - offset) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> table(static_cast<std::size_t>(length));
    if (!table.empty() && ::pread(fd, table.data(), table.size(), static_cast<off_t>(offset)) !=
                              static_cast<ssize_t>(table.size())) {
        return std::nullopt;
    }
    return table;
}

} // namespace

std::optional<std::uint64_t> ElfImageEnd(int fd, std::uint64_t fileLength)
{
    // Sized for the larger header, that of the 64-bit class.
    std::array<std::uint8_t, 64> header{};
    if (fileLength < 16 || ::pread(fd, header.data(), 16, 0) != 16 || header[0] != 0x7F ||
        header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
        return std::nullopt;
    }
    const std::uint8_t elfClass = header[4];
    const std::uint8_t data = header[5];
    if ((elfClass != ELF_CLASS_32 && elfClass != ELF_CLASS_64) ||
        (data != ELF_DATA_LSB && data != ELF_DATA_MSB)) {
        return std::nullopt;
    }
    const ElfLayout& layout = elfClass == ELF_CLASS_64 ? ELF64 : ELF32;
    if (fileLength < layout.headerSize || ::pread(fd, header.data(), layout.headerSize, 0) !=
                                              static_cast<ssize_t>(layout.headerSize)) {
        return std::nullopt;
    }
    const FieldReader fields(header.data(), data == ELF_DATA_MSB);
    const std::uint64_t programTable = fields.at(layout.programTableOffset, layout.word);
    const std::uint64_t sectionTable = fields.at(layout.sectionTableOffset, layout.word);
    const std::uint64_t programEntrySize = fields.at(layout.programEntrySize, 2);
    std::uint64_t programCount = fields.at(layout.programCount, 2);
    const std::uint64_t sectionEntrySize = fields.at(layout.sectionEntrySize, 2);
    std::uint64_t sectionCount = fields.at(layout.sectionCount, 2);
    // Entries may be larger than the known layout, as the stated size serves as the stride, but
    // smaller ones would let FieldReader run past the end of a table.
    if ((programCount != 0 && programEntrySize < layout.programEntryBytes) ||
        (sectionTable != 0 && sectionEntrySize < layout.sectionEntryBytes)) {
        return std::nullopt;
    }

    std::optional<std::vector<std::uint8_t>> sections;
    if (sectionTable != 0) {
        // Counts too large for the header are kept in the first section entry.
        const auto first = readTable(fd, fileLength, sectionTable, 1, sectionEntrySize);
        if (!first) {
            return std::nullopt;
        }
        const FieldReader firstSection(first->data(), data == ELF_DATA_MSB);
        // A zero count together with a table means that the real count is in the first entry's
        // size field.
        if (sectionCount == 0) {
            sectionCount = firstSection.at(layout.sectionSize, layout.word);
        }
        // The marker 0xFFFF points to the first entry's info field; without a section table it is
        // taken as a plain count.
        if (programCount == PROGRAM_HEADERS_EXTENDED) {
            programCount = firstSection.at(layout.sectionInfo, 4);
        }
        sections = readTable(fd, fileLength, sectionTable, sectionCount, sectionEntrySize);
        if (!sections) {
            return std::nullopt;
        }
    }
    const auto programs = readTable(fd, fileLength, programTable, programCount, programEntrySize);
    if (!programs) {
        return std::nullopt;
    }

    std::uint64_t end = layout.headerSize;
    bool beyondFile = false;
    // Once a range is out of bounds, beyondFile stays set. The sum offset + size may then wrap,
    // but end is discarded; otherwise the sum is at most fileLength.
    const auto reach = [&](std::uint64_t offset, std::uint64_t size) {
        beyondFile = beyondFile || offset > fileLength || size > fileLength - offset;
        end = std::max(end, offset + size);
    };
    reach(programTable, programs->size());
    for (std::size_t i = 0; i < programCount; ++i) {
        const FieldReader segment(programs->data() + i * programEntrySize, data == ELF_DATA_MSB);
        reach(segment.at(layout.segmentOffset, layout.word),
              segment.at(layout.segmentFileSize, layout.word));
    }
    if (sections) {
        // The first entry is read even where it holds no section.
        reach(sectionTable, std::max<std::uint64_t>(sections->size(), sectionEntrySize));
        for (std::size_t i = 0; i < sectionCount; ++i) {
            const FieldReader section(sections->data() + i * sectionEntrySize,
                                      data == ELF_DATA_MSB);
            const std::uint64_t type = section.at(layout.sectionType, 4);
            // A NOBITS size is memory, not file bytes, and the first entry's size field may be a
            // count, so neither may move the end.
            if (type != SECTION_NULL && type != SECTION_NOBITS) {
                reach(section.at(layout.sectionOffset, layout.word),
                      section.at(layout.sectionSize, layout.word));
            }
        }
    }
    if (beyondFile) {
        return std::nullopt;
    }
    return end;
}
