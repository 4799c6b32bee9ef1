/*
 * Turns marked bytes into chunks, chunks into request frames, and replies into verdicts, with a W
 * and an IGN branch at each step. A chunk from NextWChunk or NextIgnChunk goes to BuildJobFrame,
 * and CheckJobReply then needs the same spec, chunk and tx to recognise the answer. No state is
 * kept between calls. IGN frames name a block number instead of an address, so that branch depends
 * on block-aligned chunks and on block numbers within the limits JobFitsProtocol checks.
 */
#include "link/job_frames.h"

#include "link/ign_frame.h"
#include "link/job_codes.h"
#include "link/w_frame.h"

#include <algorithm>
#include <array>

namespace {

// The IGN request of block b is base + b, and its reply code less the base
// must stay clear of the codes that follow: write and read blocks end before
// the monitor codes (0x30), monitor blocks before the identity read (0x40).
constexpr int IGN_LAST_DATA_BLOCK = IGN_CMD_MONITOR - IGN_CMD_WRITE - 1;
// With the codes above this is 15, the largest block the low four bits of a monitor reply can
// name.
constexpr int IGN_LAST_MONITOR_BLOCK = IGN_CMD_READ_IDENT - IGN_CMD_MONITOR - 1;
// A reply code whose low six bits reach this is a monitor reply, whose block
// sits in the low four bits.
constexpr int IGN_MONITOR_REPLY_BITS = 48;

// Up to `length` bytes of `bytes` from `first`; shorter where they run out.
std::span<const std::uint8_t> slice(std::span<const std::uint8_t> bytes, int first, int length)
{
    // A start past the end is pulled back to the end and yields an empty span, so the subtraction
    // below cannot wrap.
    const std::size_t from = std::min(bytes.size(), static_cast<std::size_t>(std::max(first, 0)));
    return bytes.subspan(from).first(
        std::min(bytes.size() - from, static_cast<std::size_t>(std::max(length, 0))));
}

int lastIgnBlock(int job)
{
    switch (job) {
    case JOB_WRITE:
    case JOB_READ:
        return IGN_LAST_DATA_BLOCK;
    case JOB_MONITOR:
        return IGN_LAST_MONITOR_BLOCK;
    default:
        return 0; // identity reads and resets always name block 0
    }
}

// Base and block of the IGN request for the block starting at `first`.
std::pair<int, int> ignRequest(int job, int first, int n)
{
    switch (job) {
    case JOB_WRITE:
        return {IGN_CMD_WRITE, first / n};
    case JOB_READ:
        return {IGN_CMD_READ, first / n};
    case JOB_MONITOR:
        return {IGN_CMD_MONITOR, first / n};
    case JOB_IDENT:
        return {IGN_CMD_READ_IDENT, 0};
    default:
        return {IGN_CMD_RESET, 0};
    }
}

std::uint16_t wCommand(const JobFrameSpec& spec)
{
    switch (spec.job) {
    case JOB_WRITE:
        return W_CMD_WRITE;
    case JOB_READ:
        return W_CMD_READ;
    case JOB_MONITOR:
        return W_CMD_MONITOR;
    case JOB_IDENT:
        return W_CMD_READ_IDENT;
    default:
        return static_cast<std::uint16_t>(spec.wResetCommand);
    }
}

bool repliesWithData(int job)
{
    return job == JOB_READ || job == JOB_MONITOR || job == JOB_IDENT;
}

int buildWFrame(const JobFrameSpec& spec, JobChunk chunk, std::span<const std::uint8_t> tx,
                std::span<std::uint8_t> frame)
{
    // The options travel in the upper 16 bits of the command; the reply check compares with the
    // plain command without them.
    const std::uint32_t options = spec.protocol == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0;
    const std::uint32_t command = wCommand(spec) | options << 16;
    const auto address = static_cast<std::uint16_t>(chunk.first);
    // Read and identity requests have no data of their own and send the wanted length instead, low
    // byte first: 300 goes out as 0x2C, 0x01.
    const std::array<std::uint8_t, 2> lengthField = {static_cast<std::uint8_t>(chunk.length & 0xFF),
                                                     static_cast<std::uint8_t>(chunk.length >> 8)};
    switch (spec.job) {
    case JOB_READ:
    case JOB_IDENT:
        return BuildWFrame(frame, command, address, static_cast<int>(lengthField.size()),
                           lengthField);
    case JOB_RESET:
        return BuildWFrame(frame, command, address, spec.wResetLength,
                           slice(tx, chunk.first, spec.wResetLength));
    default:
        return BuildWFrame(frame, command, address, chunk.length,
                           slice(tx, chunk.first, chunk.length));
    }
}

ReplyCheck checkWReply(const JobFrameSpec& spec, JobChunk chunk,
                       std::span<const std::uint8_t> reply)
{
    const auto fields = ReadWFrame(reply);
    // Another command or address is the reply to another frame.
    if (!fields || fields->kind() != W_KIND_REPLY || fields->command != wCommand(spec) ||
        fields->address != chunk.first) {
        return {};
    }
    // For a write or reset the matching command and address are enough; length and data are not
    // looked at.
    if (!repliesWithData(spec.job)) {
        return {ReplyVerdict::Accept, {}};
    }
    // Accepted data is stored at chunk.first, so a different length would leave part of the chunk
    // stale or run past it.
    if (fields->length != chunk.length) {
        return {ReplyVerdict::Fail, {}};
    }
    return {ReplyVerdict::Accept, fields->data};
}

ReplyCheck checkIgnReply(const JobFrameSpec& spec, JobChunk chunk,
                         std::span<const std::uint8_t> reply, std::span<const std::uint8_t> tx)
{
    // Not 0 here, because CheckJobReply comes this way only for IGN protocols. The size test below
    // also has to precede reply[0], which an empty reply does not have.
    const int n = IgnDataSize(spec.protocol);
    // Another code is the reply to another request.
    if (reply.size() != static_cast<std::size_t>(IgnFrameSize(spec.protocol)) ||
        reply[0] != IgnReplyCode(spec, chunk)) {
        return {};
    }
    // Recovers the block from the code. Write block 2 was requested as 0x03, so the low bits give
    // 3, and 3 * n - n is its start 2 * n. Monitor block 2 is 0x32, whose low six bits are 50, so
    // the low four are taken and give 2.
    int replyBlock = reply[0] & 0x3F;
    if (replyBlock >= IGN_MONITOR_REPLY_BITS) {
        replyBlock = reply[0] & 0x0F;
    }
    int address = replyBlock * n;
    if (spec.job == JOB_WRITE || spec.job == JOB_READ) {
        address -= n; // their block numbers start at base 0x01 and 0x41
    }
    // The code has matched already, so this catches a chunk that is not block-aligned: with n = 8,
    // first = 12 requests block 1, whose address is 8.
    if (address != chunk.first) {
        return {ReplyVerdict::Fail, {}};
    }
    // A view into `reply`, usable only as long as that buffer keeps its contents.
    const std::span<const std::uint8_t> data = reply.subspan(1, static_cast<std::size_t>(n));
    if (spec.job == JOB_WRITE) {
        // The unit echoes what it stored.
        const auto sent = slice(tx, chunk.first, n);
        // This form of std::equal compares lengths as well, so a block that tx covers only in part
        // fails.
        const bool stored = std::equal(data.begin(), data.end(), sent.begin(), sent.end());
        return {stored ? ReplyVerdict::Accept : ReplyVerdict::Fail, {}};
    }
    return {ReplyVerdict::Accept,
            repliesWithData(spec.job) ? data : std::span<const std::uint8_t>()};
}

} // namespace

