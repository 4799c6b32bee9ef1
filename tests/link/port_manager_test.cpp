/*
 * Drives the port manager through its timer entry point and checks how it opens, closes, scans and
 * shuts down serial ports while a thread per port does the blocking work. Most tests use fake
 * lines and a clock moved by hand, so time limits are reached without real waiting; the last two
 * use a pseudo-terminal to see when the thread sleeps and wakes. A request is posted first,
 * ManagePorts turns it into a thread command on a later tick, and the test then waits for the
 * thread before it looks at the result.
 */
#include "link/ccomiosys.h"
#include "platform/posix_serial_device.h"
#include "support/fake_serial_ports.h"
#include "support/link_driver.h"
#include "support/listed_serial_ports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int PORT = 3;
constexpr int PTY_PORT = 4;

// Waits (failsafe only) until `condition` holds.
template <typename Condition> bool eventually(Condition condition)
{
    // The condition is tested before the deadline, so one that already holds returns at once. Real
    // time is used because the port threads run in real time, whatever the test clock says.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class PortManagerTest : public testing::Test {
protected:
    PortManagerTest() { lines.addLine(PORT); }

    // One timer tick, then the port threads carry out what it asked.
    void tick()
    {
        // The clock must move before ManagePorts, which judges its time limits by it. Waiting for
        // the threads afterwards makes the outcome of a tick repeatable, but rules tick() out
        // while an open hangs.
        clock.advance();
        io.ManagePorts();
        ASSERT_TRUE(WaitForPortThreads(io));
    }

    void tickUntil(const std::function<bool()>& done)
    {
        // The limit of 20 ticks turns a state that never comes into a failure instead of an
        // endless loop. A failed ASSERT leaves only this helper, not the test that called it.
        for (int i = 0; i < 20 && !done(); ++i) {
            tick();
        }
        ASSERT_TRUE(done());
    }

    int queuedForTool()
    {
        return lines.withLine(PORT,
                              [](auto& line) { return static_cast<int>(line.toTool.size()); });
    }

    TickClock clock;
    FakeSerialPorts lines; // outlives the port threads
    CCOMIOSYS io{lines, clock};
};

TEST_F(PortManagerTest, AFullRingTakesNothingMoreUntilTheConsumerFreesSlots)
{
    // More bytes wait than the ring can hold: 329 are taken and 71 must stay queued on the line,
    // not be read and lost.
    lines.withLine(PORT, [](auto& line) { line.toTool.assign(400, 0x5A); });
    io.OpenPort(PORT, 57600);
    tickUntil([&] { return io.isOpen(PORT); });

    ReceiveRing& ring = io.port(PORT).ring;
    ASSERT_TRUE(eventually([&] { return ring.size() == ReceiveRing::RING_CAPACITY; }));
    std::this_thread::sleep_for(20ms); // the thread keeps polling meanwhile
    EXPECT_EQ(ring.size(), 329);
    EXPECT_EQ(queuedForTool(), 400 - 329);

    std::uint8_t byte = 0;
    std::uint32_t arrivalMs = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(ring.pop(byte, arrivalMs));
    }
    // Ten freed slots let the thread fetch ten more bytes, so 400 - 339 = 61 stay behind and the
    // ring is full again.
    EXPECT_TRUE(eventually([&] { return queuedForTool() == 400 - 339; }));
    EXPECT_TRUE(eventually([&] { return ring.size() == 329; }));
}

TEST_F(PortManagerTest, ReopeningAnOpenPortAtAnotherRateClosesItFirst)
{
    io.OpenPort(PORT, 57600);
    tickUntil([&] { return io.isOpen(PORT); });
    io.OpenPort(PORT, 115200);
    EXPECT_EQ(io.port(PORT).request, CCOM::REQUEST_CLOSE | CCOM::REQUEST_OPEN);
    // isOpen alone would be true at once from the first open, so the request must also have
    // dropped to 0 before the reopening counts as done.
    tickUntil([&] { return io.isOpen(PORT) && io.port(PORT).request == 0; });

    lines.withLine(PORT, [](auto& line) {
        EXPECT_EQ(line.openBauds, (std::vector<int>{57600, 115200}));
        EXPECT_EQ(line.closes, 1);
    });
}

