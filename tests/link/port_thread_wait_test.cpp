/*
 * Checks over a pseudo-terminal that the port thread sleeps while its line is silent and still
 * moves bytes in both directions. The fixture opens the master end, lists the slave path as port 4
 * and ticks the port manager until that port is open. One test counts device reads during silence;
 * the other plays the far end on the master and watches the receive ring and the send buffer.
 */
#include "link/ccomiosys.h"
#include "platform/posix_serial_device.h"
#include "support/listed_serial_ports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int PORT = 4;

// Real pseudo-terminal devices that count how often the port thread asks
// them for bytes.
class ReadCountingPorts : public ListedSerialPorts {
public:
    std::unique_ptr<platform::SerialDevice> makeDevice() override
    {
        // Every device made shares this one counter by reference, so a reopened port goes on
        // counting and the object must outlive its devices.
        return std::make_unique<Device>(reads);
    }

    std::atomic<int> reads{0};

private:
    class Device : public platform::PosixSerialDevice {
    public:
        explicit Device(std::atomic<int>& reads) : reads_(reads) {}
        int read(std::span<std::uint8_t> buffer) override
        {
            ++reads_;
            return PosixSerialDevice::read(buffer);
        }

    private:
        std::atomic<int>& reads_;
    };
};

template <typename Condition> bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class PortThreadWaitTest : public testing::Test {
protected:
    void SetUp() override
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        char path[128];
        ASSERT_EQ(::ptsname_r(master_, path, sizeof path), 0);
        ports_.add(PORT, path);
        io_ = std::make_unique<CCOMIOSYS>(ports_, clock_);
        io_->OpenPort(PORT, 57600);
        // Opening may take several ManagePorts calls; the pauses allow about one second (200 times
        // 5 ms) before the assertion below fails.
        for (int tick = 0; tick < 200 && !io_->isOpen(PORT); ++tick) {
            clock_.advance();
            io_->ManagePorts();
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(io_->isOpen(PORT));
    }

    void TearDown() override
    {
        // Goes before the master is closed, so that the line does not hang up under an open port.
        io_.reset();
        if (master_ >= 0) {
            ::close(master_);
        }
    }

    TickClock clock_;
    ReadCountingPorts ports_;
    std::unique_ptr<CCOMIOSYS> io_;
    int master_ = -1;
};

TEST_F(PortThreadWaitTest, AnOpenLineAtRestKeepsItsThreadAsleep)
{
    // Lets the reads that belong to opening finish before the first count is taken.
    std::this_thread::sleep_for(50ms);
    const int before = ports_.reads.load();
    std::this_thread::sleep_for(300ms);
    // A thread polling every 10 ms would add about 30 reads in this time; a few stray wakeups are
    // allowed.
    EXPECT_LT(ports_.reads.load() - before, 5) << "the thread asked a silent line again and again";
}

TEST_F(PortThreadWaitTest, BytesAndPiecesMoveAtOnceWhileTheThreadSleeps)
{
    CCOM& port = io_->port(PORT);
    const std::uint8_t reply[] = {0xB0, 0x01, 0x02};
    ASSERT_EQ(::write(master_, reply, sizeof reply), 3);
    EXPECT_TRUE(eventually([&] { return port.ring.size() == 3; }));

    const std::uint8_t request[] = {0x41, 0x42};
    ASSERT_TRUE(port.send.offer(request));
    std::uint8_t received[2] = {};
    // The master is non-blocking, so an empty line gives -1 and the loop tries again; both bytes
    // must come from one read.
    EXPECT_TRUE(eventually([&] { return ::read(master_, received, 2) == 2; }));
    EXPECT_EQ(received[0], 0x41);
    EXPECT_EQ(received[1], 0x42);
}

} // namespace
