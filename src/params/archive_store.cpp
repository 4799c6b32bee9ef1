/*
 * Finds and changes entries of the in-memory tree by path. Lookups go through one walk that starts
 * at a given directory or the root and takes a component at a time; the changing methods first
 * resolve their directories this way, then check names and room, and only then alter a child
 * table. Entries lie by value in their parent's vector, so a pointer from a lookup holds only
 * until that table, or one above it, grows or shrinks. Nothing here writes to the host file.
 */
#include "params/archive_store.h"

#include "params/archive_names.h"
#include "params/archive_time.h"

namespace {

// Cuts one path component off the front of path (after one leading '\');
// path keeps the rest from the next '\' on, or becomes empty.
std::string_view takeComponent(std::string_view& path)
{
    const std::size_t cut = path.find(ARCHIVE_PATH_SEPARATOR);
    const std::string_view component = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut);
    // Stored names are cut to 52 characters, so a longer component must be cut alike to find its
    // entry.
    return component.substr(0, VORDA_FILE::NAME_LENGTH_MAX);
}

std::string_view skipLeadingSeparator(std::string_view path)
{
    if (!path.empty() && path.front() == ARCHIVE_PATH_SEPARATOR) {
        path.remove_prefix(1);
    }
    return path;
}

// Where a path leads from a directory: the last directory reached (none when
// a component is missing), and a file met on the way, which ends the walk.
struct PathWalk {
    VORDA_FILE* directory = nullptr;
    VORDA_FILE* file = nullptr;
    bool fileIsLast = false; // nothing of the path follows that file
};

PathWalk walkPath(VORDA_FILE* directory, std::string_view path)
{
    // The loop ends here only when the starting entry is no directory, as the root is after
    // ClearTree; the walk then finds nothing.
    while (directory->isDirectory()) {
        path = skipLeadingSeparator(path);
        if (path.empty()) {
            return {.directory = directory};
        }
        VORDA_FILE* entry = directory->findChild(takeComponent(path));
        if (entry == nullptr) {
            return {};
        }
        if (!entry->isDirectory()) {
            return {.directory = directory, .file = entry, .fileIsLast = path.empty()};
        }
        directory = entry;
    }
    return {};
}

// Adds up what lies below the directory, not its own entry. A subdirectory holding one raw file of
// 100 bytes gives 100 + 79 for the file and 79 for the subdirectory, 258 in all.
std::uint64_t measure(const VORDA_FILE& directory, int& directories, int& files)
{
    std::uint64_t sum = 0;
    for (const VORDA_FILE& child : directory.children) {
        if (child.isDirectory()) {
            ++directories;
            sum += measure(child, directories, files);
        } else {
            ++files;
            sum += child.storedLength();
        }
        sum += VORDA_FILE::ENTRY_BYTES;
    }
    return sum;
}

std::size_t indexOf(const VORDA_FILE& directory, const VORDA_FILE* child)
{
    // Valid only for a pointer into this directory's own child table, since the index is the
    // distance from its first element.
    return static_cast<std::size_t>(child - directory.children.data());
}

} // namespace

CVorda::CVorda() : root_(MakeDirectoryEntry("", 0)) {}

VORDA_FILE* CVorda::FindDirectory(VORDA_FILE* start, std::string_view path)
{
    // A file in the middle of the path ends the walk at its directory.
    return walkPath(start != nullptr ? start : &root_, path).directory;
}

VORDA_FILE* CVorda::FindEntry(VORDA_FILE* start, std::string_view path)
{
    const PathWalk walk = walkPath(start != nullptr ? start : &root_, path);
    if (walk.file != nullptr) {
        return walk.fileIsLast ? walk.file : nullptr;
    }
    return walk.directory;
}

VORDA_FILE* CVorda::FindChild(VORDA_FILE* directory, std::string_view name)
{
    if (directory == nullptr) {
        directory = &root_;
    }
    if (!directory->isDirectory()) {
        return nullptr;
    }
    return directory->findChild(name.substr(0, VORDA_FILE::NAME_LENGTH_MAX));
}

VORDA_FILE* CVorda::FindFile(std::string_view directoryPath, std::string_view name)
{
    VORDA_FILE* directory = FindDirectory(nullptr, directoryPath);
    // This check must come before FindEntry, which would take a null start for the root and search
    // the wrong directory.
    if (directory == nullptr) {
        return nullptr;
    }
    // The name is walked like a path, so it may itself contain separators; an empty one yields the
    // directory, which the next line rejects.
    VORDA_FILE* entry = FindEntry(directory, name);
    return entry != nullptr && !entry->isDirectory() ? entry : nullptr;
}

int CVorda::CreateEmptyFile(std::string_view directoryPath, std::string_view name)
{
    VORDA_FILE* directory = FindDirectory(nullptr, directoryPath);
    if (directory == nullptr) {
        return 1;
    }
    // The lookup comes before the name check: an existing file counts as success and leaves its
    // content and the counter alone.
    if (const VORDA_FILE* existing = FindChild(directory, name)) {
        return existing->isDirectory() ? 1 : 0;
    }
    if (!IsUsableName(name) || !directory->appendChild(MakeFileEntry(name, FileTimeNow()))) {
        return 1;
    }
    ++itemCounter_;
    return 0;
}

