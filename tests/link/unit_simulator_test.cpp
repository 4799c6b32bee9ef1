/*
 * Drives the simulated unit in memory, without a device or a thread, and checks that it answers as
 * the tool's own parser and decoders expect. Line hands a request to the unit and passes the
 * returned bytes through the parser, so most tests see a reply as the program would. Tests of
 * echo, silence and bad requests also look at the raw bytes. The cases cover normal requests in
 * each listed protocol, the faults a test can switch on, and the live values of a running engine.
 */
#include "support/unit_simulator.h"

#include "link/byte_order.h"
#include "link/device_identification.h"
#include "link/monitor_frame.h"
#include "link/w_frame.h"
#include "support/frame_collector.h"
#include "support/unit_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tool's side of an in-memory line to a simulated unit.
class Line {
public:
    // The collector is built from the parser and the clock, so both must stay declared before it.
    explicit Line(UnitSimulator& unit) : unit_(unit), collector_(parser_, clock_)
    {
        parser_.SetProtocol(unit.protocol(), 175);
    }

    // Sends a request; returns the unit's reply frame, if one arrived whole.
    std::optional<Bytes> exchange(const Bytes& request)
    {
        // The parser has to know the request before the answer comes, as an echo can only be told
        // by comparing with what was sent.
        parser_.loadOutgoing(request);
        // The raw bytes are kept even when no frame results, which lets a test tell a dropped
        // reply from a damaged one.
        lastBytes_ = unit_.receive(request);
        const auto frames = collector_.feed(lastBytes_);
        if (frames.empty()) {
            return std::nullopt;
        }
        // A second frame is reported but does not end the test here, because the fatal ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_EQ(frames.size(), 1u);
        return frames.back();
    }

    Bytes payload(const Bytes& frame) const
    {
        const auto data = ReplyPayload(unit_.protocol(), frame);
        return Bytes(data.begin(), data.end());
    }

    const Bytes& lastBytes() const { return lastBytes_; }
    const CFrameParser& parser() const { return parser_; }

private:
    UnitSimulator& unit_;
    TickClock clock_;
    CFrameParser parser_;
    FrameCollector collector_;
    Bytes lastBytes_;
};

Bytes counting(int length, int start)
{
    Bytes bytes(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // Values wrap past 255: with start 1, element 254 is 255 and element 255 is 0.
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(start + i);
    }
    return bytes;
}

int identifiedType(int protocol, const Bytes& frame)
{
    if (IsWProtocol(protocol)) {
        // Expects a valid W frame; the result of ReadWFrame is used without a check.
        return DecodeWIdentReply(ReadWFrame(frame)->data).deviceType;
    }
    UnitIdentification unit;
    // -2 marks a reply that could not be decoded and differs from the types the tests expect.
    return DecodeIgnIdent(protocol, frame, unit) ? unit.deviceType : -2;
}

class UnitSimulatorSeries : public testing::TestWithParam<int> {};

