/*
 * Feeds CFrameParser made-up byte streams and checks which frames come out, which are dropped and
 * counted, and how an outgoing frame is handed to the port in pieces. The fixture ties a parser, a
 * clock and a collector together. feed() puts bytes in the ring and returns the finished frames,
 * while arrive() only fills the ring, so a test can call ParseBytes itself or let time pass first.
 * A test picks its protocol with use() before any bytes come, and moves time with clock.advance(),
 * 50 ms a tick.
 */
#include "link/frame_parser.h"

#include "link/byte_order.h"
#include "link/ign_frame.h"
#include "support/frame_collector.h"
#include "support/reply_hiding_a_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lies between three ticks (150 ms) and four (200 ms), so the gap tests can stop just short of the
// limit or just past it.
constexpr int TIMEOUT_MS = 175;

Bytes wFrame(std::uint32_t commandAndOptions, std::uint16_t address, const Bytes& data)
{
    Bytes frame(W_MAX_FRAME);
    // The buffer starts at the largest size because the builder writes into it, then shrinks to
    // the length the builder returns.
    frame.resize(static_cast<std::size_t>(
        BuildWFrame(frame, commandAndOptions, address, static_cast<int>(data.size()), data)));
    return frame;
}

Bytes wReply(std::uint16_t command, std::uint16_t address, const Bytes& data,
             std::uint32_t options = 0)
{
    // The shift binds tighter than the |, so the options land above bit 15 and the command keeps
    // the low 16 bits.
    return wFrame(command | (W_OPTION_REPLY | options) << 16, address, data);
}

