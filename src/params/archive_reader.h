#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading and tells its length; none for anything
// else (a folder, a pipe or a device is never read as a file).
UniqueFile OpenRegularFileForReading(const std::filesystem::path& path, std::uint64_t& length);

// Reads an archive from an open host file and never asks for more than the
// file really holds, so that sizes and counts read from a damaged archive
// are checked before anything is allocated for them.
class ArchiveReader {
public:
    ArchiveReader(std::FILE* file, std::uint64_t remaining) : file_(file), remaining_(remaining) {}

    // false, reading nothing, when fewer than length bytes are left.
    bool read(std::uint8_t* out, std::size_t length);
    bool read(std::vector<std::uint8_t>& out, std::uint64_t length);

private:
    std::FILE* file_;
    std::uint64_t remaining_;
};