int CVorda::MakeDirectory(std::string_view parentPath, std::string_view name,
                          std::optional<std::uint64_t> time)
{
    VORDA_FILE* parent = FindDirectory(nullptr, parentPath);
    if (parent == nullptr) {
        return 1;
    }
    if (const VORDA_FILE* existing = FindChild(parent, name)) {
        return existing->isDirectory() ? 0 : 1;
    }
    if (!IsUsableName(name) ||
        !parent->appendChild(MakeDirectoryEntry(name, time.value_or(FileTimeNow())))) {
        return 1;
    }
    ++itemCounter_;
    return 0;
}

int CVorda::DeleteEntry(std::string_view directoryPath, std::string_view name)
{
    VORDA_FILE* directory = FindDirectory(nullptr, directoryPath);
    if (directory == nullptr) {
        return 1;
    }
    const VORDA_FILE* entry = FindChild(directory, name);
    if (entry == nullptr) {
        return 1;
    }
    // Children are owned by value, so erasing a directory drops its whole subtree. Later siblings
    // shift down one place, which makes pointers to them stale.
    directory->children.erase(directory->children.begin() +
                              static_cast<std::ptrdiff_t>(indexOf(*directory, entry)));
    // The counter rises on removal as well: it counts changes, not the entries present.
    ++itemCounter_;
    return 0;
}

// Makes every check before changing anything, so a refused move leaves the tree as it was. Within
// one directory only the name changes and the entry keeps its place; otherwise it is taken out of
// the source table and appended to the destination's.
int CVorda::MoveEntry(std::string_view sourceDirectory, std::string_view destinationDirectory,
                      std::string_view name, std::string_view newName)
{
    VORDA_FILE* source = FindDirectory(nullptr, sourceDirectory);
    VORDA_FILE* destination = FindDirectory(nullptr, destinationDirectory);
    if (source == nullptr || destination == nullptr) {
        return ARCHIVE_MOVE_NO_DIRECTORY;
    }
    VORDA_FILE* entry = FindChild(source, name);
    if (entry == nullptr) {
        return ARCHIVE_MOVE_NO_ENTRY;
    }
    // Another entry of that name is never silently destroyed; a change of
    // case alone finds the entry itself and is allowed.
    const VORDA_FILE* holder = FindChild(destination, newName);
    if (holder != nullptr && holder != entry) {
        return ARCHIVE_MOVE_NAME_TAKEN;
    }
    if (!IsUsableName(newName)) {
        return ARCHIVE_MOVE_REFUSED;
    }
    if (source == destination) {
        entry->name = CutName(newName);
    } else {
        // A directory moved below itself would be cut off from the root together with its
        // destination. The limit of 4095 children is tested now because the entry will already
        // have left its source when it is appended.
        if (entry->contains(destination) ||
            destination->children.size() >= VORDA_FILE::MAX_CHILDREN) {
            return ARCHIVE_MOVE_REFUSED;
        }
        // Taken out before the erase, which overwrites or destroys this slot; the pointer itself
        // still marks the slot to remove.
        VORDA_FILE moved = std::move(*entry);
        moved.name = CutName(newName);
        source->children.erase(source->children.begin() +
                               static_cast<std::ptrdiff_t>(indexOf(*source, entry)));
        // Closing the gap may have moved the destination when it was a
        // sibling; the path still leads to it.
        destination = FindDirectory(nullptr, destinationDirectory);
        destination->appendChild(std::move(moved));
    }
    ++itemCounter_;
    return ARCHIVE_MOVE_DONE;
}

int CVorda::Rename(std::string_view oldPath, std::string_view newPath)
{
    const ArchivePathParts from = SplitArchivePath(oldPath, false);
    const ArchivePathParts to = SplitArchivePath(newPath, false);
    // A path without a separator has an empty directory part and so refers to the root. Renaming
    // a\x to b\y moves x from a into b under the name y; b must already exist.
    return MoveEntry(from.directory, to.directory, from.name, to.name);
}

std::uint64_t CVorda::MeasureTree(std::string_view directoryPath, int& directories, int& files)
{
    const VORDA_FILE* directory = FindDirectory(nullptr, directoryPath);
    // The counters are added to, never reset, so the caller sets their starting values; an unknown
    // directory leaves them untouched.
    return directory == nullptr ? 0 : measure(*directory, directories, files);
}

bool CVorda::ReplaceFileContent(VORDA_FILE& file, std::string_view text)
{
    if (text.size() > ARCHIVE_MAX_FILE_SIZE) {
        return false;
    }
    file.stored.assign(text.begin(), text.end());
    file.size = static_cast<std::uint32_t>(text.size());
    // Zero marks the bytes as raw, so storedLength falls back to size; a value left from earlier
    // packed content would give the wrong length.
    file.packedSize = 0;
    return true;
}

void CVorda::ClearTree()
{
    // A default entry has no directory bit, so path lookups from the root find nothing until Load
    // puts a directory there again.
    root_ = VORDA_FILE();
}
