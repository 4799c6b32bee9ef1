/*
 * Compares, shortens and checks entry names, and cuts and joins archive paths, without touching a
 * tree or keeping state.
 */
#include "params/archive_names.h"

#include "params/archive_entry.h"

namespace {

char foldAscii(char c)
{
    // Bytes outside a-z pass unchanged, so accented letters match only when their bytes are equal.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string CutName(std::string_view name)
{
    return std::string(name.substr(0, VORDA_FILE::NAME_LENGTH_MAX));
}

bool IsUsableName(std::string_view name)
{
    // The explicit length 3 makes the NUL byte one of the forbidden characters; a plain literal
    // would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("\\/\0", 3)) == std::string_view::npos;
}

ArchivePathParts SplitArchivePath(std::string_view path, bool dropFinalDot)
{
    ArchivePathParts parts;
    const std::size_t cut = path.rfind(ARCHIVE_PATH_SEPARATOR);
    if (cut == std::string_view::npos) {
        parts.name = path;
    } else {
        // The path a\b\c gives directory a\b and name c. Both are views into the caller's text,
        // which must outlive them.
        parts.directory = path.substr(0, cut);
        parts.name = path.substr(cut + 1);
    }
    if (dropFinalDot && !parts.name.empty() && parts.name.back() == '.') {
        parts.name.remove_suffix(1);
    }
    return parts;
}

std::string JoinArchivePath(std::string_view directory, std::string_view name)
{
    std::string joined(directory);
    if (joined.empty() || joined.back() != ARCHIVE_PATH_SEPARATOR) {
        joined += ARCHIVE_PATH_SEPARATOR;
    }
    joined += name;
    return joined;
}