// Identify, write, read back, identity, monitor with the storing countdown,
// reset: each answered as the tool expects.
TEST_P(UnitSimulatorSeries, AnswersAScriptedSeries)
{
    const int protocol = GetParam();
    UnitSimulator unit(protocol);
    Line line(unit);
    const bool w = IsWProtocol(protocol);
    // W chunks are free; IGN requests name whole blocks of N bytes.
    const int n = w ? 32 : IgnDataSize(protocol);
    // For IGN this is the start of block 1, since block k begins at k times n; W takes any
    // address, so 100 will do.
    const int first = w ? 100 : n;

    auto reply = line.exchange(BuildUnitRequest(protocol, UnitRequest::Identify, 0));
    ASSERT_TRUE(reply);
    EXPECT_EQ(identifiedType(protocol, *reply), 96);

    const Bytes written = counting(n, 1);
    reply = line.exchange(BuildUnitRequest(protocol, UnitRequest::Write, first, written));
    ASSERT_TRUE(reply);
    if (w) {
        const auto fields = ReadWFrame(*reply);
        EXPECT_EQ(fields->kind(), W_KIND_REPLY);
        EXPECT_EQ(fields->command, W_CMD_WRITE);
        EXPECT_EQ(fields->address, first);
        // A W write reply only confirms the address and carries no data, while the IGN reply below
        // returns the written block.
        EXPECT_EQ(fields->length, 0);
    } else {
        EXPECT_EQ((*reply)[0], 0x82); // block 1 written
        EXPECT_EQ(line.payload(*reply), written);
    }
    // Compares with the unit's memory itself, so the read that follows is not the only proof of
    // the write.
    EXPECT_TRUE(std::equal(written.begin(), written.end(), unit.image.begin() + first));

    reply = line.exchange(BuildUnitRequest(protocol, UnitRequest::Read, first, {}, n));
    ASSERT_TRUE(reply);
    EXPECT_EQ(line.payload(*reply), written);

    reply = line.exchange(BuildUnitRequest(protocol, UnitRequest::ReadIdentity, 0, {}, 150));
    ASSERT_TRUE(reply);
    const Bytes identity = line.payload(*reply);
    // An IGN reply has the size of its block whatever length was asked for, so only the smaller of
    // n and 150 is required: 50 bytes when n is 50, 150 when n is 300.
    ASSERT_GE(identity.size(), std::min<std::size_t>(n, 150));
    EXPECT_TRUE(
        std::equal(identity.begin(), identity.begin() + std::min(n, 150), unit.identity.begin()));

    Bytes testCommand(150, 0);
    testCommand[20] = 0x04;
    // Each monitor reply moves the countdown on by 350 ms, so two equal requests must show 2100
    // and then 1750.
    for (int expectedMs : {2100, 1750}) {
        reply =
            line.exchange(BuildUnitRequest(protocol, UnitRequest::Monitor, 0, testCommand, 150));
        ASSERT_TRUE(reply);
        EXPECT_EQ(ReadU16Le(line.payload(*reply), UnitSimulator::MONITOR_SAVING_MS), expectedMs);
    }
    EXPECT_EQ(unit.lastTestCommand()[20], 0x04);
    // Both requests carried the bit in byte 20, yet only one programming counts: a repeat during
    // the countdown does not start another.
    EXPECT_EQ(ReadU16Le(unit.monitor, UnitSimulator::MONITOR_PROGRAMMINGS), 1);

    reply = line.exchange(BuildUnitRequest(protocol, UnitRequest::Reset, 0));
    ASSERT_TRUE(reply);
    if (w) {
        EXPECT_EQ(ReadWFrame(*reply)->command, W_CMD_RESET);
    } else {
        EXPECT_EQ((*reply)[0], 0x80);
    }
    EXPECT_EQ(unit.counters().resets, 1);
    // The parser must have accepted every reply of the series at the first attempt.
    EXPECT_EQ(line.parser().droppedFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryProtocol, UnitSimulatorSeries,
                         testing::Values(PROTOCOL_WCOM, PROTOCOL_WCOMS, PROTOCOL_IGN50,
                                         PROTOCOL_IGN100, PROTOCOL_IGN150, PROTOCOL_IGN300));

TEST(UnitSimulatorTest, IgnReadsPastTheImageEndGiveZeros)
{
    UnitSimulator unit(PROTOCOL_IGN100);
    // A non-zero fill makes the zeros past the end stand out from the image.
    unit.image.fill(0x77);
    Line line(unit);
    const auto reply = line.exchange(BuildUnitRequest(PROTOCOL_IGN100, UnitRequest::Read, 1000));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[0], 0xCB); // block 10 covers 1000-1099
    const Bytes data = line.payload(*reply);
    // Block 10 starts at 1000, so index 49 is address 1049, the last one in the image, and index
    // 50 is the first beyond it.
    EXPECT_EQ(data[49], 0x77);
    EXPECT_EQ(data[50], 0);
}

TEST(UnitSimulatorTest, DropsAndCorruptsTheChosenReplies)
{
    for (int protocol : {PROTOCOL_WCOMS, PROTOCOL_IGN150}) {
        SCOPED_TRACE(protocol);
        UnitSimulator unit(protocol);
        // Replies are numbered from 1: of the four reads below, the second gets nothing, the third
        // gets a damaged frame, and the first and fourth are answered.
        unit.faults.dropReplies = {2};
        unit.faults.corruptReplies = {3};
        Line line(unit);
        const Bytes read = BuildUnitRequest(protocol, UnitRequest::Read, 0, {}, 32);
        EXPECT_TRUE(line.exchange(read));
        EXPECT_FALSE(line.exchange(read));
        // No bytes at all, unlike the damaged reply, which arrives but is thrown away by the
        // parser.
        EXPECT_TRUE(line.lastBytes().empty());
        EXPECT_FALSE(line.exchange(read));
        EXPECT_FALSE(line.lastBytes().empty());
        // Only the damaged reply counts as dropped, because the parser never saw the missing one.
        EXPECT_EQ(line.parser().droppedFrames(), 1u);
        EXPECT_TRUE(line.exchange(read));
    }
}