Bytes ignFrame(int code, std::uint8_t fill)
{
    // One code byte, 150 data bytes and the check byte. As 150 equal data bytes cancel out in the
    // XOR, the check depends on the code alone: 0xC1 gives 0xFF ^ 0xC1 = 0x3E whatever the fill.
    Bytes frame(152);
    BuildIgnFrame150(frame, code, 0, Bytes(150, fill), 0);
    return frame;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class FrameParserTest : public testing::Test {
protected:
    // Also serves as a reset between the passes of a loop, since SetProtocol drops a partly
    // received frame.
    void use(int protocol) { parser.SetProtocol(protocol, TIMEOUT_MS); }
    std::vector<Bytes> feed(const Bytes& bytes) { return lines.feed(bytes); }

    TickClock clock;
    CFrameParser parser;
    // Declared last because it is built from the two members above and must be destroyed before
    // them.
    FrameCollector lines{parser, clock};
};

TEST_F(FrameParserTest, SkipsGarbageAndFalseSyncsBeforeAFrame)
{
    use(PROTOCOL_WCOM);
    const Bytes reply = wReply(W_CMD_READ, 300, {1, 2, 3, 4});
    const Bytes garbage = {0x00, 0x12, 0xFF, 0xFF, 0xA5};
    const Bytes syncWithBadFlags = {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0x7C};
    const auto frames = feed(joined({garbage, syncWithBadFlags, reply}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], reply);
    // Bytes skipped while looking for a start do not count as a dropped frame, not even behind a
    // complete sync.
    EXPECT_EQ(parser.droppedFrames(), 0u);
}

TEST_F(FrameParserTest, DropsAndCountsAFrameWithABadCrc)
{
    use(PROTOCOL_WCOM);
    Bytes spoiled = wReply(W_CMD_READ, 0, {5, 6});
    spoiled[15] ^= 0x01;
    const Bytes good = wReply(W_CMD_READ, 2, {7, 8});

    // arrive() instead of feed(), so that the result of each single ParseBytes call can be seen.
    lines.arrive(joined({spoiled, good}));
    EXPECT_FALSE(parser.ParseBytes(lines.ring())); // the bad frame ends the call
    // The spoiled frame has left the ring whole and the good one is untouched, ready for the next
    // call.
    EXPECT_EQ(lines.ring().size(), static_cast<int>(good.size()));
    EXPECT_TRUE(parser.ParseBytes(lines.ring()));
    EXPECT_EQ(Bytes(parser.receivedFrame().begin(), parser.receivedFrame().end()), good);
    EXPECT_EQ(parser.droppedFrames(), 1u);
}

TEST_F(FrameParserTest, WordSumFramesNeedTheirCheckBytesInOrder)
{
    use(PROTOCOL_WCOMS);
    // One odd and one even data length, as a sum over words has to deal with a lone last byte.
    for (const Bytes& data : {Bytes{1, 2, 3}, Bytes{1, 2, 3, 4}}) {
        SCOPED_TRACE(data.size());
        const Bytes good = wReply(W_CMD_READ, 0x40, data, W_OPTION_WORD_SUM);
        EXPECT_EQ(feed(good), std::vector<Bytes>{good});

        Bytes swapped = good;
        std::swap(swapped[swapped.size() - 2], swapped[swapped.size() - 1]);
        // With two equal check bytes the swap would change nothing, and the frame would rightly be
        // accepted.
        ASSERT_NE(swapped, good);
        EXPECT_TRUE(feed(swapped).empty());
    }
    EXPECT_EQ(parser.droppedFrames(), 2u);
}

TEST_F(FrameParserTest, AssemblesAFrameThatArrivesInPieces)
{
    use(PROTOCOL_WCOM);
    const Bytes reply = wReply(W_CMD_MONITOR, 0, Bytes(150, 0x33));
    // The cuts after 5 and 90 bytes fall in the header and in the data. The clock stands still in
    // between, so no time-out interferes.
    EXPECT_TRUE(feed(Bytes(reply.begin(), reply.begin() + 5)).empty());
    EXPECT_TRUE(feed(Bytes(reply.begin() + 5, reply.begin() + 90)).empty());
    EXPECT_EQ(feed(Bytes(reply.begin() + 90, reply.end())), std::vector<Bytes>{reply});
}

TEST_F(FrameParserTest, AGapLongerThanTheTimeOutRestartsTheFrame)
{
    for (int protocol : {PROTOCOL_WCOM, PROTOCOL_IGN150}) {
        SCOPED_TRACE(protocol);
        use(protocol);
        const Bytes frame =
            protocol == PROTOCOL_WCOM ? wReply(W_CMD_READ, 0, {1, 2}) : ignFrame(0xC1, 9);
        EXPECT_TRUE(feed(Bytes(frame.begin(), frame.begin() + 10)).empty());
        clock.advance(4); // 200 ms of silence
        // Had the first 10 bytes been kept, an IGN150 frame would be filled up by only 142 of the
        // new ones and fail its check: it would need 0xF6 at its end, where a data byte 9 stands.
        EXPECT_EQ(feed(frame), std::vector<Bytes>{frame});
    }
}

TEST_F(FrameParserTest, WithoutAGapTheFrameGoesOn)
{
    use(PROTOCOL_IGN150);
    const Bytes frame = ignFrame(0xC1, 9);
    feed(Bytes(frame.begin(), frame.begin() + 10));
    clock.advance(3); // 150 ms: still the same frame
    EXPECT_EQ(feed(Bytes(frame.begin() + 10, frame.end())), std::vector<Bytes>{frame});
}

// The gap is the line's, between the bytes' arrivals: a frame whose rest
// waited in the ring while nobody parsed (a job had ended) goes on.
TEST_F(FrameParserTest, BytesThatWaitedInTheRingMakeNoGap)
{
    use(PROTOCOL_IGN150);
    const Bytes frame = ignFrame(0xC1, 9);
    feed(Bytes(frame.begin(), frame.begin() + 10));
    lines.arrive(Bytes(frame.begin() + 10, frame.end()));
    clock.advance(10); // parsed 500 ms later
    // Feeding nothing parses what already waits in the ring. Both parts arrived at the same clock
    // time, so the 500 ms before parsing do not count.
    EXPECT_EQ(feed({}), std::vector<Bytes>{frame});
}

TEST_F(FrameParserTest, ALengthAbove1024IsDroppedAtOnce)
{
    use(PROTOCOL_WCOM);
    Bytes header(W_SYNC.begin(), W_SYNC.end());
    // One option byte follows the sync, then command (0x7010) and address, two bytes each with the
    // low byte first. The length comes next in the same order.
    header.insert(header.end(), {0xBC, 0x10, 0x70, 0x00, 0x00});
    header.insert(header.end(), {0x01, 0x04}); // 1025
    const Bytes reply = wReply(W_CMD_READ, 0, {1});
    // A parser that waited for the 1025 announced bytes would swallow the reply behind the header
    // and return nothing.
    EXPECT_EQ(feed(joined({header, reply})), std::vector<Bytes>{reply});
    EXPECT_EQ(parser.droppedFrames(), 1u);
}

TEST_F(FrameParserTest, AcceptsTheLargestFrame)
{
    use(PROTOCOL_WCOM);
    Bytes data(W_MAX_DATA);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Varying data would show a lost or shifted byte, which a constant fill could hide.
        data[i] = static_cast<std::uint8_t>(i * 7);
    }
    // Built by hand: the builder stops at 512 data bytes.
    Bytes frame(W_SYNC.begin(), W_SYNC.end());
    frame.insert(frame.end(), {0xBC, 0x10, 0x70, 0x00, 0x00, 0x00, 0x04});
    frame.insert(frame.end(), data.begin(), data.end());
    // Taken over everything so far, sync included, so it must be computed before its own two bytes
    // are appended, low byte first.
    const std::uint16_t crc = WCrc(frame);
    frame.insert(frame.end(),
                 {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)});
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(W_MAX_FRAME));
    EXPECT_EQ(feed(frame), std::vector<Bytes>{frame});
}

