#include "params/archive_reader.h"
#include "params/archive_signature.h"
#include "params/archive_store.h"
#include "params/archive_time.h"
#include "params/elf_image_end.h"
#include "params/replacement_file.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signature search reads this much at a time and looks only at every
// 256th position of it.
constexpr std::size_t SEARCH_CHUNK = 262'144;
constexpr std::size_t COPY_BLOCK = 16'384;

// A save whose archive the saved file's own headers would hide places it
// again behind what they then claim. There the headers and everything they
// point to lie before the archive, in the host's bytes or the zeros that
// follow them, so a second placing stands.
constexpr int MAX_ARCHIVE_PLACINGS = 2;

std::uint64_t roundUpToAlignment(std::uint64_t offset)
{
    return (offset + ARCHIVE_ALIGNMENT - 1) / ARCHIVE_ALIGNMENT * ARCHIVE_ALIGNMENT;
}

// Where the signature search of a host starts. An archive is appended behind
// a program's image, so the image itself (megabytes of the program's own code
// and data) is never searched.
std::uint64_t archiveSearchStart(int fd, std::uint64_t hostLength)
{
    return roundUpToAlignment(ElfImageEnd(fd, hostLength).value_or(0));
}

bool copyPrefix(std::FILE* from, ReplacementFile& to, std::uint64_t length)
{
    std::vector<std::uint8_t> block(COPY_BLOCK);
    while (length > 0) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(length, block.size()));
        if (std::fread(block.data(), 1, part, from) != part || !to.write(block.data(), part)) {
            return false;
        }
        length -= part;
    }
    return true;
}

} // namespace

int CVorda::Open(const std::filesystem::path& host)
{
    std::uint64_t hostLength = 0;
    const UniqueFile file = OpenRegularFileForReading(host, hostLength);
    if (!file) {
        return ARCHIVE_OPEN_CANNOT_READ;
    }
    hostPath_ = host;
    startOffset_ = archiveSearchStart(::fileno(file.get()), hostLength);
    if (startOffset_ >= hostLength ||
        ::fseeko(file.get(), static_cast<off_t>(startOffset_), SEEK_SET) != 0) {
        startOffset_ = hostLength;
        return ARCHIVE_OPEN_NO_SIGNATURE;
    }

    const ArchiveSignatureBytes& signature = ArchiveSignature();
    std::vector<std::uint8_t> chunk(SEARCH_CHUNK);
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got == 0) {
            return ARCHIVE_OPEN_NO_SIGNATURE;
        }
        for (std::size_t position = 0; position < got; position += ARCHIVE_ALIGNMENT) {
            const std::size_t block = std::min<std::size_t>(ARCHIVE_ALIGNMENT, got - position);
            if (block >= signature.size() &&
                std::memcmp(chunk.data() + position, signature.data(), signature.size()) == 0) {
                const std::uint64_t treeStart = startOffset_ + signature.size();
                if (::fseeko(file.get(), static_cast<off_t>(treeStart), SEEK_SET) != 0) {
                    return ARCHIVE_OPEN_DAMAGED;
                }
                ArchiveReader reader(file.get(), hostLength - treeStart);
                return Load(reader) == 0 ? ARCHIVE_OPEN_LOADED : ARCHIVE_OPEN_DAMAGED;
            }
            startOffset_ += block;
            if (block < ARCHIVE_ALIGNMENT) {
                return ARCHIVE_OPEN_NO_SIGNATURE;
            }
        }
    }
}

int CVorda::Load(ArchiveReader& in)
{
    root_ = VORDA_FILE();
    std::uint8_t bytes[VORDA_FILE::ENTRY_BYTES];
    if (!in.read(bytes, sizeof bytes) || !root_.decode(bytes) || !root_.isDirectory() ||
        root_.ReadTree(in, 0) != 0) {
        root_ = MakeDirectoryEntry("", 0);
        return 1;
    }
    return 0;
}

int CVorda::Save()
{
    if (readOnly_ || hostPath_.empty() || root_.height() > MAX_ARCHIVE_DEPTH) {
        return 1;
    }
    const std::uint64_t treeSize = root_.Layout(VORDA_FILE::ENTRY_BYTES);
    if (treeSize > UINT32_MAX) {
        return 1;
    }
    if (treeSize > VORDA_FILE::ENTRY_BYTES) {
        // The next Open finds the archive only behind where its search
        // starts, and that is decided on the saved file's bytes: the archive
        // can make headers that pointed past the host's end fit, and so move
        // the start on. Then the archive goes there instead.
        std::uint64_t at = roundUpToAlignment(startOffset_);
        for (int placing = 0; placing < MAX_ARCHIVE_PLACINGS; ++placing) {
            ReplacementFile out(hostPath_);
            if (const int failures = writeHost(out, at, true); failures != 0) {
                return failures;
            }
            const std::uint64_t searchStart = archiveSearchStart(out.descriptor(), out.size());
            if (searchStart <= at) {
                return out.commit(true) ? 0 : 1;
            }
            at = searchStart;
        }
        return 1;
    }

    // An empty tree: remove any archive behind the start offset.
    struct stat status {};
    if (::stat(hostPath_.c_str(), &status) != 0) {
        return 1;
    }
    if (static_cast<std::uint64_t>(status.st_size) <= startOffset_) {
        return 0;
    }
    ReplacementFile out(hostPath_);
    if (const int failures = writeHost(out, startOffset_, false); failures != 0) {
        return failures;
    }
    return out.commit(true) ? 0 : 1;
}

int CVorda::writeHost(ReplacementFile& out, std::uint64_t at, bool withTree)
{
    std::uint64_t hostLength = 0;
    const UniqueFile in = OpenRegularFileForReading(hostPath_, hostLength);
    // The writer replaces the file a link names and refuses a host that may
    // not be written, as it would be for an update in place.
    if (!in || !out.isOpen()) {
        return 1;
    }
    // What lies from the start offset on is the old archive: never kept.
    const std::uint64_t kept = std::min({hostLength, startOffset_, at});
    if (!copyPrefix(in.get(), out, kept) || !out.writeZeros(at - kept)) {
        return 1;
    }
    if (!withTree) {
        return 0;
    }
    root_.time = FileTimeNow();
    std::uint8_t rootBytes[VORDA_FILE::ENTRY_BYTES];
    root_.encode(rootBytes);
    const ArchiveSignatureBytes& signature = ArchiveSignature();
    int shortWrites = out.write(signature.data(), signature.size()) ? 0 : 1;
    shortWrites += out.write(rootBytes, sizeof rootBytes) ? 0 : 1;
    return shortWrites + root_.WriteTree(out);
}