// `begin` is the first mark found and `last` the latest one, and the chunk ends at `last`, so
// trailing unmarked positions are not sent. With room enough, marks at 10, 30 and 100 give 10..30;
// the caller's next search from 31 finds 100.
std::optional<JobChunk> NextWChunk(std::span<const std::uint8_t> marks, int from, int end,
                                   int maxData)
{
    // At least 1, so that a maxData of 0 or less still yields chunks that move the caller forward.
    const int limit = std::clamp(maxData, 1, W_MAX_BUILT_DATA);
    end = std::min(end, static_cast<int>(marks.size()));
    int begin = -1;
    int last = -1;
    for (int i = std::max(from, 0); i < end; ++i) {
        const bool marked = marks[static_cast<std::size_t>(i)] != 0;
        if (begin < 0) {
            if (marked) {
                begin = last = i;
            }
            continue;
        }
        // Tested before the mark is taken: with limit 4 and begin 10, position 14 ends the run and
        // is left for the next chunk.
        if (i - begin + 1 > limit) {
            break;
        }
        if (marked) {
            // Exactly 50 unmarked positions are still bridged: marks at 10 and 61 share a chunk,
            // marks at 10 and 62 do not.
            last = i;
        } else if (i - last > W_CHUNK_MAX_GAP) {
            break;
        }
    }
    if (begin < 0) {
        return std::nullopt;
    }
    return JobChunk{begin, last - begin + 1};
}

