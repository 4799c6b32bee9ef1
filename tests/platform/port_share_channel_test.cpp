/*
 * Sends messages over a local stream socket and checks what PortShareServer hands to its handler.
 * The handler from recorder() appends to the fixture's received list while the test thread runs
 * the Qt event loop, so a test has to call waitFor or runUntil before it looks there. Messages
 * come from PostPortShareMessage, from a QLocalSocket or, where single bytes matter, from a plain
 * socket made by connectRaw. The later tests press on the limits: descriptors, peer slots, idle
 * time and many senders at once.
 */
#include "platform/port_share_channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::PortShareMessage;

// A peer on a plain socket, for tests that send byte by byte; -1 when it
// could not connect.
int connectRaw(const std::string& socketPath)
{
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and its last byte is never written, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // A descriptor that cannot connect is closed here. Otherwise it belongs to the caller, who
    // must close it.
    if (peer >= 0 &&
        ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(peer);
        return -1;
    }
    return peer;
}

class PortShareChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows one application object at a time, so the fixture makes its own only when the
        // process has none.
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        }
        ASSERT_TRUE(folder_.isValid());
    }

    std::string socketPath(const char* name = platform::PORTSHARE_SOCKET_NAME) const
    {
        return QFile::encodeName(folder_.filePath(QString::fromUtf8(name))).toStdString();
    }

    // Runs the event loop until `count` messages arrived or `limitMs` passed.
    void waitFor(std::size_t count, int limitMs = 1000)
    {
        runUntil([&] { return received.size() >= count; }, limitMs);
    }

    // Runs the event loop until `done` holds or `limitMs` passed.
    static void runUntil(const std::function<bool()>& done, int limitMs)
    {
        // Running out of time is not reported, so the caller must check the outcome itself. The
        // condition is tested before the clock, so one that already holds returns at once.
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    platform::PortShareServer::Handler recorder()
    {
        // The handler keeps a pointer to the fixture, so a server that uses it must be gone before
        // the fixture is. The servers are locals of the tests, which sees to that.
        return [this](const PortShareMessage& message) { received.push_back(message); };
    }

    std::vector<PortShareMessage> received;

private:
    // QCoreApplication keeps referring to argc and argv, so they need to live at least as long as
    // it does.
    static inline int argc_ = 1;
    static inline char name_[] = "test_platform";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir folder_;
};

TEST(PortShareRecordTest, CarriesTheMessageNumberAndBothParametersLittleEndian)
{
    const platform::PortShareRecord record =
        platform::EncodePortShareMessage({-3, platform::PORTSHARE_RETAKE});
    // The record has three groups of four bytes, lowest byte first: 09 83 00 00 carries the
    // message number 0x8309, FD FF FF FF is -3 in two's complement, and A4 FF FF 7F is
    // PORTSHARE_RETAKE, 0x7FFFFFA4.
    const platform::PortShareRecord expected = {0x09, 0x83, 0,    0,    0xFD, 0xFF,
                                                0xFF, 0xFF, 0xA4, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(record, expected);
    EXPECT_EQ(platform::DecodePortShareMessage(record),
              (PortShareMessage{-3, platform::PORTSHARE_RETAKE}));

    platform::PortShareRecord other = record;
    other[0] = 0x0A;
    EXPECT_FALSE(platform::DecodePortShareMessage(other)) << "another message number";
}

TEST_F(PortShareChannelTest, DeliversMessagesOnASocketOnlyItsOwnerMayUse)
{
    platform::PortShareServer server(recorder());
    ASSERT_TRUE(server.listen(socketPath()));
    struct stat info {};
    ASSERT_EQ(stat(socketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << "no access for group or others";

    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {4, platform::PORTSHARE_RELEASE}));
    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {4, platform::PORTSHARE_RETAKE}));
    waitFor(2);
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{4, platform::PORTSHARE_RELEASE},
                                                       {4, platform::PORTSHARE_RETAKE}}));
}

TEST_F(PortShareChannelTest, ReadsWholeRecordsOnlyAndSkipsForeignOnes)
{
    platform::PortShareServer server(recorder());
    ASSERT_TRUE(server.listen(socketPath()));
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(socketPath()));
    ASSERT_TRUE(peer.waitForConnected(1000));

    platform::PortShareRecord foreign = platform::EncodePortShareMessage({1, 2});
    // Turns the message number 0x8309 into 0x8409: a record of the right length that is not for
    // this server.
    foreign[1] = 0x84;
    const platform::PortShareRecord wanted =
        platform::EncodePortShareMessage({7, platform::PORTSHARE_RESET_RELEASE});
    // One write carries a foreign record, a wanted one and 5 of the 12 bytes of a third. The
    // foreign record must be skipped as a whole, or the next would be read from the wrong byte,
    // and the cut one must not be delivered.
    QByteArray bytes(reinterpret_cast<const char*>(foreign.data()), foreign.size());
    bytes.append(reinterpret_cast<const char*>(wanted.data()), wanted.size());
    bytes.append(reinterpret_cast<const char*>(wanted.data()), 5); // cut short
    peer.write(bytes);
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    waitFor(1);
    // Meant to run out: it gives a wrong second message 100 ms to show up.
    waitFor(2, 100); // nothing more comes
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{7, platform::PORTSHARE_RESET_RELEASE}}));
}

