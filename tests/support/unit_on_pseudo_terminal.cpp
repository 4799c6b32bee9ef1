/*
 * Runs a UnitSimulator behind the master side of a pseudo-terminal. The line thread in run() reads
 * request bytes, waits out their wire time, passes them to the unit under the mutex, lets
 * stageLateReply() keep back or add a late reply, and sends the result through sendOrHold() and
 * writeAll(). Other threads steer it through atomics and withUnit(), and judge progress by busy()
 * and the byte counters. A global list of the existing units serves AnyLineBusy().
 */
#include "support/unit_on_pseudo_terminal.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace {

constexpr int POLL_MS = 10;
// Silence that ends a partial request, as the unit's own receive time-out does.
constexpr auto LINE_GAP = std::chrono::milliseconds(200);

// Bytes queued for reading on `fd`; 0 when it cannot tell.
int unreadBytes(int fd)
{
    int count = 0;
    if (fd < 0 || ioctl(fd, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

int baudOf(speed_t speed)
{
    switch (speed) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        // Equals no positive required rate, so a port set to a speed not listed here goes unheard
        // unless any rate is allowed.
        return -1;
    }
}

// Every unit that exists, for AnyLineBusy.
std::mutex unitsMutex;
std::vector<const UnitOnPseudoTerminal*> units;

} // namespace

UnitOnPseudoTerminal::UnitOnPseudoTerminal(UnitSimulator unit) : unit_(std::move(unit))
{
    const std::lock_guard lock(unitsMutex);
    units.push_back(this);
}

UnitOnPseudoTerminal::~UnitOnPseudoTerminal()
{
    stop();
    // Waits for an AnyLineBusy() scan in progress, which may still be using this object, before
    // the members are destroyed.
    const std::lock_guard lock(unitsMutex);
    std::erase(units, this);
}

bool UnitOnPseudoTerminal::AnyLineBusy(const CCOMIOSYS& ports)
{
    const std::lock_guard lock(unitsMutex);
    for (const UnitOnPseudoTerminal* unit : units) {
        if (unit->busy()) {
            return true;
        }
        for (int number = 1; number < CCOMIOSYS::PORT_COUNT; ++number) {
            const CCOM& port = ports.port(number);
            if (ports.isOpen(number) && port.devicePath == unit->devicePath() &&
                port.ring.freeSpace() > 0 && unit->bytesWaitingForPort() > 0) {
                return true;
            }
        }
    }
    return false;
}

bool UnitOnPseudoTerminal::start()
{
    if (master_ >= 0) {
        return true;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return false;
    }
    char path[128];
    termios settings{};
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, path, sizeof path) != 0 || tcgetattr(master, &settings) != 0) {
        close(master);
        return false;
    }
    // On Linux the master's settings are the slave's: raw from the start.
    cfmakeraw(&settings);
    cfsetspeed(&settings, B57600);
    tcsetattr(master, TCSANOW, &settings);
    // With a blocking master, a full queue would hang writeAll() in write(), where it could not
    // see stopping_, and stop() would wait in join().
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    // Without an open slave descriptor the master reports a hang-up whenever the port under test
    // is closed. bytesWaitingForPort() also asks this descriptor.
    slaveHold_ = open(path, O_RDWR | O_NOCTTY);
    if (slaveHold_ < 0) {
        close(master);
        return false;
    }
    // Set before the thread starts, because run() uses master_ at once. The failure paths above
    // leave it at -1, so start() can be tried again.
    master_ = master;
    devicePath_ = path;
    stopping_.store(false);
    thread_ = std::thread(&UnitOnPseudoTerminal::run, this);
    return true;
}

void UnitOnPseudoTerminal::stop()
{
    stopping_.store(true);
    // The join comes before the closes, or the thread could still use a descriptor that is closed
    // or already reused. A second stop() finds nothing to join or close.
    if (thread_.joinable()) {
        thread_.join();
    }
    if (slaveHold_ >= 0) {
        close(slaveHold_);
        slaveHold_ = -1;
    }
    if (master_ >= 0) {
        close(master_);
        master_ = -1;
    }
}

void UnitOnPseudoTerminal::run()
{
    using Clock = std::chrono::steady_clock;
    auto lastByte = Clock::now();
    bool partial = false;
    auto arrived = Clock::now();
    std::uint8_t buffer[4096];

    while (!stopping_.load()) {
        sendDueLateReply();
        pollfd line{master_, POLLIN, 0};
        const int ready = poll(&line, 1, POLL_MS);
        if (ready > 0 && (line.revents & POLLIN) == 0) {
            // A hang-up makes poll() return at once, so without this sleep the loop would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS)); // hung up
        }
        if (ready <= 0 || (line.revents & POLLIN) == 0) {
            // An empty reply adds nothing but flushes what was held, so replies go out soon after
            // holdReplies(false) even when no request comes.
            sendOrHold({});
            if (partial && Clock::now() - lastByte > LINE_GAP) {
                withUnit([](UnitSimulator& unit) { unit.lineIdle(); });
                partial = false;
            }
            continue;
        }
        // Raised before read() empties the queue; otherwise there would be a moment when the bytes
        // are neither queued nor marked as being worked on.
        working_.store(true);
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count <= 0) {
            working_.store(false);
            continue;
        }
        bytesHeard_ += count;
        lastByte = Clock::now();
        partial = true;
        // The last of these bytes would only now have come down the wire.
        arrived = std::max(arrived, lastByte) + wireTime(static_cast<std::size_t>(count));
        // A chunk that comes while the previous one is still due queues up behind it; with no pace
        // set the wire time is zero and this does not wait.
        std::this_thread::sleep_until(arrived);
        const std::span<const std::uint8_t> bytes(buffer, static_cast<std::size_t>(count));
        const bool heard = baudMatches();
        const auto reply = withUnit([&](UnitSimulator& unit) {
            const int repliesBefore = unit.counters().replies;
            std::vector<std::uint8_t> out;
            if (heard) {
                out = unit.receive(bytes);
            } else {
                // Bytes at the wrong rate never reach the unit, which is told of an idle line
                // instead.
                unit.lineIdle();
            }
            return stageLateReply(std::move(out), repliesBefore, unit.counters().replies);
        });
        sendOrHold(reply);
        working_.store(false);
    }
}

