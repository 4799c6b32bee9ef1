/*
 * Runs the serial device against a pseudo-terminal, so no hardware is needed. The test holds the
 * master side and gives the device the slave's path; what the device writes comes out of receive,
 * and what send puts in is collected by readFrom. Both collectors give up after five seconds, so
 * lost bytes show up as a failed comparison instead of a hang. The tests declare the terminal
 * before their devices, so the master is closed last.
 */
#include "platform/posix_serial_device.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal whose slave side the device under test opens.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        char name[128];
        // The slave can be opened only after grantpt and unlockpt, so its name is taken last; if a
        // step fails, path_ stays empty.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 &&
            ptsname_r(master_, name, sizeof name) == 0) {
            path_ = name;
        }
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0) {
            close(master_);
        }
    }

    const std::string& path() const { return path_; }

    speed_t speed() const
    {
        // On Linux the master reports the settings of the slave side, so this shows the rate the
        // device has set.
        termios settings{};
        tcgetattr(master_, &settings);
        return cfgetospeed(&settings);
    }

    void send(const Bytes& bytes)
    {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    Bytes receive(std::size_t count)
    {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            // The wait is cut into 50 ms turns so that the deadline is checked even on a silent
            // line.
            pollfd line{master_, POLLIN, 0};
            if (poll(&line, 1, 50) > 0) {
                std::array<std::uint8_t, 256> buffer{};
                const ssize_t got = read(master_, buffer.data(), buffer.size());
                if (got > 0) {
                    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
                }
            }
        }
        return bytes;
    }

private:
    int master_ = -1;
    std::string path_;
};

Bytes readFrom(platform::SerialDevice& device, std::size_t count)
{
    Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::array<std::uint8_t, 64> buffer{};
        const int got = device.read(buffer);
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bytes;
}

TEST(PosixSerialDeviceTest, CarriesRawBytesBothWaysAtTheRequestedRate)
{
    PseudoTerminal line;
    ASSERT_FALSE(line.path().empty());
    platform::PosixSerialDevice device;
    ASSERT_TRUE(device.open(line.path(), 115200));
    EXPECT_EQ(line.speed(), B115200);

    // Bytes a cooked terminal would translate or swallow.
    const Bytes raw = {0x0D, 0x0A, 0x03, 0x11, 0x13, 0x7F, 0xFF, 0x00};
    // In cooked mode 0x0D would arrive as 0x0A, 0x03 would raise an interrupt, 0x11 and 0x13 would
    // steer the flow and 0x7F would erase.
    EXPECT_EQ(device.write(raw), static_cast<int>(raw.size()));
    EXPECT_EQ(line.receive(raw.size()), raw);
    line.send(raw);
    EXPECT_EQ(readFrom(device, raw.size()), raw);

    // readFrom has taken all eight bytes, so the line is idle here.
    std::array<std::uint8_t, 8> buffer{};
    EXPECT_EQ(device.read(buffer), 0) << "reading an idle line must not wait";
}

TEST(PosixSerialDeviceTest, HoldsThePortForItselfUntilClosed)
{
    PseudoTerminal line;
    platform::PosixSerialDevice first;
    platform::PosixSerialDevice second;
    ASSERT_TRUE(first.open(line.path(), 57600));
    EXPECT_FALSE(second.open(line.path(), 57600));
    first.close();
    EXPECT_TRUE(second.open(line.path(), 57600));
    EXPECT_EQ(line.speed(), B57600);
}

TEST(PosixSerialDeviceTest, RefusesWhatIsNoSerialPortAndRatesItDoesNotKnow)
{
    PseudoTerminal line;
    platform::PosixSerialDevice device;
    EXPECT_FALSE(device.open(line.path(), 12345));
    // /dev/null can be opened but is no terminal, hence ENOTTY.
    EXPECT_FALSE(device.open("/dev/null", 57600));
    EXPECT_EQ(device.openError(), ENOTTY);
    EXPECT_FALSE(device.open("/no/such/device", 57600));
    EXPECT_EQ(device.openError(), ENOENT);
    EXPECT_FALSE(device.open("", 57600));
    ASSERT_TRUE(device.open(line.path(), 57600));
    // A successful open clears the error the refused ones left.
    EXPECT_EQ(device.openError(), 0);
    device.close();
    const std::array<std::uint8_t, 1> byte = {1};
    // A closed device takes nothing and reports zero bytes.
    EXPECT_EQ(device.write(byte), 0);
}

} // namespace