TEST_F(PortManagerTest, AnOpenThatHangsIsCalledBackAfterFiveSeconds)
{
    lines.withLine(PORT, [](auto& line) { line.hangOnOpen = true; });
    io.OpenPort(PORT, 57600);
    // The clock and ManagePorts are called directly, since tick() would wait for a thread that is
    // stuck in its open.
    clock.advance();
    io.ManagePorts(); // starts the thread, whose open now hangs
    CCOM& port = io.port(PORT);
    ASSERT_TRUE(eventually([&] { return port.portState.load() == CCOM::PORT_OPENING; }));

    // These ticks bring the time since the open command to exactly OPEN_LIMIT_MS, which must still
    // be tolerated. The one tick after the loop exceeds the limit and changes the command to
    // close.
    for (std::uint32_t i = 0; i < CCOMIOSYS::OPEN_LIMIT_MS / TickClock::MS_PER_TICK; ++i) {
        clock.advance();
        io.ManagePorts();
    }
    EXPECT_EQ(port.threadCommand.load(), CCOM::COMMAND_OPEN)
        << "5000 ms are not yet more than 5000";
    clock.advance();
    io.ManagePorts();
    EXPECT_EQ(port.threadCommand.load(), CCOM::COMMAND_CLOSE);
    EXPECT_EQ(port.request, CCOM::REQUEST_CLOSE);

    // When the open finally returns, the port is closed again and stays so.
    lines.releaseHungOpens();
    tickUntil([&] { return port.request == 0 && port.threadState.load() == CCOM::THREAD_NONE; });
    EXPECT_FALSE(io.isOpen(PORT));
    lines.withLine(PORT, [](auto& line) {
        EXPECT_EQ(line.openBauds.size(), 1u);
        EXPECT_EQ(line.closes, 1);
    });
}

TEST_F(PortManagerTest, AClosePostedWhileTheOpenIsUnderWayIsCarriedOut)
{
    // The hang keeps the open from completing before the close is posted, so the close always
    // meets an open that is unfinished.
    lines.withLine(PORT, [](auto& line) { line.hangOnOpen = true; });
    io.OpenPort(PORT, 57600);
    clock.advance();
    io.ManagePorts(); // starts the thread; its open has not begun or hangs
    // At once, so that the thread is most likely not yet opening: the port
    // still reads closed, but the open in flight must be called back.
    io.ClosePort(PORT);
    clock.advance();
    io.ManagePorts();
    CCOM& port = io.port(PORT);
    EXPECT_EQ(port.threadCommand.load(), CCOM::COMMAND_CLOSE);

    lines.releaseHungOpens();
    tickUntil([&] { return port.request == 0 && port.threadState.load() == CCOM::THREAD_NONE; });
    EXPECT_TRUE(io.isClosed(PORT));
    lines.withLine(PORT, [](auto& line) {
        EXPECT_FALSE(line.isOpen);
        // The close may reach the thread before or after it began to open, giving no opens and no
        // closes or one of each. Comparing the two counts accepts both.
        EXPECT_EQ(line.closes, static_cast<int>(line.openBauds.size()));
    });
}

TEST_F(PortManagerTest, AFailedOpenIsMarkedWithItsReasonAndDropsTheRequest)
{
    lines.withLine(PORT, [](auto& line) {
        line.openable = false;
        line.refusal = EACCES;
    });
    io.OpenPort(PORT, 57600);
    tickUntil([&] { return io.port(PORT).request == 0; });
    EXPECT_TRUE(io.port(PORT).openFailed.load());
    EXPECT_FALSE(io.isOpen(PORT));
    // The request is dropped before the thread is known to have ended, so its end is awaited
    // separately before the port is tried again.
    tickUntil([&] { return io.port(PORT).threadState.load() == CCOM::THREAD_NONE; });

    // A new request clears the mark and tries again; the reason stays until
    // an open works.
    lines.withLine(PORT, [](auto& line) { line.openable = true; });
    io.OpenPort(PORT, 57600);
    EXPECT_FALSE(io.port(PORT).openFailed.load());
    EXPECT_EQ(io.openError(PORT), EACCES);
    tickUntil([&] { return io.isOpen(PORT); });
    EXPECT_EQ(io.openError(PORT), 0);
}

TEST_F(PortManagerTest, ScansEverySecondAndFlagsAChangedSet)
{
    lines.addLine(12);
    lines.add(0, "fake:COM0"); // COM0 stands for no port
    // No port is opened here, so there are no threads to wait for. Twenty ticks do not yet exceed
    // the scan interval; the next one does.
    for (int i = 0; i < 20; ++i) {
        clock.advance();
        io.ManagePorts();
    }
    EXPECT_FALSE(io.scannedOnce()) << "the first scan waits for more than a second";
    clock.advance();
    io.ManagePorts();
    EXPECT_TRUE(io.scannedOnce());
    EXPECT_TRUE(io.portListChanged());
    EXPECT_TRUE(io.isPresent(PORT));
    EXPECT_TRUE(io.isPresent(12));
    EXPECT_FALSE(io.isPresent(0));

    io.clearPortListChanged();
    // ScanPorts returns whether the set differs from the last scan: false with the same lines,
    // true once port 12 is gone.
    EXPECT_FALSE(io.ScanPorts());
    lines.remove(12);
    EXPECT_TRUE(io.ScanPorts());
    EXPECT_FALSE(io.isPresent(12));
}

