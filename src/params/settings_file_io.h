#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads at most maxBytes of path; nullopt when it is not a plain file or
// cannot be opened.
std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes);

// Writes bytes to a temporary file beside path and renames it over path only
// when every write succeeded, so that a failed save leaves the old file as it
// was (see ReplacementFile: links are followed, a file that may not be
// written is refused, the folder is synced). Returns whether path now holds
// bytes.
bool WriteFileSafely(const std::string& path, std::string_view bytes);
