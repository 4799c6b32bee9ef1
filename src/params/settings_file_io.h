#pragma once

#include <optional>
#include <string>
#include <string_view>

// What reading a settings file found.
struct SettingsFileRead {
    enum class Outcome { READ, MISSING, UNREADABLE };

    Outcome outcome = Outcome::MISSING;
    // READ: at most maxBytes of the file.
    std::string bytes;
    // READ: the file holds more than maxBytes.
    bool cut = false;
    // UNREADABLE: the system's error number, or 0 when the file is not a
    // regular file.
    int error = 0;
};

// Reads at most maxBytes of path. A missing file (or a link to one) is
// MISSING; one that exists but is not a regular file or cannot be read is
// UNREADABLE.
SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t maxBytes);

// Reads at most maxBytes of path; nullopt when it is not a plain file or
// cannot be opened.
std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t maxBytes);

// Writes bytes to a temporary file beside path and renames it over path only
// when every write succeeded, so that a failed save leaves the old file as it
// was (see ReplacementFile: links are followed, a file that may not be
// written is refused, the folder is synced). Returns whether path now holds
// bytes.
bool WriteFileSafely(const std::string& path, std::string_view bytes);
