#include "link/ign_frame.h"
#include "link/protocol_codes.h"
#include "support/pty_link.h"
#include "support/reply_hiding_a_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int PORT = 2;
constexpr int IMAGE = UnitSimulator::IMAGE_SIZE;

const char* protocolName(int protocol)
{
    switch (protocol) {
    case PROTOCOL_WCOM:
        return "WCOM";
    case PROTOCOL_WCOMS:
        return "WCOMS";
    case PROTOCOL_IGN50:
        return "IGN50";
    case PROTOCOL_IGN100:
        return "IGN100";
    case PROTOCOL_IGN150:
        return "IGN150";
    default:
        return "IGN300";
    }
}

enum class Line { Instant, Paced };

class JobEngineBench {
public:
    // Connects to a unit speaking `unit`'s protocol, searched with a table of
    // that one row so that the connection comes at once. A paced line carries
    // the bytes no faster than the wire would at the row's baud rate.
    explicit JobEngineBench(UnitSimulator unit, Line line = Line::Instant)
        : line_(bench_.addUnit(PORT, std::move(unit), 0))
    {
        const int protocol = line_.withUnit([](UnitSimulator& u) { return u.protocol(); });
        const int baud = protocol == PROTOCOL_IGN300 ? 115200 : 57600;
        ProtocolTableRows table{};
        table.fill({PROTOCOL_TABLE_END, 0, 0});
        table[0] = {protocol, baud, 175};
        link().protocolTable() = table;
        if (line == Line::Paced) {
            line_.setLinePace(baud);
        }
        connected_ = bench_.connect();
    }

    bool connected() const { return connected_; }
    CCOMCOM& link() { return bench_.link(); }
    LinkDriver& driver() { return bench_.driver(); }
    const TickClock& clock() const { return bench_.clock; }

    template <typename Use> auto withUnit(Use&& use)
    {
        return line_.withUnit(std::forward<Use>(use));
    }

    // Makes the unit leave out the replies `ahead` from now (1 = the next).
    void dropReplies(const std::vector<int>& ahead)
    {
        withUnit([&](UnitSimulator& unit) {
            for (int n : ahead) {
                unit.faults.dropReplies.insert(unit.counters().replies + n);
            }
        });
    }

    // Makes the unit answer the replies `ahead` from now with the code of the
    // next block.
    void misnumberReplies(const std::vector<int>& ahead)
    {
        withUnit([&](UnitSimulator& unit) {
            for (int n : ahead) {
                unit.faults.wrongBlockReplies.insert(unit.counters().replies + n);
            }
        });
    }

    // A monitor poll whose first try times out while the unit's reply is
    // still on the wire: the poll goes out again, the late reply answers it,
    // and the unit's reply to the second try is left waiting in the ring.
    bool leaveALateMonitorReplyInTheRing()
    {
        const auto monitorsHeard = [this] {
            return withUnit([](UnitSimulator& unit) { return unit.counters().monitors; });
        };
        // Whatever the search left on the line reaches the ring first, where
        // the poll's frame drops it, instead of answering the poll late.
        waitUntil([this] { return line_.bytesWaitingForPort() == 0; });
        driver().settle();
        const int heard = monitorsHeard();
        line_.holdReplies(true);
        if (!link().StartJob(JOB_MONITOR, 0, UnitSimulator::MONITOR_SIZE, JOB_FLAG_MARK)) {
            return false;
        }
        // Time moves only once the unit has heard the try and the worker waits
        // for its reply, so the ticks stop at the second try, however slow
        // the threads are.
        const bool triedAgain = driver().tickUntil(
            [&] {
                driver().waitWhileJobWorks();
                return monitorsHeard() >= heard + 2;
            },
            300);
        line_.holdReplies(false);
        const int outcome = driver().finishJob();
        link().FreeJob();
        driver().settle();
        // The late replies may still be on the line, on their way to the
        // port thread, after the unit has finished writing them.
        const int replySize = IgnFrameSize(link().connection().parser.protocol());
        const auto& ring = link().port(PORT).ring;
        waitUntil([&] { return ring.size() >= replySize; });
        return triedAgain && outcome == JOB_DONE && ring.size() >= replySize;
    }