std::optional<JobChunk> NextIgnChunk(std::span<const std::uint8_t> marks, int from, int end, int n)
{
    // Guards the division below, and a loop that would not advance with n = 0.
    if (n <= 0) {
        return std::nullopt;
    }
    from = std::max(from, 0);
    end = std::min(end, static_cast<int>(marks.size()));
    // Rounds down to the block's start: with n = 8 and from = 13 the block is 8..15, but only
    // marks from 13 on count, since earlier ones lie outside the range.
    for (int blockStart = from / n * n; blockStart < end; blockStart += n) {
        const int stop = std::min(blockStart + n, end);
        for (int i = std::max(blockStart, from); i < stop; ++i) {
            if (marks[static_cast<std::size_t>(i)] != 0) {
                return JobChunk{blockStart, n};
            }
        }
    }
    return std::nullopt;
}

bool JobFitsProtocol(int job, int first, int end, int protocol, int bufferSize)
{
    if (!IsJobCode(job) || first < 0 || end < first || end > bufferSize) {
        return false;
    }
    const int n = IgnDataSize(protocol);
    // n is 0 outside IGN, where no block limit applies, and an empty range touches no block. For a
    // monitor job with n = 8, end = 128 reaches block 15 and fits, while end = 129 reaches block
    // 16 and is refused.
    return n == 0 || end == first || (end - 1) / n <= lastIgnBlock(job);
}

int BuildJobFrame(const JobFrameSpec& spec, JobChunk chunk, std::span<const std::uint8_t> tx,
                  std::span<std::uint8_t> frame)
{
    if (IsWProtocol(spec.protocol)) {
        return buildWFrame(spec, chunk, tx, frame);
    }
    const int n = IgnDataSize(spec.protocol);
    // Neither W nor IGN: size 0 tells the caller there is no frame to send.
    if (n == 0) {
        return 0;
    }
    const auto [base, block] = ignRequest(spec.job, chunk.first, n);
    const int typeWord = spec.job == JOB_MONITOR ? spec.deviceTypeWord : 0;
    return BuildIgnFrame(spec.protocol, frame, base, block, slice(tx, chunk.first, n), typeWord);
}

int IgnReplyCode(const JobFrameSpec& spec, JobChunk chunk)
{
    const int n = IgnDataSize(spec.protocol);
    if (n == 0) {
        return -1;
    }
    // Uses the same mapping as BuildJobFrame, so the expected code follows the request that was
    // sent.
    const auto [base, block] = ignRequest(spec.job, chunk.first, n);
    return (base + block) | IGN_REPLY;
}

ReplyCheck CheckJobReply(const JobFrameSpec& spec, JobChunk chunk,
                         std::span<const std::uint8_t> reply, std::span<const std::uint8_t> tx)
{
    if (IsWProtocol(spec.protocol)) {
        return checkWReply(spec, chunk, reply);
    }
    if (IsIgnProtocol(spec.protocol)) {
        return checkIgnReply(spec, chunk, reply, tx);
    }
    // An unknown protocol gives the default verdict, Ignore, with no data.
    return {};
}