void UnitOnPseudoTerminal::sendOrHold(const std::vector<std::uint8_t>& reply)
{
    // New bytes go behind the held ones, which keeps the replies in order whether or not the line
    // is held.
    held_.insert(held_.end(), reply.begin(), reply.end());
    if (!holding_.load() && !held_.empty()) {
        writeAll(held_);
        held_.clear();
    }
    // A copy of the size for busy(), which other threads call and which must not touch the vector
    // itself.
    heldBytes_.store(held_.size());
}

void UnitOnPseudoTerminal::sendReplyLate(int ahead, std::chrono::milliseconds delay)
{
    withUnit([&](UnitSimulator& unit) {
        // Turned into an absolute reply number: after 5 replies, `ahead` 1 stores 6, and
        // stageLateReply() picks the chunk that takes the count from 5 to 6.
        lateNumber_ = unit.counters().replies + ahead;
        lateDelay_ = delay;
    });
}

std::vector<std::uint8_t> UnitOnPseudoTerminal::stageLateReply(std::vector<std::uint8_t> reply,
                                                               int repliesBefore, int repliesAfter)
{
    const auto now = std::chrono::steady_clock::now();
    if (lateNumber_ > repliesBefore && lateNumber_ <= repliesAfter) {
        lateNumber_ = 0;
        // Everything the unit sent for this chunk is kept back, even if the chunk held more than
        // one request.
        late_ = std::move(reply);
        lateDue_ = now + lateDelay_;
        lateAnsweredAnother_ = false;
        lateHeld_.store(!late_.empty());
        return {};
    }
    if (late_.empty() || repliesAfter == repliesBefore) {
        return reply;
    }
    // Remembered even when the delay has not passed yet: the present reply then goes out first and
    // sendDueLateReply() sends the late one from the loop.
    lateAnsweredAnother_ = true;
    if (now < lateDue_) {
        return reply;
    }
    reply.insert(reply.begin(), late_.begin(), late_.end());
    late_.clear();
    lateHeld_.store(false);
    return reply;
}

void UnitOnPseudoTerminal::sendDueLateReply()
{
    if (late_.empty() || !lateAnsweredAnother_ || std::chrono::steady_clock::now() < lateDue_) {
        return;
    }
    working_.store(true); // before it stops being held, so that the line stays busy
    const std::vector<std::uint8_t> late = std::move(late_);
    late_.clear();
    lateHeld_.store(false);
    sendOrHold(late);
    working_.store(false);
}

bool UnitOnPseudoTerminal::busy() const
{
    return working_.load() || unreadBytes(master_) > 0 ||
           (!holding_.load() && heldBytes_.load() > 0);
}

int UnitOnPseudoTerminal::bytesWaitingForPort() const
{
    // Asking the held descriptor works because it shares its input queue with the port's own;
    // nothing is consumed.
    return unreadBytes(slaveHold_);
}

bool UnitOnPseudoTerminal::baudMatches() const
{
    const int required = requiredBaud_.load();
    termios settings{};
    if (required == 0 || tcgetattr(master_, &settings) != 0) {
        // Settings that cannot be read count as a match, so the bytes are heard.
        return true;
    }
    return baudOf(cfgetospeed(&settings)) == required;
}

std::chrono::nanoseconds UnitOnPseudoTerminal::wireTime(std::size_t count) const
{
    constexpr std::int64_t BITS_PER_BYTE = 10; // start bit, 8 data bits, stop bit
    const int baud = paceBaud_.load();
    if (baud <= 0) {
        return {};
    }
    // Sixteen bytes at 57600 baud are 160 bits, about 2.8 ms. The 64-bit count comes first so that
    // the product is not computed in int.
    return std::chrono::nanoseconds(static_cast<std::int64_t>(count) * BITS_PER_BYTE *
                                    1'000'000'000 / baud);
}

void UnitOnPseudoTerminal::writeAll(const std::vector<std::uint8_t>& bytes)
{
    // Paced replies go out a few bytes at a time, each when the wire has carried it.
    constexpr std::size_t PACED_PIECE = 16;
    auto carried = std::chrono::steady_clock::now();
    std::size_t paced = 0; // bytes whose wire time has passed
    std::size_t sent = 0;
    while (sent < bytes.size() && !stopping_.load()) {
        std::size_t piece = bytes.size() - sent;
        if (paceBaud_.load() > 0) {
            piece = std::min(piece, PACED_PIECE);
            // Charges only bytes not yet paid for: if 10 of the first 16 were written, the next
            // piece ends at 26 and waits for 10 more bytes, not 16.
            if (sent + piece > paced) {
                carried += wireTime(sent + piece - paced);
                paced = sent + piece;
                std::this_thread::sleep_until(carried);
            }
        }
        const ssize_t count = write(master_, bytes.data() + sent, piece);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            bytesSent_ += count;
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            return; // the line is gone
        } else {
            pollfd line{master_, POLLOUT, 0};
            // The queue is full or the call was interrupted: waits briefly for room, then the loop
            // checks stopping_ again.
            poll(&line, 1, POLL_MS);
        }
    }
}