    // The unit's reply `ahead` from now comes too late for its frame: after
    // the frame went out again, and no sooner than `delay`.
    void sendReplyLate(int ahead, std::chrono::milliseconds delay)
    {
        line_.sendReplyLate(ahead, delay);
    }

    // Waits until a late reply has reached the ring, where the next job
    // finds it.
    void letTheLateReplyArrive()
    {
        waitUntil([this] { return !line_.lateReplyHeld(); });
        driver().settle();
    }

    Bytes rx(int first, int length)
    {
        const auto data = link().rxData().subspan(static_cast<std::size_t>(first),
                                                  static_cast<std::size_t>(length));
        return Bytes(data.begin(), data.end());
    }

private:
    // Waits, without moving the clock, for the threads to bring `done` about.
    static void waitUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    PtyLink bench_;
    UnitOnPseudoTerminal& line_;
    bool connected_ = false;
};

// How often the named thread of this process went to sleep of its own
// accord so far; -1 when no thread bears the name.
long voluntarySleeps(const std::string& threadName)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != threadName) {
            continue;
        }
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            const std::string key = "voluntary_ctxt_switches:";
            if (line.rfind(key, 0) == 0) {
                return std::stol(line.substr(key.size()));
            }
        }
    }
    return -1;
}

Bytes randomImage(unsigned seed)
{
    std::mt19937 random(seed);
    Bytes image(IMAGE);
    for (auto& byte : image) {
        byte = static_cast<std::uint8_t>(random());
    }
    return image;
}

struct WholeImage {
    int protocol;
    int frames; // for 1050 bytes
};

class JobEngineImageTest : public testing::TestWithParam<WholeImage> {};

TEST_P(JobEngineImageTest, WritesAndReadsBackTheWholeImage)
{
    const WholeImage c = GetParam();
    JobEngineBench bench{UnitSimulator(c.protocol)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();

    const Bytes image = randomImage(static_cast<unsigned>(c.protocol));
    std::copy(image.begin(), image.end(), link.txData().begin());
    ASSERT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK), JOB_DONE);
    EXPECT_EQ(link.lastFinishedJob(), JOB_WRITE);
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_TRUE(std::equal(image.begin(), image.end(), unit.image.begin()));
        EXPECT_EQ(unit.counters().writes, c.frames);
    });

    ASSERT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX),
              JOB_DONE);
    EXPECT_EQ(bench.rx(0, IMAGE), image);
    bench.withUnit([&](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, c.frames); });
    EXPECT_EQ(link.jobWord(), JOB_FREE);
}

INSTANTIATE_TEST_SUITE_P(
    EveryProtocol, JobEngineImageTest,
    testing::Values(WholeImage{PROTOCOL_WCOM, 3}, WholeImage{PROTOCOL_WCOMS, 3},
                    WholeImage{PROTOCOL_IGN50, 21}, WholeImage{PROTOCOL_IGN100, 11},
                    WholeImage{PROTOCOL_IGN150, 7}, WholeImage{PROTOCOL_IGN300, 4}),
    [](const auto& info) { return protocolName(info.param.protocol); });

TEST(JobEngineTest, AUnitWithSmallFramesTakesTheImageInManyChunks)
{
    UnitSimulator unit(PROTOCOL_WCOM);
    unit.maxFrameSize = 48;
    JobEngineBench bench{unit};
    ASSERT_TRUE(bench.connected());
    EXPECT_EQ(bench.link().connection().unit.dataBytesPerFrame(), 32);
    ASSERT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK), JOB_DONE);
    bench.withUnit([](UnitSimulator& u) { EXPECT_EQ(u.counters().writes, 33); });
}

struct Trouble {
    const char* name;
    int flags;
    std::vector<int> dropped;     // replies left out, counted from the job's first
    std::vector<int> misnumbered; // replies naming the next block
    int outcome;
    int frames; // write requests the unit saw
};

