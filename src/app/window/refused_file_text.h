#pragma once

#include "params/param_file_reader.h"

#include <string>

// What the user reads when a file is refused: the program's message, then
// the file and the reason under it.
std::string RefusedFileText(const std::string& message, const std::string& path,
                            const std::string& reason);

// Why the system refused a file (an errno value), in the system's words.
std::string SystemRefusalReason(int systemError);

// Why the file at `path` was refused: a pipe, a device or a socket for not
// being a regular file, in the current language; anything else as the
// system said (`systemError`).
std::string FileRefusalReason(const std::string& path, int systemError);

// Why the parameter file reader refused a file, in the current language;
// `systemError` tells why a file could not be read.
std::string ParamFileRefusalReason(ParamFileStatus status, int systemError);