TEST_F(PortShareChannelTest, TakesOverAStaleSocketButNotALiveOne)
{
    {
        platform::PortShareServer first(recorder());
        ASSERT_TRUE(first.listen(socketPath()));
        // The first server is still alive in this block, so the path is in use and the second must
        // refuse it.
        platform::PortShareServer second(recorder());
        EXPECT_FALSE(second.listen(socketPath())) << "another copy serves it";
    }
    // A file left behind by a program that ended without closing.
    QFile stale(QString::fromStdString(socketPath()));
    // Closing the first server may have removed its socket file. An empty plain file then takes
    // its place, so that the next listen finds something in its way in either case.
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    platform::PortShareServer server(recorder());
    ASSERT_TRUE(server.listen(socketPath()));
    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {9, platform::PORTSHARE_RELEASE}));
    waitFor(1);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(PortShareChannelTest, PostingToNobodyFails)
{
    // The folder is new and no server was started in it, so there is nothing to connect to.
    EXPECT_FALSE(platform::PostPortShareMessage(socketPath(platform::CALIBRATION_SOCKET_NAME),
                                                {125, platform::PORTSHARE_CALIBRATION}, 100));
}

} // namespace

namespace {

// Uses up every descriptor the process may open, for as long as it lives.
class ScopedDescriptorExhaustion {
public:
    ScopedDescriptorExhaustion()
    {
        // A low limit first, so that filling it takes few descriptors.
        getrlimit(RLIMIT_NOFILE, &old_);
        int highest = 0;
        // The highest descriptor in use sets the new limit. If it is 9, the limit becomes 25 and
        // the numbers up to 24 can still be handed out. The minimum below keeps the limit from
        // rising above the old one.
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        }
        rlimit limit = old_;
        limit.rlim_cur = std::min(old_.rlim_cur, static_cast<rlim_t>(highest + 16));
        setrlimit(RLIMIT_NOFILE, &limit);
        // dup returns the lowest free number, so this fills the gaps as well, and it fails once
        // the limit is reached. Descriptor 0 must be open for it to work.
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
            taken_.push_back(fd);
        }
    }
    ~ScopedDescriptorExhaustion()
    {
        for (const int fd : taken_) {
            ::close(fd);
        }
        // Only the soft limit was lowered, so the process may raise it again without special
        // rights.
        setrlimit(RLIMIT_NOFILE, &old_);
    }

private:
    rlimit old_{};
    std::vector<int> taken_;
};

// A connection that comes while no descriptor is left waits until one is
// free again; the server never stops listening or loses its socket file.
TEST_F(PortShareChannelTest, KeepsListeningWhenDescriptorsRunOut)
{
    // With 20 ms between tries, accepting can fail several times within the 200 ms below.
    platform::PortShareServer server(recorder(), {.acceptRetryMs = 20});
    ASSERT_TRUE(server.listen(socketPath()));

    // Queued now; the server has its first chance to accept it below.
    const int peer = connectRaw(socketPath());
    ASSERT_GE(peer, 0);
    {
        // Begins after the server and the peer have their descriptors, so it is accepting that
        // runs short. The write below needs no new descriptor, and its bytes wait in the socket
        // until the server can read them.
        const ScopedDescriptorExhaustion exhaustion;
        const platform::PortShareRecord record =
            platform::EncodePortShareMessage({3, platform::PORTSHARE_RELEASE});
        ASSERT_EQ(::write(peer, record.data(), record.size()), platform::PORTSHARE_RECORD_SIZE);
        // Accepting fails meanwhile. Only plain calls here: the sanitizers'
        // checks of member calls need descriptors themselves.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 200) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    EXPECT_TRUE(received.empty()) << "nothing could be accepted";
    // The descriptors are free again, so a later try accepts the peer and finds the record that
    // was written before.
    waitFor(1);
    ::close(peer);
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{3, platform::PORTSHARE_RELEASE}}));
    EXPECT_TRUE(server.isListening());
    EXPECT_TRUE(std::filesystem::exists(socketPath()));
    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {4, platform::PORTSHARE_RETAKE}));
    waitFor(2);
    EXPECT_EQ(received.size(), 2u);
}