class JobEngineRetryTest : public testing::TestWithParam<Trouble> {};

TEST_P(JobEngineRetryTest, AMissingOrWrongReplyCostsATry)
{
    const Trouble c = GetParam();
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    const Bytes image = randomImage(7);
    std::copy(image.begin(), image.end(), bench.link().txData().begin());
    bench.dropReplies(c.dropped);
    bench.misnumberReplies(c.misnumbered);

    EXPECT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK | c.flags), c.outcome);
    EXPECT_EQ(bench.link().lastFinishedJob(), JOB_WRITE);
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().writes, c.frames);
        if (c.outcome == JOB_DONE) {
            EXPECT_TRUE(std::equal(image.begin(), image.end(), unit.image.begin()));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Tries, JobEngineRetryTest,
    testing::Values(Trouble{"RetriedThenOn", 0, {2}, {}, JOB_DONE, 7 + 1},
                    Trouble{"ThirdTryIsTheLast", 0, {2, 3}, {}, JOB_DONE, 7 + 2},
                    Trouble{"ThreeFailuresEndTheJob", 0, {2, 3, 4}, {}, JOB_FAILED, 1 + 3},
                    Trouble{"SingleTry", JOB_FLAG_SINGLE_TRY, {1}, {}, JOB_FAILED, 1},
                    Trouble{"WrongBlockRetried", 0, {}, {2}, JOB_DONE, 7 + 1},
                    Trouble{"WrongBlockThenMissing", 0, {3}, {2}, JOB_DONE, 7 + 2},
                    Trouble{"WrongBlockEveryTry", 0, {}, {1, 2, 3}, JOB_FAILED, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply that was waiting before a frame went out (here the second reply
// to a monitor poll that was tried again) answers an earlier frame: it costs
// no try, and every frame of the jobs after it goes out once.
TEST(JobEngineTest, AStaleReplyInTheRingCostsNoTry)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    ASSERT_TRUE(bench.leaveALateMonitorReplyInTheRing());
    const Bytes image = randomImage(11);
    std::copy(image.begin(), image.end(), bench.link().txData().begin());

    ASSERT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK), JOB_DONE);
    ASSERT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX),
              JOB_DONE);
    EXPECT_EQ(bench.rx(0, IMAGE), image);
    bench.withUnit([](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().writes, 7);
        EXPECT_EQ(unit.counters().reads, 7);
    });
}

struct BytesBefore {
    const char* name;
    std::function<Bytes(const Bytes& image, const Bytes& reply)> before;
};

void PrintTo(const BytesBefore& c, std::ostream* out)
{
    *out << c.name;
}

class JobEngineBytesBeforeTest : public testing::TestWithParam<BytesBefore> {};

// Bytes before a reply (a late reply to the frame before, the rest of one
// whose start the line lost, stray bytes) neither pass for the reply nor
// hide it: the read takes the unit's data and needs no second try.
TEST_P(JobEngineBytesBeforeTest, NoFalseFrameAndTheReplyIsNotMissed)
{
    constexpr int N = 150;
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    const Bytes image = randomImage(13);
    Bytes secondReply(N + 2);
    BuildIgnFrame150(secondReply, 0xC2, 0, Bytes(image.begin() + N, image.begin() + 2 * N), 0);
    bench.withUnit([&](UnitSimulator& unit) {
        std::ranges::copy(image, unit.image.begin());
        unit.faults.bytesBeforeReplies[unit.counters().replies + 2] =
            GetParam().before(image, secondReply);
    });

    ASSERT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX),
              JOB_DONE);
    EXPECT_EQ(bench.rx(0, IMAGE), image);
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, 7); });
}