TEST(UnitSimulatorTest, IdentityCopiesDifferOnlyWhenAsked)
{
    for (bool unequal : {false, true}) {
        UnitSimulator unit(PROTOCOL_WCOM);
        unit.faults.unequalIdentityCopies = unequal;
        Line line(unit);
        const Bytes read = BuildUnitRequest(PROTOCOL_WCOM, UnitRequest::ReadIdentity, 0, {}, 150);
        // Both reads go to the same unit, as the fault shows only between successive copies. The
        // replies are used unchecked, since no fault here suppresses them.
        const Bytes first = line.payload(*line.exchange(read));
        const Bytes second = line.payload(*line.exchange(read));
        EXPECT_EQ(first != second, unequal);
        EXPECT_EQ(first.size(), 150u);
    }
}

TEST(UnitSimulatorTest, AnswersAsAnotherDeviceTypeAndVersion)
{
    for (int protocol : {PROTOCOL_WCOM, PROTOCOL_IGN50, PROTOCOL_IGN150, PROTOCOL_IGN300}) {
        SCOPED_TRACE(protocol);
        UnitSimulator unit(protocol);
        // The type must show in the identify reply and the version in the identity data, so both
        // requests are made for each protocol.
        unit.deviceType = 97;
        unit.setVersion(95, 3);
        Line line(unit);
        EXPECT_EQ(identifiedType(protocol, *line.exchange(BuildUnitRequest(
                                               protocol, UnitRequest::Identify, 0))),
                  97);
        const Bytes identity = line.payload(
            *line.exchange(BuildUnitRequest(protocol, UnitRequest::ReadIdentity, 0, {}, 50)));
        EXPECT_EQ(identity[IDENT_VERSION_MAJOR], 95);
        EXPECT_EQ(identity[IDENT_VERSION_MINOR], 3);
    }
}

TEST(UnitSimulatorTest, AnEchoingLineSendsTheRequestBackFirst)
{
    UnitSimulator unit(PROTOCOL_WCOM);
    unit.faults.echo = true;
    // With the unit itself silent, the echo is the only thing that can come back, so the frame
    // received must be the request.
    unit.faults.silent = true;
    Line line(unit);
    const Bytes probe = BuildUnitRequest(PROTOCOL_WCOM, UnitRequest::Identify, 0);
    ASSERT_TRUE(line.exchange(probe));
    // The echo is a whole, valid frame; only this flag tells it from a real answer.
    EXPECT_TRUE(line.parser().receivedIsEcho());
    EXPECT_EQ(line.lastBytes(), probe);

    UnitSimulator ign(PROTOCOL_IGN150);
    ign.faults.echo = true;
    const Bytes ignProbe = BuildUnitRequest(PROTOCOL_IGN150, UnitRequest::Identify, 0);
    const Bytes out = ign.receive(ignProbe);
    // The IGN150 identify reply is as long as its request, so echo and reply together are twice
    // that length, with the echo in front.
    ASSERT_EQ(out.size(), 2 * ignProbe.size());
    EXPECT_TRUE(std::equal(ignProbe.begin(), ignProbe.end(), out.begin()));
}

TEST(UnitSimulatorTest, ASilentUnitSendsNothing)
{
    UnitSimulator unit(PROTOCOL_IGN150);
    unit.faults.silent = true;
    EXPECT_TRUE(unit.receive(BuildUnitRequest(PROTOCOL_IGN150, UnitRequest::Identify, 0)).empty());
}

TEST(UnitSimulatorTest, ShortWriteRepliesArriveNormalised)
{
    UnitSimulator unit(PROTOCOL_WCOM);
    unit.faults.shortWriteReplies = true;
    Line line(unit);
    // 5 fits in one byte, while 300 is 0x012C and needs both bytes of the address.
    for (int address : {5, 300}) {
        SCOPED_TRACE(address);
        const Bytes request =
            BuildUnitRequest(PROTOCOL_WCOM, UnitRequest::Write, address, Bytes{1, 2});
        const auto reply = line.exchange(request);
        ASSERT_TRUE(reply);
        // On the wire the reply still has its short form; the frame checked below has been turned
        // by the parser into an ordinary write reply with the request's address.
        EXPECT_EQ(ReadU16Le(line.lastBytes(), W_COMMAND_POS), W_CMD_SHORT_REPLY);
        const auto fields = ReadWFrame(*reply);
        EXPECT_EQ(fields->kind(), W_KIND_REPLY);
        EXPECT_EQ(fields->command, W_CMD_WRITE);
        EXPECT_EQ(fields->address, address);
        EXPECT_EQ(fields->length, 0);
    }
}

