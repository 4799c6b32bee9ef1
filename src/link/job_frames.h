#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The pieces of a job: which bytes travel in the next frame, the frame that
// carries them and the check of the unit's reply. Pure functions, so that
// the worker thread only sequences them.

// Bytes first .. first + length - 1 of the job's block.
struct JobChunk {
    int first = 0;
    int length = 0;

    bool operator==(const JobChunk&) const = default;
};

// What a job frame is built from.
struct JobFrameSpec {
    int job = 0;            // JOB_WRITE .. JOB_IDENT
    int protocol = 0;       // of the connection
    int deviceTypeWord = 0; // IGN monitor frames carry it
    int wResetCommand = 0;
    int wResetLength = 0;
};

// Gaps of more unmarked positions than this end a W chunk: sending them
// would cost more than a frame of its own.
constexpr int W_CHUNK_MAX_GAP = 50;

// W: the next run of marked positions in from .. end - 1, at most maxData
// bytes (never above what a frame we build carries); unmarked positions
// inside the run travel with it.
std::optional<JobChunk> NextWChunk(std::span<const std::uint8_t> marks, int from, int end,
                                   int maxData);

// IGN: the first block of n bytes, from the block holding `from` to the one
// holding end - 1, with a marked position inside from .. end - 1. The chunk
// is the whole block, even where it runs past the end.
std::optional<JobChunk> NextIgnChunk(std::span<const std::uint8_t> marks, int from, int end, int n);

// Whether a job over first .. end - 1 can be carried out in `protocol`: the
// range lies within `bufferSize` and, for IGN, every block it touches has a
// request code of its own (identify and reset requests name only block 0).
bool JobFitsProtocol(int job, int first, int end, int protocol, int bufferSize);

// Builds the request for `chunk` into `frame`; returns its size (0 when it
// does not fit).
int BuildJobFrame(const JobFrameSpec& spec, JobChunk chunk, std::span<const std::uint8_t> tx,
                  std::span<std::uint8_t> frame);

// The code of the IGN reply to the request for `chunk`; -1 for W.
int IgnReplyCode(const JobFrameSpec& spec, JobChunk chunk);

enum class ReplyVerdict {
    Ignore, // answers another request (a late reply): keep waiting
    Fail,   // answers this request, but wrongly: counts as a failed try
    Accept,
};

struct ReplyCheck {
    ReplyVerdict verdict = ReplyVerdict::Ignore;
    std::span<const std::uint8_t> data; // to store at chunk.first when accepted
};

// Checks the unit's reply to the request for `chunk`.
ReplyCheck CheckJobReply(const JobFrameSpec& spec, JobChunk chunk,
                         std::span<const std::uint8_t> reply, std::span<const std::uint8_t> tx);