Bytes firstReply(const Bytes& image)
{
    Bytes reply(152);
    BuildIgnFrame150(reply, 0xC1, 0, Bytes(image.begin(), image.begin() + 150), 0);
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, JobEngineBytesBeforeTest,
    testing::Values(BytesBefore{"LateReplyHidingAFrame",
                                [](const Bytes& image, const Bytes& reply) {
                                    return ReplyHidingAFrame(
                                        PROTOCOL_IGN150, 0xC1,
                                        Bytes(image.begin(), image.begin() + 150), reply);
                                }},
                    BytesBefore{"LateReplyAsSent",
                                [](const Bytes& image, const Bytes&) { return firstReply(image); }},
                    BytesBefore{"RestOfALateReply",
                                [](const Bytes& image, const Bytes&) {
                                    const Bytes late = firstReply(image);
                                    return Bytes(late.end() - 12, late.end());
                                }},
                    BytesBefore{"StrayReplyCode",
                                [](const Bytes&, const Bytes&) { return Bytes{0xC2}; }},
                    BytesBefore{"StrayBytes",
                                [](const Bytes&, const Bytes&) {
                                    return Bytes{0x00, 0xFF, 0x95};
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PacedLine {
    int protocol;
    int frames; // of a clean write or read of 1050 bytes
};

class JobEngineLateReplyTest : public testing::TestWithParam<PacedLine> {};

// On a line paced at wire speed a reply too late for its frame comes after
// the frame went out again, and the reply to that second try comes while a
// later frame waits for its own. Either late reply answers another frame:
// the one try it cost is the only one, and the data stay right. The late
// reply held 190 ms may also come after several later frames.
TEST_P(JobEngineLateReplyTest, ALateReplyCostsItsFrameOneTryAndNoMore)
{
    using namespace std::chrono_literals;
    const PacedLine c = GetParam();
    for (const auto delay : {0ms, 190ms}) {
        SCOPED_TRACE(delay.count());
        JobEngineBench bench{UnitSimulator(c.protocol), Line::Paced};
        ASSERT_TRUE(bench.connected());
        const Bytes image = randomImage(static_cast<unsigned>(c.protocol) + 5);
        std::copy(image.begin(), image.end(), bench.link().txData().begin());

        bench.sendReplyLate(1, delay);
        ASSERT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK), JOB_DONE);
        bench.letTheLateReplyArrive();
        bench.sendReplyLate(1, delay);
        ASSERT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX),
                  JOB_DONE);
        EXPECT_EQ(bench.rx(0, IMAGE), image);
        bench.withUnit([&](UnitSimulator& unit) {
            EXPECT_TRUE(std::equal(image.begin(), image.end(), unit.image.begin()));
            EXPECT_EQ(unit.counters().writes, c.frames + 1);
            EXPECT_EQ(unit.counters().reads, c.frames + 1);
        });
    }
}

TEST_P(JobEngineLateReplyTest, AReplyThatNeverComesStillFailsAfterThreeTries)
{
    const PacedLine c = GetParam();
    JobEngineBench bench{UnitSimulator(c.protocol), Line::Paced};
    ASSERT_TRUE(bench.connected());
    bench.dropReplies({2, 3, 4});
    EXPECT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK), JOB_FAILED);
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, 1 + 3); });
}

INSTANTIATE_TEST_SUITE_P(PacedLines, JobEngineLateReplyTest,
                         testing::Values(PacedLine{PROTOCOL_IGN50, 21},
                                         PacedLine{PROTOCOL_IGN150, 7},
                                         PacedLine{PROTOCOL_IGN300, 4},
                                         PacedLine{PROTOCOL_WCOM, 3}),
                         [](const auto& info) { return protocolName(info.param.protocol); });

TEST(JobEngineTest, AJobStartedWhileOneRunsIsRefused)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_WCOM)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    ASSERT_TRUE(link.StartJob(JOB_WRITE, 0, IMAGE, JOB_FLAG_MARK));
    EXPECT_FALSE(link.StartJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK));
    EXPECT_EQ(bench.driver().finishJob(), JOB_DONE);
    EXPECT_FALSE(link.StartJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK))
        << "not before the result is taken";
    EXPECT_EQ(link.lastFinishedJob(), JOB_WRITE);
    link.FreeJob();
    EXPECT_TRUE(link.StartJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK));
    EXPECT_EQ(bench.driver().finishJob(), JOB_DONE);
    EXPECT_EQ(link.lastFinishedJob(), JOB_READ);
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, 3); });
}

