/*
 * Collects the chunks of a range by calling the W or IGN cutter until it finds no further mark.
 */
#include "link/job_chunks.h"

#include "link/protocol_codes.h"

std::vector<JobChunk> JobChunks(std::span<const std::uint8_t> marks, int first, int end,
                                int protocol, int maxData)
{
    std::vector<JobChunk> chunks;
    for (int from = first;;) {
        const std::optional<JobChunk> chunk =
            IsWProtocol(protocol) ? NextWChunk(marks, from, end, maxData)
                                  : NextIgnChunk(marks, from, end, IgnDataSize(protocol));
        if (!chunk) {
            return chunks;
        }
        chunks.push_back(*chunk);
        // The chunk holds a mark at or after `from`, so its end lies beyond `from` and the loop
        // finishes.
        from = chunk->first + chunk->length;
    }
}
