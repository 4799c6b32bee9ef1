#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads at most maxBytes of path; nullopt when the file cannot be opened.
std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes);

// Writes bytes to a temporary file beside path and renames it over path only
// when every write succeeded, so that a failed save leaves the old file as it
// was. Returns whether path now holds bytes.
bool WriteFileSafely(const std::string& path, std::string_view bytes);