// Peers beyond the limit wait in the queue until a slot is free, and silent
// ones are dropped, so that a flood of idle connections cannot pile up.
TEST_F(PortShareChannelTest, PeersBeyondTheLimitWaitAndSilentOnesAreDropped)
{
    platform::PortShareServer server(recorder(), {.maxPeers = 2, .idleMs = 300});
    ASSERT_TRUE(server.listen(socketPath()));
    std::vector<int> peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(connectRaw(socketPath()));
        ASSERT_GE(peers.back(), 0);
    }
    const platform::PortShareRecord record =
        platform::EncodePortShareMessage({5, platform::PORTSHARE_RELEASE});
    // Only the third peer writes. The first two hold both slots and stay silent.
    ASSERT_EQ(::write(peers[2], record.data(), record.size()), platform::PORTSHARE_RECORD_SIZE);
    runUntil([&] { return server.peerCount() == 2; }, 1000);
    EXPECT_EQ(server.peerCount(), 2);
    // 100 ms is well below the idle time of 300 ms, so no slot should have become free yet.
    waitFor(1, 100);
    EXPECT_TRUE(received.empty()) << "the third waits its turn";

    // Once a silent peer is dropped, the third moves up and the record it sent long before is
    // read.
    waitFor(1, 3000);
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{5, platform::PORTSHARE_RELEASE}}));
    // The third peer falls silent after its message and is dropped too, although the test has not
    // closed any of them yet.
    runUntil([&] { return server.peerCount() == 0; }, 3000);
    EXPECT_EQ(server.peerCount(), 0) << "silent peers are dropped";
    for (const int peer : peers) {
        ::close(peer);
    }
}

// Messages posted one after another, each on a connection of its own, all
// arrive in the order they were posted, however many come before the
// server reads.
TEST_F(PortShareChannelTest, AThousandSendersInARowAreAllDeliveredInOrder)
{
    platform::PortShareServer server(recorder());
    ASSERT_TRUE(server.listen(socketPath()));
    const std::string path = socketPath();
    std::vector<PortShareMessage> posted;
    std::atomic<bool> done = false;
    // The senders need a thread of their own because this one has to run the server's event loop.
    // The posted list is read after the join and so needs no lock, while done is read during the
    // run and is atomic.
    std::thread senders([&] {
        for (int i = 0; i < 1000; ++i) {
            const PortShareMessage message{i, platform::PORTSHARE_RELEASE};
            if (platform::PostPortShareMessage(path, message)) {
                posted.push_back(message);
            }
        }
        done = true;
    });
    runUntil([&] { return done.load(); }, 120000);
    senders.join();
    EXPECT_EQ(posted.size(), 1000u);
    waitFor(posted.size(), 10000);
    // mismatch stops at the first difference or at the end of the shorter list, so both iterators
    // at their ends mean equal length and equal content. A failure then names one position instead
    // of printing a thousand messages.
    const auto [firstReceived, firstPosted] = std::ranges::mismatch(received, posted);
    EXPECT_TRUE(firstReceived == received.end() && firstPosted == posted.end())
        << received.size() << " of " << posted.size() << " received; the first that differs is "
        << (firstReceived - received.begin());
}

TEST_F(PortShareChannelTest, ThirtySendersAtOnceAreAllDelivered)
{
    platform::PortShareServer server(recorder());
    ASSERT_TRUE(server.listen(socketPath()));
    const std::string path = socketPath();
    constexpr int SENDERS = 30;
    std::array<std::atomic<bool>, SENDERS> posted{};
    std::atomic<int> finished = 0;
    // Holds the threads back until all 30 have started, so that their posts really compete.
    std::latch start(SENDERS);
    std::vector<std::thread> senders;
    for (int i = 0; i < SENDERS; ++i) {
        senders.emplace_back([&, i] {
            start.arrive_and_wait();
            posted[static_cast<std::size_t>(i)] =
                platform::PostPortShareMessage(path, {i, platform::PORTSHARE_RETAKE});
            ++finished;
        });
    }
    // The loop has to run before the joins: a join blocks this thread, and with it the server.
    runUntil([&] { return finished == SENDERS; }, 30000);
    for (std::thread& sender : senders) {
        sender.join();
    }
    waitFor(SENDERS, 10000);
    std::vector<int> ports;
    for (const PortShareMessage& message : received) {
        ports.push_back(message.wParam);
    }
    // The order between senders is not fixed, so the numbers are sorted. They must then be 0 to
    // 29, which shows a lost message as well as a doubled one.
    std::sort(ports.begin(), ports.end());
    std::vector<int> expected(SENDERS);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ports, expected);
    EXPECT_TRUE(std::all_of(posted.begin(), posted.end(), [](const auto& p) { return p.load(); }));
}

