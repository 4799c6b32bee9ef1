#pragma once

#include "params/archive_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// The program's one archive, the one behind its own executable file.
std::unique_ptr<CVorda>& ProgramArchive();

// The running program's file, or none when it cannot be told.
std::optional<std::filesystem::path> ProgramFilePath();

// Loads the archive behind host into ProgramArchive. The host (the program's
// own file) is only ever read: the archive is marked so that no save writes it.
void LoadArchiveFromExe(const std::optional<std::filesystem::path>& host);

// The folder that start-up imports into an empty archive: NEW_96 inside
// ../VORDA, relative to the working folder.
std::string StartupImportSource();

// Start-up: loads the archive behind host and, when it holds no entries,
// imports importSource into its root. The command texts go to out.
void LoadStartupArchive(std::ostream& out,
                        const std::optional<std::filesystem::path>& host = ProgramFilePath(),
                        const std::string& importSource = StartupImportSource());
