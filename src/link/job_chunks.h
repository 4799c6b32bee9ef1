#pragma once

#include "link/job_frames.h"

#include <span>
#include <vector>

// The chunks the job engine cuts a write or read over first .. end - 1 into
// for `protocol`: W chunks carry the unmarked gaps between their marks, IGN
// chunks whole blocks. maxData is the W unit's data bytes per frame.
std::vector<JobChunk> JobChunks(std::span<const std::uint8_t> marks, int first, int end,
                                int protocol, int maxData);