// Eight peers that send their messages a byte at a time hold every slot; all
// their messages arrive, each peer's in order, and a message posted meanwhile
// arrives once they have fallen silent.
TEST_F(PortShareChannelTest, EightTricklingPeersAndAPostMeanwhileAreAllDelivered)
{
    platform::PortShareServer server(recorder(), {.maxPeers = 8, .idleMs = 500});
    ASSERT_TRUE(server.listen(socketPath()));
    constexpr int PEERS = 8;
    std::vector<int> peers;
    std::vector<std::vector<std::uint8_t>> bytes;
    for (int p = 0; p < PEERS; ++p) {
        peers.push_back(connectRaw(socketPath()));
        ASSERT_GE(peers.back(), 0);
        bytes.emplace_back();
        // Two records of 12 bytes give each peer 24 bytes to send.
        for (const std::uint32_t code : {platform::PORTSHARE_RELEASE, platform::PORTSHARE_RETAKE}) {
            const platform::PortShareRecord record = platform::EncodePortShareMessage({p, code});
            bytes.back().insert(bytes.back().end(), record.begin(), record.end());
        }
    }
    // The post must not start before all eight peers hold their slots, or it could take one ahead
    // of them.
    runUntil([&] { return server.peerCount() == PEERS; }, 1000);
    const std::string path = socketPath();
    std::atomic<bool> postDone = false;
    std::atomic<bool> posted = false;
    std::thread poster([&] {
        posted = platform::PostPortShareMessage(path, {100, platform::PORTSHARE_RESET_RELEASE});
        postDone = true;
    });
    // The 24 rounds pause about 5 ms each, some 120 ms in all, so the peers finish well within the
    // idle time of 500 ms and none is dropped halfway. The condition that never holds makes
    // runUntil a plain pause that keeps the server running.
    for (std::size_t b = 0; b < bytes[0].size(); ++b) {
        for (int p = 0; p < PEERS; ++p) {
            ASSERT_EQ(::write(peers[static_cast<std::size_t>(p)],
                              &bytes[static_cast<std::size_t>(p)][b], 1),
                      1);
        }
        runUntil([] { return false; }, 5);
    }
    waitFor(2 * PEERS + 1, 5000);
    runUntil([&] { return postDone.load(); }, 1000);
    poster.join();
    EXPECT_TRUE(posted);
    ASSERT_EQ(received.size(), 2u * PEERS + 1);
    // The messages of different peers may be mixed, so each peer's are picked out by wParam before
    // their order is checked.
    for (int p = 0; p < PEERS; ++p) {
        std::vector<std::uint32_t> codes;
        for (const PortShareMessage& message : received) {
            if (message.wParam == p) {
                codes.push_back(message.lParam);
            }
        }
        EXPECT_EQ(codes, (std::vector<std::uint32_t>{platform::PORTSHARE_RELEASE,
                                                     platform::PORTSHARE_RETAKE}))
            << "peer " << p;
    }
    // The post had no slot until a peer had been silent for 500 ms, and by then the peers' 16
    // messages were in.
    EXPECT_EQ(received.back(), (PortShareMessage{100, platform::PORTSHARE_RESET_RELEASE}));
    for (const int peer : peers) {
        ::close(peer);
    }
}

// A slot is held by whole messages: a peer that keeps sending single bytes
// without ever completing one loses it as a silent peer would.
TEST_F(PortShareChannelTest, BytesWithoutAWholeMessageDoNotKeepASlot)
{
    platform::PortShareServer server(recorder(), {.maxPeers = 1, .idleMs = 300});
    ASSERT_TRUE(server.listen(socketPath()));
    const int trickler = connectRaw(socketPath());
    ASSERT_GE(trickler, 0);
    // The trickling peer must hold the one slot before the post begins, or the post would not have
    // to wait.
    runUntil([&] { return server.peerCount() == 1; }, 1000);
    const std::string path = socketPath();
    std::atomic<bool> posted = false;
    std::thread poster([&] {
        posted = platform::PostPortShareMessage(path, {7, platform::PORTSHARE_RELEASE});
    });
    const platform::PortShareRecord partial =
        platform::EncodePortShareMessage({8, platform::PORTSHARE_RELEASE});
    // Sends at most 11 of the 12 bytes, so the message is never complete. The gaps of 100 ms are
    // shorter than the idle time of 300 ms, so if single bytes counted, the slot would stay taken
    // for the whole loop. MSG_NOSIGNAL is needed because the server drops this peer meanwhile, and
    // a write to a closed connection would otherwise raise SIGPIPE and end the test program.
    for (int b = 0; b < platform::PORTSHARE_RECORD_SIZE - 1 && received.empty(); ++b) {
        ::send(trickler, &partial[static_cast<std::size_t>(b)], 1, MSG_NOSIGNAL);
        runUntil([] { return false; }, 100);
    }
    poster.join();
    EXPECT_TRUE(posted);
    waitFor(1, 1000);
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{7, platform::PORTSHARE_RELEASE}}));
    ::close(trickler);
}

} // namespace
