/*
 * Checks how a job on a byte range is cut into chunks, framed for the W and IGN protocols and
 * matched with the unit's reply. A chunk finder is called again from the end of its last chunk
 * until it returns nothing, and the list is compared with the expected one. Replies are made with
 * the frame builders, so a reply case needs just a code or a command and address, the data and the
 * verdict. An IGN code names a whole block, while a W frame carries an address and can start at an
 * arbitrary byte.
 */
#include "link/job_codes.h"
#include "link/job_frames.h"

#include "link/ign_frame.h"
#include "link/w_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Chunks = std::vector<JobChunk>;

constexpr int IMAGE = 1050;

// The vector is longer than IMAGE, so a walk has to stop at its end argument and not at the last
// mark byte. Positions are not range-checked and must be below 8000.
Bytes marksAt(std::initializer_list<int> positions)
{
    Bytes marks(8000, 0);
    for (int at : positions) {
        marks[static_cast<std::size_t>(at)] = 1;
    }
    return marks;
}

Bytes allMarked()
{
    return Bytes(IMAGE, 1);
}

// Each step starts where the last chunk ended, so next must return a chunk that ends beyond from,
// or the loop would not finish. An IGN block can end beyond the range: after {1000, 100} from is
// 1100 with end 1050, and next must then return nothing.
template <typename Next> Chunks walk(const Bytes& marks, int end, Next next)
{
    Chunks chunks;
    int from = 0;
    while (const auto chunk = next(marks, from, end)) {
        chunks.push_back(*chunk);
        from = chunk->first + chunk->length;
    }
    return chunks;
}

Chunks wChunks(const Bytes& marks, int maxData)
{
    return walk(marks, IMAGE, [&](const Bytes& m, int from, int end) {
        return NextWChunk(m, from, end, maxData);
    });
}

Chunks ignChunks(const Bytes& marks, int n)
{
    return walk(marks, IMAGE,
                [&](const Bytes& m, int from, int end) { return NextIgnChunk(m, from, end, n); });
}

