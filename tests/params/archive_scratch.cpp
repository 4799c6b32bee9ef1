#include "params/archive_scratch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "archive_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    // A fresh file rather than a truncated one: truncating makes some file
    // systems flush at once, which slows tests that rewrite a file often.
    std::filesystem::remove(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes SampleBytes(std::size_t length, bool compressible, std::uint32_t seed)
{
    Bytes bytes(length);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = compressible
                       ? static_cast<std::uint8_t>("IGNITION MAP ROW "[i % 17] + (i / 1000) % 3)
                       : static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void SetModifiedTime(const std::filesystem::path& path, const timespec& time)
{
    const timespec times[2] = {time, time};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        throw std::runtime_error("cannot set the time of " + path.string());
    }
}

timespec ModifiedTime(const std::filesystem::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtim;
}
