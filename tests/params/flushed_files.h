#pragma once

#include <filesystem>

// The test program records every file and folder it flushes to the disk
// (fsync), so that a test can see that a save was made durable.
void ForgetFlushedFiles();
// Whether the file or folder at path, as it is now, was flushed since the
// last ForgetFlushedFiles().
bool WasFlushed(const std::filesystem::path& path);