TEST(JobFramesTest, WChunksFollowTheMarksWithinTheFrameSize)
{
    const Chunks whole = wChunks(allMarked(), 48 - 16);
    // 1050 bytes make 32 full chunks of 32 and a rest of 26: chunk 31 starts at 31 * 32 = 992, the
    // last at 1024.
    ASSERT_EQ(whole.size(), 33u);
    EXPECT_EQ(whole[31], (JobChunk{992, 32}));
    EXPECT_EQ(whole[32], (JobChunk{1024, 26}));

    struct Case {
        Bytes marks;
        Chunks chunks;
    };
    // A gap of up to 50 unmarked bytes is sent along, a longer one starts a new chunk. Marks 30
    // and 70 have 39 bytes between them, so one chunk runs from 30 through 70, which is 41 bytes.
    const Case cases[] = {
        {marksAt({30, 70}), {{30, 41}}},       // 39 unmarked between travel along
        {marksAt({0, 60}), {{0, 1}, {60, 1}}}, // 51 unmarked after byte 0 end the chunk
        {marksAt({10, 11, 600}), {{10, 2}, {600, 1}}},
        {marksAt({0, 50}), {{0, 51}}},         // 49 unmarked: still one frame
        {marksAt({0, 51}), {{0, 52}}},         // 50 unmarked: the most a chunk carries
        {marksAt({0, 52}), {{0, 1}, {52, 1}}}, // 51 unmarked: two frames
        {marksAt({}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wChunks(c.marks, 512), c.chunks);
    }
    // A frame size beyond what we build is held to 512 data bytes.
    EXPECT_EQ(wChunks(allMarked(), 5000).front(), (JobChunk{0, 512}));
}

TEST(JobFramesTest, IgnChunksAreWholeBlocksHoldingAMark)
{
    EXPECT_EQ(ignChunks(marksAt({600, 601}), 150), (Chunks{{600, 150}}));
    const Chunks whole = ignChunks(allMarked(), 100);
    ASSERT_EQ(whole.size(), 11u);
    EXPECT_EQ(whole.back(), (JobChunk{1000, 100})) << "the last block runs past the image";
    // A range that starts inside a block takes the block from its start.
    EXPECT_EQ(NextIgnChunk(allMarked(), 601, 700, 150), (JobChunk{600, 150}));
}

TEST(JobFramesTest, JobsMustFitTheBuffersAndTheRequestCodes)
{
    struct Case {
        int job;
        int first;
        int end;
        int protocol;
        bool fits;
    };
    // end is exclusive, so 8000 still fits a buffer of 8000 and 8001 does not. For IGN the block
    // number is added to a base code: a read of block 46 is 0x41 + 46 = 0x6F, answered by 0xEF,
    // and monitor blocks 0 to 15 take 0x30 to 0x3F.
    const Case cases[] = {
        {JOB_WRITE, 0, 1050, PROTOCOL_WCOM, true},
        {JOB_WRITE, 0, 8000, PROTOCOL_WCOM, true},
        {JOB_WRITE, 0, 8001, PROTOCOL_WCOM, false},
        {JOB_READ, 100, 99, PROTOCOL_WCOM, false},
        {JOB_IDENT, 0, 150, PROTOCOL_WCOM, true}, // W reads it in pieces
        {JOB_IDENT, 0, 150, PROTOCOL_IGN150, true},
        {JOB_IDENT, 0, 150, PROTOCOL_IGN50, false}, // every identify request names block 0
        {JOB_IDENT, 0, 100, PROTOCOL_IGN100, true},
        {JOB_RESET, 0, 1, PROTOCOL_IGN50, true},
        {JOB_READ, 0, 1050, PROTOCOL_IGN50, true},         // blocks 0..20
        {JOB_READ, 0, 47 * 50, PROTOCOL_IGN50, true},      // block 46: reply 0xEF
        {JOB_READ, 0, 47 * 50 + 1, PROTOCOL_IGN50, false}, // block 47 would answer 0xF0
        {JOB_MONITOR, 0, 150, PROTOCOL_IGN50, true},
        {JOB_MONITOR, 0, 16 * 50 + 1, PROTOCOL_IGN50, false}, // 0x40 is the identity read
        {JOB_DONE, 0, 10, PROTOCOL_WCOM, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobFitsProtocol(c.job, c.first, c.end, c.protocol, 8000), c.fits)
            << "job " << c.job << " " << c.first << ".." << c.end << " protocol " << c.protocol;
    }
}

Bytes ignReply(int protocol, int code, const Bytes& data = {})
{
    Bytes frame(static_cast<std::size_t>(IgnFrameSize(protocol)));
    BuildIgnFrame(protocol, frame, code, 0, data, 0);
    return frame;
}

TEST(JobFramesTest, IgnRepliesMustNameTheChunkInFlight)
{
    const Bytes tx(8100, 7);
    struct Case {
        int job;
        JobChunk chunk;
        int replyCode;
        ReplyVerdict verdict;
    };
    // A reply code is the request code plus 0x80. Chunk {450, 150} is block 3, so its read is 0x44
    // and its write 0x04, answered by 0xC4 and 0x84. A code that belongs to another request is
    // ignored, while the right code with a wrong block fails the job.
    const Case cases[] = {
        {JOB_READ, {450, 150}, 0xC4, ReplyVerdict::Accept}, // request 0x44
        {JOB_READ, {450, 150}, 0xC3, ReplyVerdict::Ignore}, // the previous block's, late
        {JOB_WRITE, {450, 150}, 0x84, ReplyVerdict::Accept},
        {JOB_MONITOR, {150, 150}, 0xB1, ReplyVerdict::Accept},
        {JOB_IDENT, {0, 150}, 0xC0, ReplyVerdict::Accept},
        {JOB_IDENT, {150, 150}, 0xC0, ReplyVerdict::Fail}, // its own code, the wrong block
        {JOB_RESET, {0, 150}, 0x80, ReplyVerdict::Accept},
        {JOB_RESET, {0, 150}, 0xC0, ReplyVerdict::Ignore},
    };
    for (const Case& c : cases) {
        const JobFrameSpec spec{c.job, PROTOCOL_IGN150, 96, 0, 0};
        // The data equals tx, which is 7 throughout, so the write case passes its echo check and
        // the code decides.
        const Bytes reply = ignReply(PROTOCOL_IGN150, c.replyCode, Bytes(150, 7));
        EXPECT_EQ(CheckJobReply(spec, c.chunk, reply, tx).verdict, c.verdict)
            << "job " << c.job << " reply " << c.replyCode;
    }

    // A write is good only when the unit echoes every byte it was sent.
    const JobFrameSpec write{JOB_WRITE, PROTOCOL_IGN150, 96, 0, 0};
    Bytes echo(150, 7);
    // Just the last byte differs, so a comparison that stops short of 150 bytes would miss it.
    echo[149] = 8;
    EXPECT_EQ(CheckJobReply(write, {0, 150}, ignReply(PROTOCOL_IGN150, 0x81, echo), tx).verdict,
              ReplyVerdict::Fail);

    const JobFrameSpec read{JOB_READ, PROTOCOL_IGN150, 96, 0, 0};
    const Bytes reply = ignReply(PROTOCOL_IGN150, 0xC1, echo);
    const ReplyCheck check = CheckJobReply(read, {0, 150}, reply, tx);
    EXPECT_EQ(Bytes(check.data.begin(), check.data.end()), echo);
}

Bytes wReply(int protocol, std::uint16_t command, std::uint16_t address, const Bytes& data)
{
    // The options share a 32-bit word with the command and go into its upper 16 bits, hence the
    // shift below.
    const std::uint32_t options =
        W_OPTION_REPLY | (protocol == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0);
    Bytes frame(W_MAX_FRAME);
    frame.resize(static_cast<std::size_t>(
        BuildWFrame(frame, command | options << 16, address, static_cast<int>(data.size()), data)));
    return frame;
}

TEST(JobFramesTest, WRepliesToAnotherFrameAreIgnoredWrongOnesFail)
{
    const Bytes tx(8100, 0);
    const JobFrameSpec read{JOB_READ, PROTOCOL_WCOMS, 96, 0, 0};
    const JobChunk chunk{512, 4};
    const Bytes data = {1, 2, 3, 4};
    struct Case {
        Bytes reply;
        ReplyVerdict verdict;
    };
    // Command and address tell whether a reply belongs to this read. With both right, 3 bytes in
    // place of 4 are a failure and not a stray frame.
    const Case cases[] = {
        {wReply(PROTOCOL_WCOMS, W_CMD_READ, 512, data), ReplyVerdict::Accept},
        {wReply(PROTOCOL_WCOMS, W_CMD_WRITE, 512, data), ReplyVerdict::Ignore},
        {wReply(PROTOCOL_WCOMS, W_CMD_READ, 0, data), ReplyVerdict::Ignore},
        {wReply(PROTOCOL_WCOMS, W_CMD_READ, 512, {1, 2, 3}), ReplyVerdict::Fail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckJobReply(read, chunk, c.reply, tx).verdict, c.verdict);
    }
    // A write is answered by its address alone.
    const JobFrameSpec write{JOB_WRITE, PROTOCOL_WCOMS, 96, 0, 0};
    EXPECT_EQ(CheckJobReply(write, chunk, wReply(PROTOCOL_WCOMS, W_CMD_WRITE, 512, {}), tx).verdict,
              ReplyVerdict::Accept);
}

TEST(JobFramesTest, FramesCarryTheChunk)
{
    Bytes tx(8100, 0);
    // Each byte holds its index modulo 256, so data taken from offset 0 in place of 300 would
    // show: tx[300] is 44.
    for (std::size_t i = 0; i < tx.size(); ++i) {
        tx[i] = static_cast<std::uint8_t>(i);
    }
    Bytes frame(W_MAX_FRAME);

    const JobFrameSpec wWrite{JOB_WRITE, PROTOCOL_WCOM, 96, 0, 0};
    const int wSize = BuildJobFrame(wWrite, {300, 41}, tx, frame);
    ASSERT_EQ(wSize, 16 + 41);
    const auto fields = ReadWFrame(std::span(frame).first(static_cast<std::size_t>(wSize)));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->command, W_CMD_WRITE);
    EXPECT_EQ(fields->address, 300);
    EXPECT_TRUE(std::equal(fields->data.begin(), fields->data.end(), tx.begin() + 300));

    const JobFrameSpec wRead{JOB_READ, PROTOCOL_WCOM, 96, 0, 0};
    const auto read = ReadWFrame(std::span(frame).first(
        static_cast<std::size_t>(BuildJobFrame(wRead, {512, 300}, tx, frame))));
    ASSERT_TRUE(read);
    // A read request carries the wanted length as its two data bytes, low byte first: 300 is 0x2C,
    // 0x01.
    EXPECT_EQ(read->length, 2);
    EXPECT_EQ(read->data[0] | read->data[1] << 8, 300);

    const JobFrameSpec wReset{JOB_RESET, PROTOCOL_WCOM, 96, 0xF000, 0};
    EXPECT_EQ(BuildJobFrame(wReset, {0, 1}, tx, frame), 16);

    const JobFrameSpec ignMonitor{JOB_MONITOR, PROTOCOL_IGN50, 0x0160, 0, 0};
    ASSERT_EQ(BuildJobFrame(ignMonitor, {100, 50}, tx, frame), 52);
    // Chunk {100, 50} is block 2, hence 0x30 + 2. The payload fills bytes 1 to 50, and the device
    // type 0x0160 takes the place of its last two bytes, tx[148] and tx[149].
    EXPECT_EQ(frame[0], 0x32);
    EXPECT_EQ(frame[1], tx[100]);
    EXPECT_EQ(frame[49], 0x01) << "the device type's high byte";
    EXPECT_EQ(frame[50], 0x60);
}

} // namespace
