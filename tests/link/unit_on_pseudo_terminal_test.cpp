/*
 * Checks the simulated unit behind a pseudo-terminal from the tool's side of the line. SerialEnd
 * opens the device path as a serial port, writes whole requests and feeds what comes back through
 * a receive ring into the frame parser until a frame is complete. The tests write data and read it
 * back for one protocol of each family, and check that a unit with a required baud rate stays
 * silent at another one.
 */
#include "support/unit_on_pseudo_terminal.h"

#include "link/frame_parser.h"
#include "support/unit_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The tool's end of the line: the pseudo-terminal opened as a raw serial port.
class SerialEnd {
public:
    // A failed open leaves fd_ negative, so tests ask isOpen before the first exchange.
    SerialEnd(const std::string& path, speed_t speed, int protocol)
    {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        setSpeed(speed);
        parser_.SetProtocol(protocol, 175);
    }
    ~SerialEnd()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

    bool isOpen() const { return fd_ >= 0; }

    void setSpeed(speed_t speed)
    {
        termios settings{};
        tcgetattr(fd_, &settings);
        // Raw mode switches off echo, line buffering and character translation, any of which would
        // change or hold back binary frames.
        cfmakeraw(&settings);
        cfsetspeed(&settings, speed);
        tcsetattr(fd_, TCSANOW, &settings);
    }

    // Sends the request and waits up to `patience` for a whole reply frame.
    std::optional<Bytes> exchange(const Bytes& request, std::chrono::milliseconds patience)
    {
        // A partial write counts as a failure, since the unit could not answer half a request.
        if (write(fd_, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            return std::nullopt;
        }
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd line{fd_, POLLIN, 0};
            // Waits at most 20 ms at a time, so the deadline is looked at again even on a silent
            // line.
            poll(&line, 1, 20);
            std::uint8_t buffer[ReceiveRing::RING_CAPACITY];
            // Asks for no more than the ring can take, so the write below loses nothing.
            const ssize_t count = read(fd_, buffer, static_cast<std::size_t>(ring_.freeSpace()));
            if (count > 0) {
                ring_.write(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(count)),
                            clock_.linkTimeMs());
            }
            // A frame may arrive in several reads; the parser and the ring are members, so its
            // first part is kept for the next round.
            if (parser_.ParseBytes(ring_)) {
                const auto frame = parser_.receivedFrame();
                return Bytes(frame.begin(), frame.end());
            }
        }
        return std::nullopt;
    }

private:
    int fd_ = -1;
    TickClock clock_;
    CFrameParser parser_;
    ReceiveRing ring_;
};

class UnitOnPseudoTerminalTest : public testing::TestWithParam<int> {};

TEST_P(UnitOnPseudoTerminalTest, WritesAndReadsBackOverTheLine)
{
    const int protocol = GetParam();
    UnitOnPseudoTerminal line{UnitSimulator(protocol)};
    ASSERT_TRUE(line.start());
    SerialEnd port(line.devicePath(), B57600, protocol);
    ASSERT_TRUE(port.isOpen());

    const int n = IsWProtocol(protocol) ? 200 : IgnDataSize(protocol);
    Bytes written(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The cast wraps at 256: i = 84 gives 253 and i = 85 gives 0, so neighbouring bytes always
        // differ.
        written[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 3 + 1);
    }
    ASSERT_TRUE(port.exchange(BuildUnitRequest(protocol, UnitRequest::Write, 300, written), 2s));
    // Looks into the unit's memory directly, so a write that was answered but stored elsewhere is
    // caught before reading back.
    EXPECT_TRUE(line.withUnit([&](UnitSimulator& unit) {
        return std::equal(written.begin(), written.end(), unit.image.begin() + 300);
    }));

    const auto reply = port.exchange(BuildUnitRequest(protocol, UnitRequest::Read, 300, {}, n), 2s);
    ASSERT_TRUE(reply);
    const auto data = ReplyPayload(protocol, *reply);
    EXPECT_EQ(Bytes(data.begin(), data.end()), written);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, UnitOnPseudoTerminalTest,
                         testing::Values(PROTOCOL_WCOM, PROTOCOL_IGN150));

TEST(UnitOnPseudoTerminalBaudTest, AnswersOnlyAtItsBaudRate)
{
    UnitOnPseudoTerminal line{UnitSimulator(PROTOCOL_WCOM)};
    // Set before the line starts, so the rule holds from the first request on.
    line.setRequiredBaud(115200);
    ASSERT_TRUE(line.start());
    SerialEnd port(line.devicePath(), B57600, PROTOCOL_WCOM);
    const Bytes probe = BuildUnitRequest(PROTOCOL_WCOM, UnitRequest::Identify, 0);
    // An expected silence costs the whole patience, hence the short 300 ms here and the generous 2
    // s for the real reply.
    EXPECT_FALSE(port.exchange(probe, 300ms));
    // Only the speed changes; the same probe on the same open port must now be answered.
    port.setSpeed(B115200);
    EXPECT_TRUE(port.exchange(probe, 2s));
}

} // namespace