TEST(PortManagerLifetimeTest, DestroyingTheManagerClosesOpenPortsAndEndsTheirThreads)
{
    TickClock clock;
    FakeSerialPorts lines;
    lines.addLine(PORT);
    {
        // The inner scope destroys the manager before the line is examined. The checks after it do
        // not wait, so the destructor itself must have finished the close.
        CCOMIOSYS io(lines, clock);
        io.OpenPort(PORT, 115200);
        clock.advance();
        io.ManagePorts();
        ASSERT_TRUE(eventually([&] { return io.isOpen(PORT); }));
    }
    lines.withLine(PORT, [](auto& line) {
        EXPECT_FALSE(line.isOpen);
        EXPECT_EQ(line.closes, 1);
    });
}

// Real pseudo-terminal devices that count how often the port thread asks
// them for bytes.
class ReadCountingPorts : public ListedSerialPorts {
public:
    std::unique_ptr<platform::SerialDevice> makeDevice() override
    {
        return std::make_unique<Device>(reads);
    }

    // Atomic because the port thread counts while the test thread reads. The devices hold a
    // reference to it, so this object must outlive them.
    std::atomic<int> reads{0};

private:
    class Device : public platform::PosixSerialDevice {
    public:
        explicit Device(std::atomic<int>& reads) : reads_(reads) {}
        int read(std::span<std::uint8_t> buffer) override
        {
            // Counted before the read, so calls that bring no bytes count too; those are the ones
            // a busy polling thread would make.
            ++reads_;
            return PosixSerialDevice::read(buffer);
        }

    private:
        std::atomic<int>& reads_;
    };
};

class PortThreadWaitTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test plays the tool on the master side. O_NONBLOCK lets a read without data return
        // at once, so eventually() can retry it; grantpt and unlockpt must come before the other
        // side can be opened.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        char path[128];
        ASSERT_EQ(::ptsname_r(master_, path, sizeof path), 0);
        ports_.add(PTY_PORT, path);
        io_ = std::make_unique<CCOMIOSYS>(ports_, clock_);
        io_->OpenPort(PTY_PORT, 57600);
        // The clock moves only once the port thread has carried out what the
        // last tick asked, so that a slow thread never runs into the open's
        // time limit.
        for (int tick = 0; tick < 10 && !io_->isOpen(PTY_PORT); ++tick) {
            clock_.advance();
            io_->ManagePorts();
            ASSERT_TRUE(WaitForPortThreads(*io_));
        }
        ASSERT_TRUE(io_->isOpen(PTY_PORT));
    }

    void TearDown() override
    {
        // The manager goes first, so that its thread has ended before the master is closed. gtest
        // calls TearDown even after a failed SetUp, when io_ may be empty and master_ still -1.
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
    std::this_thread::sleep_for(50ms);
    // The first pause lets reads left over from opening settle. A thread polling every millisecond
    // would add about 300 in the measured time, far above the limit of 5.
    const int before = ports_.reads.load();
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(ports_.reads.load() - before, 5) << "the thread asked a silent line again and again";
}

TEST_F(PortThreadWaitTest, BytesAndPiecesMoveAtOnceWhileTheThreadSleeps)
{
    // ManagePorts is not called in this test, so both directions must work without a timer tick:
    // arriving bytes wake the thread, and so does a piece offered for sending.
    CCOM& port = io_->port(PTY_PORT);
    const std::uint8_t reply[] = {0xB0, 0x01, 0x02};
    ASSERT_EQ(::write(master_, reply, sizeof reply), 3);
    EXPECT_TRUE(eventually([&] { return port.ring.size() == 3; }));

    const std::uint8_t request[] = {0x41, 0x42};
    ASSERT_TRUE(port.send.offer(request));
    std::uint8_t received[2] = {};
    EXPECT_TRUE(eventually([&] { return ::read(master_, received, 2) == 2; }));
    EXPECT_EQ(received[0], 0x41);
    EXPECT_EQ(received[1], 0x42);
}

} // namespace
