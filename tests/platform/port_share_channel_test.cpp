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
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::PortShareMessage;

class PortShareChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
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
        QElapsedTimer timer;
        timer.start();
        while (received.size() < count && timer.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    platform::PortShareServer::Handler recorder()
    {
        return [this](const PortShareMessage& message) { received.push_back(message); };
    }

    std::vector<PortShareMessage> received;

private:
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
    foreign[1] = 0x84;
    const platform::PortShareRecord wanted =
        platform::EncodePortShareMessage({7, platform::PORTSHARE_RESET_RELEASE});
    QByteArray bytes(reinterpret_cast<const char*>(foreign.data()), foreign.size());
    bytes.append(reinterpret_cast<const char*>(wanted.data()), wanted.size());
    bytes.append(reinterpret_cast<const char*>(wanted.data()), 5); // cut short
    peer.write(bytes);
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    waitFor(1);
    waitFor(2, 100); // nothing more comes
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{7, platform::PORTSHARE_RESET_RELEASE}}));
}

TEST_F(PortShareChannelTest, TakesOverAStaleSocketButNotALiveOne)
{
    {
        platform::PortShareServer first(recorder());
        ASSERT_TRUE(first.listen(socketPath()));
        platform::PortShareServer second(recorder());
        EXPECT_FALSE(second.listen(socketPath())) << "another copy serves it";
    }
    // A file left behind by a program that ended without closing.
    QFile stale(QString::fromStdString(socketPath()));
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
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        }
        rlimit limit = old_;
        limit.rlim_cur = std::min(old_.rlim_cur, static_cast<rlim_t>(highest + 16));
        setrlimit(RLIMIT_NOFILE, &limit);
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
            taken_.push_back(fd);
        }
    }
    ~ScopedDescriptorExhaustion()
    {
        for (const int fd : taken_) {
            ::close(fd);
        }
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
    platform::PortShareServer server(recorder(), {.acceptRetryMs = 20});
    ASSERT_TRUE(server.listen(socketPath()));

    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath().c_str(), sizeof address.sun_path - 1);
    {
        const ScopedDescriptorExhaustion exhaustion;
        ASSERT_EQ(::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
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
    waitFor(1);
    ::close(peer);
    EXPECT_EQ(received, (std::vector<PortShareMessage>{{3, platform::PORTSHARE_RELEASE}}));
    EXPECT_TRUE(server.isListening());
    EXPECT_TRUE(std::filesystem::exists(socketPath()));
    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {4, platform::PORTSHARE_RETAKE}));
    waitFor(2);
    EXPECT_EQ(received.size(), 2u);
}

// Peers beyond the limit are turned away, and silent ones are dropped, so a
// flood of idle connections cannot pile up.
TEST_F(PortShareChannelTest, CapsPeersAndDropsSilentOnes)
{
    platform::PortShareServer server(recorder(), {.maxPeers = 2, .idleMs = 300});
    ASSERT_TRUE(server.listen(socketPath()));
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(std::make_unique<QLocalSocket>());
        peers.back()->connectToServer(QString::fromStdString(socketPath()));
        ASSERT_TRUE(peers.back()->waitForConnected(1000));
    }
    QElapsedTimer timer;
    timer.start();
    while (peers[2]->state() != QLocalSocket::UnconnectedState && timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        peers[2]->waitForDisconnected(10);
    }
    EXPECT_EQ(peers[2]->state(), QLocalSocket::UnconnectedState) << "the third was turned away";
    EXPECT_EQ(server.peerCount(), 2);

    while (server.peerCount() > 0 && timer.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(server.peerCount(), 0) << "silent peers are dropped";
    EXPECT_TRUE(platform::PostPortShareMessage(socketPath(), {5, platform::PORTSHARE_RELEASE}));
    waitFor(1);
    EXPECT_EQ(received.size(), 1u);
}

} // namespace
