#include "params/archive_scratch.h"
#include "params/archive_store.h"
#include "params/elf_image_end.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Span {
    std::uint64_t offset;
    std::uint64_t size;
};

struct Section {
    std::uint32_t type;
    Span span;
};

constexpr std::uint32_t PROGBITS = 1;
constexpr std::uint32_t NOBITS = 8;

// A minimal ELF file of `length` bytes: its header, a program header table at
// 64 and a section header table where asked, everything else noise.
struct ElfSketch {
    bool is64 = true;
    bool bigEndian = false;
    std::vector<Span> segments;
    std::vector<Section> sections; // the table gets an empty first entry before them
    std::uint64_t sectionTable = 0;
    std::uint64_t length = 0;
    // The header's section count is 0, and so is the first entry's: the
    // reader reads that entry to learn it.
    bool noSectionCount = false;

    Bytes build() const
    {
        Bytes bytes = SampleBytes(length, false, 7);
        const auto put = [&](std::uint64_t at, std::uint64_t value, int width) {
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (bigEndian ? width - 1 - i : i);
                bytes[at + static_cast<std::uint64_t>(i)] =
                    static_cast<std::uint8_t>(value >> shift);
            }
        };
        const int word = is64 ? 8 : 4;
        const std::uint64_t programTable = 64;
        const std::uint64_t programEntry = is64 ? 56 : 32;
        const std::uint64_t sectionEntry = is64 ? 64 : 40;
        std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(programTable), 0);
        bytes[0] = 0x7F;
        bytes[1] = 'E';
        bytes[2] = 'L';
        bytes[3] = 'F';
        bytes[4] = is64 ? 2 : 1;
        bytes[5] = bigEndian ? 2 : 1;
        put(is64 ? 32 : 28, programTable, word);
        put(is64 ? 40 : 32, sectionTable, word);
        put(is64 ? 54 : 42, programEntry, 2);
        put(is64 ? 56 : 44, segments.size(), 2);
        put(is64 ? 58 : 46, sectionEntry, 2);
        put(is64 ? 60 : 48, sectionTable != 0 && !noSectionCount ? sections.size() + 1 : 0, 2);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const std::uint64_t entry = programTable + i * programEntry;
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(entry), programEntry, 0);
            put(entry + (is64 ? 8 : 4), segments[i].offset, word);
            put(entry + (is64 ? 32 : 16), segments[i].size, word);
        }
        if (sectionTable != 0) {
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(sectionTable),
                        (sections.size() + 1) * sectionEntry, 0);
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const std::uint64_t entry = sectionTable + (i + 1) * sectionEntry;
            put(entry + 4, sections[i].type, 4);
            put(entry + (is64 ? 24 : 16), sections[i].span.offset, word);
            put(entry + (is64 ? 32 : 20), sections[i].span.size, word);
        }
        return bytes;
    }
};

// The bytes of a saved archive holding one directory of the given name.
Bytes archiveNamed(const ScratchFolder& scratch, const std::string& name)
{
    const auto file = scratch / ("archive_" + name);
    WriteBytes(file, {});
    CVorda writer;
    EXPECT_EQ(writer.Open(file), ARCHIVE_OPEN_NO_SIGNATURE);
    EXPECT_EQ(writer.MakeDirectory("", name, std::nullopt), 0);
    EXPECT_EQ(writer.Save(), 0);
    return ReadBytes(file);
}

void plant(Bytes& host, std::size_t at, const Bytes& archive)
{
    if (host.size() < at + archive.size()) {
        host.resize(at + archive.size());
    }
    std::copy(archive.begin(), archive.end(), host.begin() + static_cast<std::ptrdiff_t>(at));
}

struct HostCase {
    const char* name;
    ElfSketch elf;
    std::uint64_t imageEnd; // 0: the headers are not trusted
};