// The first values are sent as they stand; kind and the "After" fields are what ReadWFrame must
// find in the collected frame.
struct ShortForm {
    const char* name;
    std::uint16_t command;
    std::uint16_t address;
    Bytes data;
    std::uint8_t kind;
    std::uint16_t commandAfter;
    std::uint16_t addressAfter;
    std::uint16_t lengthAfter;
};

// With command 0xFFFF or 0xFFFE the address field carries the real command, and one or two data
// bytes become the address, low byte first: 0x2C, 0x01 gives 300 and leaves length 0. The row with
// both forms is unpacked twice: 0xFFFF yields command 0xFFFE with address 7, which then yields
// command 7, address 0 and the other kind.
const ShortForm SHORT_FORMS[] = {
    {"one address byte", 0xFFFF, 0x7020, {5}, W_KIND_REPLY, 0x7020, 5, 0},
    {"two address bytes", 0xFFFF, 0x7020, {0x2C, 0x01}, W_KIND_REPLY, 0x7020, 300, 0},
    {"no data", 0xFFFF, 0xF000, {}, W_KIND_REPLY, 0xF000, 0, 0},
    {"three data bytes stay data", 0xFFFF, 0x7010, {1, 2, 3}, W_KIND_REPLY, 0x7010, 0, 3},
    {"other kind", 0xFFFE, 0x7050, {9}, W_KIND_OTHER, 0x7050, 9, 0},
    {"short reply naming the other short form", 0xFFFF, 0xFFFE, {7}, W_KIND_OTHER, 7, 0, 0},
    {"plain reply untouched", 0x7010, 0x0040, {1, 2}, W_KIND_REPLY, 0x7010, 0x40, 2},
};

TEST_F(FrameParserTest, NormalisesShortReplies)
{
    use(PROTOCOL_WCOM);
    for (const ShortForm& form : SHORT_FORMS) {
        SCOPED_TRACE(form.name);
        const auto frames = feed(wReply(form.command, form.address, form.data));
        ASSERT_EQ(frames.size(), 1u);
        const auto fields = ReadWFrame(frames[0]);
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->kind(), form.kind);
        EXPECT_EQ(fields->command, form.commandAfter);
        EXPECT_EQ(fields->address, form.addressAfter);
        EXPECT_EQ(fields->length, form.lengthAfter);
    }
}

TEST_F(FrameParserTest, IgnFramesStartOnlyWithAReplyCode)
{
    use(PROTOCOL_IGN150);
    const Bytes reply = ignFrame(0xC2, 0x55);
    // 0x41 begins a read request, not a reply. Taking any of the three bytes as a start would
    // count 152 bytes from there and cut the reply short.
    EXPECT_EQ(feed(joined({{0x01, 0x7F, 0x41}, reply})), std::vector<Bytes>{reply});
}

TEST_F(FrameParserTest, ABadIgnFrameIsDroppedAndTheNextByteStartsAFrame)
{
    use(PROTOCOL_IGN150);
    Bytes spoiled = ignFrame(0xC1, 0x10);
    // Index 151 is the check byte, so code and data stay plausible and only the check can reject
    // the frame.
    spoiled[151] ^= 0x01;
    const Bytes good = ignFrame(0xC2, 0x20);
    EXPECT_EQ(feed(joined({spoiled, good})), std::vector<Bytes>{good});
    EXPECT_EQ(parser.droppedFrames(), 1u);
}

