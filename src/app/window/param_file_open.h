#pragma once

#include "params/param_file_reader.h"

#include <filesystem>

// Opening a parameter file: a first pass finds out whether the file names a
// bike; if so the pages concerned (`page`, or PAGE_ALL) start from their
// defaults and that bike's preset; the second pass reads every key with the
// version messages on; the image is clamped. A file the reader accepts
// becomes the saved image; one it refuses leaves the state as it was.
ParamFileReadResult ReadParamFileTwoPasses(ParamState& state, const std::filesystem::path& path,
                                           int page, bool serviceMode);