std::vector<HostCase> hostCases()
{
    // The archive planted inside the image starts at 512, on the grid.
    const std::vector<Section> sections = {
        {PROGBITS, {64, 2000}}, {NOBITS, {2064, 900'000}}, // occupies memory only, not the file
    };
    ElfSketch wide{true, false, {{0, 3000}}, sections, 3000, 3200};
    ElfSketch narrowBigEndian{false, true, {{0, 2500}}, sections, 2600, 2800};
    ElfSketch sectionsLast = wide;
    sectionsLast.sections.push_back({PROGBITS, {3400, 600}}); // a section behind its table
    sectionsLast.length = 4000;
    ElfSketch segmentsOnly{true, false, {{0, 1000}, {1000, 1700}}, {}, 0, 2700};
    ElfSketch uncounted{true, false, {{0, 3000}}, {}, 3000, 3200};
    uncounted.noSectionCount = true;
    ElfSketch pastTheEnd = wide;
    pastTheEnd.segments[0].size = 9000;
    return {
        {"Elf64LittleEndian", wide, 3000 + 3 * 64},
        {"Elf32BigEndian", narrowBigEndian, 2600 + 3 * 40},
        {"SectionBehindItsTable", sectionsLast, 4000},
        {"WithoutSectionTable", segmentsOnly, 2700},
        {"SectionCountZero", uncounted, 3000 + 64},
        {"HeadersPastTheEnd", pastTheEnd, 0},
    };
}

class ArchiveElfHost : public testing::TestWithParam<HostCase> {};

TEST_P(ArchiveElfHost, OnlyAnArchiveBehindTheImageIsFound)
{
    const HostCase& c = GetParam();
    ScratchFolder scratch;
    const auto host = scratch / "host";
    Bytes image = c.elf.build();
    plant(image, 512, archiveNamed(scratch, "INSIDE"));
    ASSERT_EQ(image.size(), c.elf.length);

    {
        WriteBytes(host, image);
        const int fd = ::open(host.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(ElfImageEnd(fd, image.size()),
                  c.imageEnd != 0 ? std::optional<std::uint64_t>(c.imageEnd) : std::nullopt);
        ::close(fd);
    }
    if (c.imageEnd != 0) {
        // Everything the reader needs lies within the end it gives.
        WriteBytes(host,
                   Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.imageEnd)));
        const int fd = ::open(host.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(ElfImageEnd(fd, c.imageEnd), c.imageEnd);
        ::close(fd);
        WriteBytes(host, image);
    }

    // Alone, the image holds no archive; with untrusted headers it is
    // searched from the start as any other file.
    CVorda bare;
    if (c.imageEnd != 0) {
        EXPECT_EQ(bare.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
        EXPECT_EQ(bare.startOffset(), image.size());
    } else {
        EXPECT_EQ(bare.Open(host), ARCHIVE_OPEN_LOADED);
        EXPECT_EQ(bare.startOffset(), 512u);
        return;
    }

    // An archive appended on the next boundary behind the image is found.
    Bytes withArchive = image;
    const std::uint64_t boundary = (c.imageEnd + 255) / 256 * 256;
    plant(withArchive, boundary, archiveNamed(scratch, "BEHIND"));
    WriteBytes(host, withArchive);
    CVorda opened;
    ASSERT_EQ(opened.Open(host), ARCHIVE_OPEN_LOADED);
    EXPECT_EQ(opened.startOffset(), boundary);
    ASSERT_EQ(opened.root().children.size(), 1u);
    EXPECT_EQ(opened.root().children[0].name, "BEHIND");
}

INSTANTIATE_TEST_SUITE_P(Hosts, ArchiveElfHost, testing::ValuesIn(hostCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An object file whose last section claims 200 bytes past its end: its
// headers are no guide to the file as it is, but they fit the file once an
// archive is appended.
TEST(ArchiveElfHostTest, AnArchiveSavedBehindAFileWhoseLastSectionRunsPastItsEndIsFoundAgain)
{
    ScratchFolder scratch;
    const auto host = scratch / "damaged.o";
    const ElfSketch damaged{true, false, {}, {{PROGBITS, {64, 500}}, {PROGBITS, {800, 272}}},
                            600,  872};
    WriteBytes(host, damaged.build());

    CVorda writer;
    ASSERT_EQ(writer.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    ASSERT_EQ(writer.MakeDirectory("", "NEW_96", std::nullopt), 0);
    ASSERT_EQ(writer.Save(), 0);
    const auto savedSize = std::filesystem::file_size(host);

    CVorda reopened;
    ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
    EXPECT_NE(reopened.FindDirectory(nullptr, "\\NEW_96"), nullptr);
    // Saved again, it replaces itself instead of gaining a second copy.
    ASSERT_EQ(reopened.Save(), 0);
    EXPECT_EQ(std::filesystem::file_size(host), savedSize);
    ASSERT_EQ(writer.Save(), 0);
    EXPECT_EQ(std::filesystem::file_size(host), savedSize);
}

TEST(ArchiveElfHostTest, AnArchiveSavedBehindARealProgramIsFoundAgain)
{
    const std::filesystem::path program = "/usr/bin/true";
    if (!std::filesystem::is_regular_file(program)) {
        GTEST_SKIP() << "no system program to copy";
    }
    ScratchFolder scratch;
    const auto host = scratch / "true";
    const Bytes original = ReadBytes(program);
    WriteBytes(host, original);
    {
        const int fd = ::open(host.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // A linked program ends with its section table: nothing lies behind the image.
        EXPECT_EQ(ElfImageEnd(fd, original.size()), original.size());
        ::close(fd);
    }
    CVorda writer;
    ASSERT_EQ(writer.Open(host), ARCHIVE_OPEN_NO_SIGNATURE);
    ASSERT_EQ(writer.MakeDirectory("", "NEW_96", std::nullopt), 0);
    ASSERT_EQ(writer.Save(), 0);

    CVorda reopened;
    ASSERT_EQ(reopened.Open(host), ARCHIVE_OPEN_LOADED);
    EXPECT_EQ(reopened.startOffset(), (original.size() + 255) / 256 * 256);
    EXPECT_NE(reopened.FindDirectory(nullptr, "\\NEW_96"), nullptr);
}

} // namespace