// Whatever comes before a reply (a late reply to another frame, the rest of
// one whose start was lost on the line, stray bytes) yields no false frame
// and does not hide the reply. A late reply is taken whole, in step, even
// where its data hold the reply's code and a frame starting there would pass
// its check.
TEST_F(FrameParserTest, FindsTheReplyBehindWhateverCameBefore)
{
    const Bytes reply = ignFrame(0xC3, 0x21);
    const Bytes hiding = ReplyHidingAFrame(PROTOCOL_IGN150, 0xC2, Bytes(150, 0x95), reply);
    Bytes late = ignFrame(0xC2, 0x95);
    // Two false starts inside the part that is later cut out from byte 40 on. Changing two equal
    // bytes alike leaves the XOR, and so the check byte, as it was.
    late[60] = late[100] = 0xC3;
    const struct {
        const char* name;
        Bytes before;
        std::vector<Bytes> frames;
    } cases[] = {
        {"a late reply hiding a frame", hiding, {hiding, reply}},
        {"a late reply of the same code", ignFrame(0xC3, 0x22), {ignFrame(0xC3, 0x22), reply}},
        {"the rest of a late reply", Bytes(late.begin() + 40, late.end()), {reply}},
        {"a stray reply code", {0xC3}, {reply}},
        {"stray bytes", {0x00, 0xFF, 0x95, 0x7F}, {reply}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before may have left in the parser.
        use(PROTOCOL_IGN150);
        EXPECT_EQ(feed(joined({c.before, reply})), c.frames);
    }
}

TEST_F(FrameParserTest, ProtocolNoneDiscardsEverything)
{
    use(PROTOCOL_NONE);
    lines.arrive(ignFrame(0xC1, 0));
    EXPECT_FALSE(parser.ParseBytes(lines.ring()));
    EXPECT_EQ(lines.ring().size(), 0);
}

TEST_F(FrameParserTest, UnknownProtocolResetsButKeepsTheOldOne)
{
    use(PROTOCOL_IGN150);
    const Bytes frame = ignFrame(0xC1, 3);
    feed(Bytes(frame.begin(), frame.begin() + 20));
    // Neither the protocol nor the 999 ms is taken over, yet the partly received frame is dropped.
    parser.SetProtocol(4242, 999);
    EXPECT_EQ(parser.protocol(), PROTOCOL_IGN150);
    EXPECT_EQ(parser.timeoutMs(), TIMEOUT_MS);
    EXPECT_EQ(feed(frame), std::vector<Bytes>{frame}); // the 20 bytes were dropped
}

TEST_F(FrameParserTest, HandsALongFrameOverInPiecesOf330)
{
    use(PROTOCOL_WCOM);
    Bytes frame(528);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // Values wrap at 256, so the second piece starts with 330 - 256 = 74 and cannot be
        // mistaken for the first.
        frame[i] = static_cast<std::uint8_t>(i);
    }
    parser.loadOutgoing(frame);
    SendBuffer port;

    parser.PumpTx(port);
    ASSERT_EQ(port.pending().size(), 330u);
    EXPECT_TRUE(std::equal(port.pending().begin(), port.pending().end(), frame.begin()));
    // 528 - 330 = 198 bytes are left for the second piece.
    EXPECT_EQ(parser.outgoingRemaining(), 198);

    parser.PumpTx(port); // the port has not sent yet
    EXPECT_EQ(port.pending().size(), 330u);

    port.markSent();
    parser.PumpTx(port);
    ASSERT_EQ(port.pending().size(), 198u);
    EXPECT_TRUE(std::equal(port.pending().begin(), port.pending().end(), frame.begin() + 330));
    EXPECT_EQ(parser.outgoingRemaining(), 0);

    port.markSent();
    parser.PumpTx(port);
    // With nothing left to hand over, pumping leaves the port free.
    EXPECT_TRUE(port.isFree());

    // The parser keeps the frame after handing it over, so a retry needs no second loadOutgoing().
    parser.restartOutgoing(); // a retry sends the frame again from its start
    parser.PumpTx(port);
    EXPECT_EQ(port.pending()[0], frame[0]);
    EXPECT_EQ(parser.outgoingRemaining(), 198);
}

TEST_F(FrameParserTest, RecognisesItsOwnFrameComingBack)
{
    use(PROTOCOL_WCOM);
    const Bytes probe = wFrame(W_CMD_IDENTIFY, 0, {});
    parser.loadOutgoing(probe);
    ASSERT_EQ(feed(probe).size(), 1u);
    // The received frame is compared with the loaded one, so loadOutgoing() has to come first. The
    // reply below has the same command but is no echo.
    EXPECT_TRUE(parser.receivedIsEcho());

    ASSERT_EQ(feed(wReply(W_CMD_IDENTIFY, 0, {'A', 0})).size(), 1u);
    EXPECT_FALSE(parser.receivedIsEcho());
}

} // namespace
