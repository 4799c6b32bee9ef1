/*
 * Keeps the archive's tree and converts it to and from bytes. A directory is stored as a table of
 * fixed-size entries for its children, followed by each child's content in the same order. Layout
 * assigns offsets in that order, so it has to run after the last change to the tree and before
 * WriteTree, which writes the offsets as they stand. ReadTree reads in the same order and does not
 * consult the offsets.
 */
#include "params/archive_entry.h"

#include "params/archive_names.h"
#include "params/archive_reader.h"
#include "params/replacement_file.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets of the fields inside the 79 bytes of an entry.
constexpr std::size_t OFFSET_CONTENT = 53;
constexpr std::size_t OFFSET_SIZE = 57;
constexpr std::size_t OFFSET_PACKED = 61;
constexpr std::size_t OFFSET_TIME = 65;
constexpr std::size_t OFFSET_FLAGS = 73;
constexpr std::size_t OFFSET_DATA_REFERENCE = 75;

// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
void putU16(std::uint8_t* out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint16_t getU16(const std::uint8_t* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

std::uint32_t getU32(const std::uint8_t* in)
{
    std::uint32_t value = 0;
    // Goes from the last byte to the first, so that in[0] ends up lowest, as putU32 wrote it.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | in[i];
    }
    return value;
}

} // namespace

// The pointer leads into the children vector, so adding or removing a child there can invalidate
// it.
VORDA_FILE* VORDA_FILE::findChild(std::string_view childName)
{
    auto found = std::find_if(children.begin(), children.end(), [&](const VORDA_FILE& child) {
        return NamesEqual(child.name, childName);
    });
    return found == children.end() ? nullptr : &*found;
}

bool VORDA_FILE::appendChild(VORDA_FILE&& child)
{
    // A refused child has not been moved from, so the caller still holds it intact.
    if (children.size() >= MAX_CHILDREN) {
        return false;
    }
    // A directory's size is the room reserved for its table, and grows by a step only when one
    // more entry would not fit.
    if (size < (children.size() + 1) * ENTRY_BYTES) {
        size += TABLE_GROWTH;
    }
    children.push_back(std::move(child));
    return true;
}

// Counts levels of directories below this one: 0 with files alone, 1 with an empty directory
// inside.
int VORDA_FILE::height() const
{
    int deepest = 0;
    for (const VORDA_FILE& child : children) {
        if (child.isDirectory()) {
            deepest = std::max(deepest, 1 + child.height());
        }
    }
    return deepest;
}

// Compares addresses, not names, and an entry contains itself.
bool VORDA_FILE::contains(const VORDA_FILE* entry) const
{
    return this == entry ||
           std::any_of(children.begin(), children.end(),
                       [&](const VORDA_FILE& child) { return child.contains(entry); });
}

void VORDA_FILE::encode(std::uint8_t* out) const
{
    // The zero fill supplies the end of the name that decode searches for.
    std::memset(out, 0, ENTRY_BYTES);
    std::memcpy(out, name.data(), std::min(name.size(), NAME_LENGTH_MAX));
    putU32(out + OFFSET_CONTENT, contentOffset);
    putU32(out + OFFSET_SIZE, size);
    putU32(out + OFFSET_PACKED, packedSize);
    putU32(out + OFFSET_TIME, static_cast<std::uint32_t>(time));
    putU32(out + OFFSET_TIME + 4, static_cast<std::uint32_t>(time >> 32));
    // The child count shares the flags field, in its low bits. It is taken from the children here,
    // so the flags in memory need not carry it.
    const auto count = static_cast<std::uint16_t>(isDirectory() ? children.size() : 0);
    putU16(out + OFFSET_FLAGS, static_cast<std::uint16_t>((flags & ~COUNT_MASK) | count));
    putU32(out + OFFSET_DATA_REFERENCE, 0);
}

bool VORDA_FILE::decode(const std::uint8_t* in)
{
    // A name field without a zero byte is refused before any member is changed.
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(in, 0, NAME_FIELD));
    if (end == nullptr) {
        return false;
    }
    name.assign(reinterpret_cast<const char*>(in), static_cast<std::size_t>(end - in));
    contentOffset = getU32(in + OFFSET_CONTENT);
    size = getU32(in + OFFSET_SIZE);
    packedSize = getU32(in + OFFSET_PACKED);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    time =
        getU32(in + OFFSET_TIME) | (static_cast<std::uint64_t>(getU32(in + OFFSET_TIME + 4)) << 32);
    // The child count stays in the low bits until ReadTree takes it.
    flags = getU16(in + OFFSET_FLAGS);
    children.clear();
    stored.clear();
    return true;
}

// Returns the position just behind everything below this entry. A directory at 100 with files of
// 10 and 20 stored bytes has a table of 2 x 79 = 158 bytes, so the files lie at 258 and 268 and
// the result is 288.
std::uint64_t VORDA_FILE::Layout(std::uint64_t position)
{
    contentOffset = static_cast<std::uint32_t>(position);
    if (!isDirectory()) {
        return position + storedLength();
    }
    position += children.size() * ENTRY_BYTES;
    for (VORDA_FILE& child : children) {
        position = child.Layout(position);
    }
    return position;
}

// Returns the number of failed writes and carries on after one, so only 0 means success.
int VORDA_FILE::WriteTree(ReplacementFile& out) const
{
    if (!isDirectory()) {
        return out.write(stored.data(), stored.size()) ? 0 : 1;
    }
    std::vector<std::uint8_t> table(children.size() * ENTRY_BYTES);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i].encode(table.data() + i * ENTRY_BYTES);
    }
    int shortWrites = out.write(table.data(), table.size()) ? 0 : 1;
    for (const VORDA_FILE& child : children) {
        shortWrites += child.WriteTree(out);
    }
    return shortWrites;
}

int VORDA_FILE::ReadTree(ArchiveReader& in, int depth)
{
    // decode left the count in the flags; it has to be read before the next line clears it.
    const std::size_t count = flags & COUNT_MASK;
    flags &= static_cast<std::uint16_t>(~COUNT_MASK);
    if (!isDirectory()) {
        return in.read(stored, storedLength()) ? 0 : 1;
    }
    // The archive's data decides how deep directories nest, so this limit is what bounds the
    // recursion.
    if (depth > MAX_ARCHIVE_DEPTH) {
        return 1;
    }
    std::vector<std::uint8_t> table;
    if (!in.read(table, static_cast<std::uint64_t>(count) * ENTRY_BYTES)) {
        return 1;
    }
    size = static_cast<std::uint32_t>(table.size());
    children.resize(count);
    // The whole table is decoded before any child is read, because the contents begin only behind
    // it. A failure leaves the part read so far in place.
    for (std::size_t i = 0; i < count; ++i) {
        if (!children[i].decode(table.data() + i * ENTRY_BYTES)) {
            return 1;
        }
    }
    for (VORDA_FILE& child : children) {
        if (child.ReadTree(in, depth + 1) != 0) {
            return 1;
        }
    }
    return 0;
}

VORDA_FILE MakeDirectoryEntry(std::string_view name, std::uint64_t time)
{
    VORDA_FILE entry;
    entry.name = CutName(name);
    entry.flags = VORDA_FILE::DIRECTORY_BIT;
    // An empty directory starts with one step of reserved table room, which appendChild then uses
    // up.
    entry.size = VORDA_FILE::TABLE_GROWTH;
    entry.time = time;
    return entry;
}

VORDA_FILE MakeFileEntry(std::string_view name, std::uint64_t time)
{
    VORDA_FILE entry;
    entry.name = CutName(name);
    entry.time = time;
    return entry;
}