TEST(JobEngineTest, OnlyTheMarkedChunksTravel)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    const Bytes image = randomImage(3);
    std::copy(image.begin(), image.end(), link.txData().begin());
    std::fill_n(link.marks().begin(), IMAGE, 0);
    link.marks()[600] = link.marks()[601] = 1;

    ASSERT_EQ(bench.driver().runJob(JOB_WRITE, 0, IMAGE, 0), JOB_DONE);
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().writes, 1);
        EXPECT_TRUE(std::equal(image.begin() + 600, image.begin() + 750, unit.image.begin() + 600));
        EXPECT_EQ(unit.image[599], 0);
        EXPECT_EQ(unit.image[750], 0);
    });
}

struct IdentityRead {
    int protocol;
    int maxFrameSize; // W only
    int outcome;
    int requests;
};

class JobEngineIdentityTest : public testing::TestWithParam<IdentityRead> {};

TEST_P(JobEngineIdentityTest, ReadsTheIdentityBlockWhereTheFramesAllowIt)
{
    const IdentityRead c = GetParam();
    UnitSimulator unit(c.protocol);
    unit.maxFrameSize = c.maxFrameSize;
    JobEngineBench bench{unit};
    ASSERT_TRUE(bench.connected());

    EXPECT_EQ(
        bench.driver().runJob(JOB_IDENT, 0, IDENT_BLOCK_SIZE, JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX),
        c.outcome);
    bench.withUnit([&](UnitSimulator& u) {
        EXPECT_EQ(u.counters().identityReads, c.requests);
        if (c.outcome == JOB_DONE) {
            EXPECT_EQ(bench.rx(0, IDENT_BLOCK_SIZE), Bytes(u.identity.begin(), u.identity.end()));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Protocols, JobEngineIdentityTest,
    testing::Values(IdentityRead{PROTOCOL_IGN150, 0, JOB_DONE, 1},
                    IdentityRead{PROTOCOL_WCOM, 48, JOB_DONE, 5},   // in pieces of 32
                    IdentityRead{PROTOCOL_IGN50, 0, JOB_FAILED, 0}, // fails before sending
                    IdentityRead{PROTOCOL_IGN300, 0, JOB_DONE, 1}),
    [](const auto& info) { return protocolName(info.param.protocol); });

TEST(JobEngineTest, MonitorAndResetJobsReachTheUnit)
{
    for (const int protocol : {PROTOCOL_WCOMS, PROTOCOL_IGN100}) {
        SCOPED_TRACE(protocolName(protocol));
        JobEngineBench bench{UnitSimulator(protocol)};
        ASSERT_TRUE(bench.connected());
        CCOMCOM& link = bench.link();

        Bytes command(UnitSimulator::MONITOR_SIZE);
        for (std::size_t i = 0; i < command.size(); ++i) {
            command[i] = static_cast<std::uint8_t>(i + 1);
        }
        std::copy(command.begin(), command.end(), link.txData().begin());
        ASSERT_EQ(bench.driver().runJob(JOB_MONITOR, 0, UnitSimulator::MONITOR_SIZE, JOB_FLAG_MARK),
                  JOB_DONE);
        bench.withUnit([&](UnitSimulator& unit) {
            // An IGN unit ends its first monitor block with its device type,
            // and reads ours from the same place.
            Bytes monitor(unit.monitor.begin(), unit.monitor.end());
            Bytes sent = command;
            if (IsIgnProtocol(protocol)) {
                monitor[IgnDataSize(protocol) - 1] = 96;
                sent[IgnDataSize(protocol) - 1] = 96;
            }
            EXPECT_EQ(bench.rx(0, UnitSimulator::MONITOR_SIZE), monitor);
            const auto& received = unit.lastTestCommand();
            EXPECT_EQ(Bytes(received.begin(), received.end()), sent);
        });

        std::fill_n(link.txData().begin(), IDENT_BLOCK_SIZE, 0);
        link.txData()[12] = 0xA5;
        link.setWReset(W_CMD_RESET, 0);
        ASSERT_EQ(bench.driver().runJob(JOB_RESET, 0, 1, JOB_FLAG_MARK), JOB_DONE);
        bench.withUnit([&](UnitSimulator& unit) {
            EXPECT_EQ(unit.counters().resets, 1);
            if (IsIgnProtocol(protocol)) {
                EXPECT_EQ(unit.lastResetData().at(12), 0xA5);
            }
        });
    }
}

TEST(JobEngineTest, RangesPastTheBuffersFailAtOnce)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_WCOM)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    for (const auto& [first, length] :
         {std::pair{7990, 11}, std::pair{0, -5}, std::pair{1, 0x7FFFFFFF}}) {
        ASSERT_TRUE(link.StartJob(JOB_READ, first, length, JOB_FLAG_MARK));
        EXPECT_EQ(link.jobWord(), JOB_FAILED);
        EXPECT_EQ(link.lastFinishedJob(), JOB_READ);
        link.FreeJob();
    }
    // A negative first byte counts as 0.
    EXPECT_EQ(bench.driver().runJob(JOB_READ, -20, 100, JOB_FLAG_MARK), JOB_DONE);
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().reads, 1);
        EXPECT_EQ(bench.rx(0, 100), Bytes(unit.image.begin(), unit.image.begin() + 100));
    });
}

