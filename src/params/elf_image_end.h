#pragma once

#include <cstdint>
#include <optional>

// Where the image of an ELF file ends: the furthest byte that its file
// header, header tables, segments and sections occupy. Anything behind it
// was appended to the file after linking.
//
// None for a file that is not ELF, and for one whose headers point past the
// file's end: such headers tell nothing that can be trusted.
std::optional<std::uint64_t> ElfImageEnd(int fd, std::uint64_t fileLength);