// The live values of `frames` monitor replies in a row.
std::vector<MonitorFrame> monitorFrames(UnitSimulator& unit, int frames)
{
    // One Line serves all frames, so the unit's state runs on from reply to reply.
    Line line(unit);
    // The test command is all zeros, so asking for live values sets nothing off in the unit.
    const Bytes request =
        BuildUnitRequest(unit.protocol(), UnitRequest::Monitor, 0, Bytes(150, 0), 150);
    std::vector<MonitorFrame> seen;
    for (int i = 0; i < frames; ++i) {
        const auto reply = line.exchange(request);
        if (!reply) {
            ADD_FAILURE() << "no reply to monitor request " << i;
            // Leaves the list short, which the callers notice by checking its size before they
            // index it.
            break;
        }
        seen.emplace_back().setReply(line.payload(*reply));
    }
    return seen;
}

TEST(UnitSimulatorTest, ARunningEngineMovesItsLiveValuesAlikeInEveryRun)
{
    for (int protocol : {PROTOCOL_WCOMS, PROTOCOL_IGN150}) {
        SCOPED_TRACE(protocol);
        // The control case: if replies changed without an engine, the movement found below would
        // prove nothing.
        UnitSimulator stopped(protocol);
        const auto still = monitorFrames(stopped, 3);
        ASSERT_EQ(still.size(), 3u);
        EXPECT_EQ(still[0].bytes, still[2].bytes) << "without an engine nothing moves";

        UnitSimulator running(protocol);
        running.engine.emplace();
        // A second unit with the same default engine must repeat the run, so a test that relies on
        // these values gets the same ones each time.
        UnitSimulator again(protocol);
        again.engine.emplace();
        const auto frames = monitorFrames(running, 100);
        const auto repeated = monitorFrames(again, 100);
        ASSERT_EQ(frames.size(), 100u);
        ASSERT_EQ(repeated.size(), 100u);
        // Sets keep each value once, so their sizes tell how many different values were seen.
        std::set<int> rpms, advances, supplies, pins;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const MonitorFrame& frame = frames[i];
            // Compares whole replies, so a difference in a value not looked at below is caught as
            // well.
            EXPECT_EQ(frame.bytes, repeated[i].bytes) << "frame " << i << " of the same seed";
            const int rpm = frame.Monw(mon::MONW_RPM);
            EXPECT_GE(rpm, 900);
            EXPECT_LE(rpm, 11500);
            rpms.insert(rpm);
            advances.insert(frame.Monb(mon::MONB_ADVANCE_1));
            supplies.insert(frame.Monw(mon::MONW_SUPPLY_MV));
            pins.insert(frame.Monb(mon::MONB_INPUT_PINS));
            EXPECT_GT(frame.Monb(mon::MONB_ADVANCE_1), 100) << "an advance, not \"none\"";
            EXPECT_TRUE(frame.bit(mon::MONB_PICKUPS, mon::PickupSignalBit(0)));
            EXPECT_EQ(frame.Monb(mon::MONB_BIKE_CODE), 20) << "what the test set stays";
        }
        // Out of 100 frames, more than half must bring a new speed; the other limits are lower
        // because those values may repeat more often.
        EXPECT_GT(rpms.size(), 50u);
        EXPECT_GT(advances.size(), 5u);
        EXPECT_GT(supplies.size(), 20u);
        EXPECT_GT(pins.size(), 1u);
    }
}

TEST(UnitSimulatorTest, IgnoresRequestsItCannotTrust)
{
    UnitSimulator wcom(PROTOCOL_WCOM);
    // The request is well formed but belongs to the sister protocol, so a unit must not answer for
    // a different one.
    EXPECT_TRUE(wcom.receive(BuildUnitRequest(PROTOCOL_WCOMS, UnitRequest::Identify, 0)).empty());
    Bytes spoiled = BuildUnitRequest(PROTOCOL_WCOM, UnitRequest::Identify, 0);
    // One flipped bit is enough to make the frame invalid, and the unit answers with nothing, not
    // with an error reply.
    spoiled.back() ^= 1;
    EXPECT_TRUE(wcom.receive(spoiled).empty());

    UnitSimulator ign(PROTOCOL_IGN50);
    Bytes bad = BuildUnitRequest(PROTOCOL_IGN50, UnitRequest::Read, 0);
    bad[10] ^= 1;
    // The same unit answers a good request below, so a refused one must not leave it stuck.
    EXPECT_TRUE(ign.receive(bad).empty());
    // Half a request, then silence: the next whole request is answered.
    const Bytes read = BuildUnitRequest(PROTOCOL_IGN50, UnitRequest::Read, 0);
    EXPECT_TRUE(ign.receive(std::span(read).first(20)).empty());
    // Tells the unit that the line went quiet, which ends the broken request; without it the next
    // bytes would be taken as the continuation of these 20.
    ign.lineIdle();
    EXPECT_EQ(ign.receive(read).size(), 52u);
}

} // namespace