TEST(JobEngineTest, DisconnectStopsTheWorkerAndTheSearchFindsTheUnitAgain)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    ASSERT_TRUE(link.StartJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK));

    link.Disconnect();
    EXPECT_EQ(link.connectedPort(), 0);
    EXPECT_EQ(link.workerState(), CCOMCOM::WORKER_IDLE);
    EXPECT_EQ(link.jobWord(), JOB_FREE);
    EXPECT_TRUE(link.portListChanged());
    EXPECT_TRUE(bench.driver().tickUntil([&] { return link.connectedPort() == PORT; }, 100));
    EXPECT_EQ(link.workerState(), CCOMCOM::WORKER_NEXT_CHUNK);
    EXPECT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK), JOB_DONE);
}

TEST(JobEngineTest, AFrameThePortNeverTakesCostsATryLikeAMissingReply)
{
    JobEngineBench bench{UnitSimulator(PROTOCOL_IGN150)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    // The port closes under the connection: frames have nowhere to go.
    link.ClosePort(PORT);
    ASSERT_TRUE(bench.driver().tickUntil([&] { return link.isClosed(PORT); }, 10));
    ASSERT_EQ(link.connectedPort(), PORT);

    const std::uint32_t start = bench.clock().linkTimeMs();
    EXPECT_EQ(bench.driver().runJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK), JOB_FAILED);
    // Within the tries' own limits, each ending on the first tick past it.
    const std::uint32_t tryLimit = CCOMCOM::REPLY_LIMIT_MS + TickClock::MS_PER_TICK;
    EXPECT_LE(bench.clock().linkTimeMs() - start, CCOMCOM::MAX_TRIES * tryLimit);
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, 0); });
}

TEST(JobEngineTest, AWorkerWithoutAJobSleepsUntilOneComesAndTakesItWithoutATick)
{
    using namespace std::chrono_literals;
    JobEngineBench bench{UnitSimulator(PROTOCOL_WCOM)};
    ASSERT_TRUE(bench.connected());
    CCOMCOM& link = bench.link();
    std::this_thread::sleep_for(50ms);
    const long before = voluntarySleeps(CCOMCOM::JOB_WORKER_NAME);
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(voluntarySleeps(CCOMCOM::JOB_WORKER_NAME) - before, 1)
        << "the worker woke again and again with nothing to do";

    // No tick follows: the job is taken and carried out on the worker's own.
    ASSERT_TRUE(link.StartJob(JOB_READ, 0, IMAGE, JOB_FLAG_MARK));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (link.jobWord() == JOB_READ && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(link.jobWord(), JOB_DONE);
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().reads, 3); });
}

} // namespace
