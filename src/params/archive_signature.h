#pragma once

#include <array>
#include <cstdint>

// The 32 bytes that mark where an archive begins inside its host file.
constexpr std::size_t ARCHIVE_SIGNATURE_SIZE = 32;
using ArchiveSignatureBytes = std::array<std::uint8_t, ARCHIVE_SIGNATURE_SIZE>;

// Built at run time on first use, so that the program's own file never
// holds the whole signature and is never mistaken for an archive.
const ArchiveSignatureBytes& ArchiveSignature();
