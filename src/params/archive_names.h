#pragma once

#include <string>
#include <string_view>

// Names of archive entries are 8-bit texts of at most 52 characters, compared
// without regard to the case of ASCII letters. Paths inside the archive
// separate their components with '\'.
constexpr char ARCHIVE_PATH_SEPARATOR = '\\';

bool NamesEqual(std::string_view a, std::string_view b);
std::string CutName(std::string_view name);
// A name that may be given to a new entry: not empty, not "." or "..", and
// free of path separators of either kind.
bool IsUsableName(std::string_view name);

struct ArchivePathParts {
    std::string_view directory; // empty: the root
    std::string_view name;
};
// Cuts a path at its last '\'; with dropFinalDot a name ending in '.' loses
// that one '.'.
ArchivePathParts SplitArchivePath(std::string_view path, bool dropFinalDot);
// Joins a directory path and a name with one '\' between them.
std::string JoinArchivePath(std::string_view directory, std::string_view name);
