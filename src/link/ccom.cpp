#include "link/ccom.h"

#include <array>

namespace {

// A line that cannot be waited on (or a full ring) is looked at this often.
constexpr int POLL_INTERVAL_MS = 1;

} // namespace

void CCOM::PortThreadLoop(const std::atomic<bool>& stop)
{
    bool lineReported = false;
    while (!stop.load(std::memory_order_acquire)) {
        const std::uint8_t command = threadCommand.load(std::memory_order_acquire);
        if (portState.load(std::memory_order_relaxed) != PORT_OPEN) {
            // The thread lives for one open; with no open to carry out it ends.
            if (command != COMMAND_OPEN || !openDevice()) {
                break;
            }
            continue;
        }
        if (command == COMMAND_CLOSE) {
            closeDevice();
            finishCommand(COMMAND_CLOSE);
            break;
        }
        const int received = transfer();
        // A line that reports input yet gives none has hung up; watching it
        // again would spin, so it is looked at in intervals instead.
        lineReported = waitForWork(!(lineReported && received == 0));
    }
    if (portState.load(std::memory_order_relaxed) == PORT_OPEN) {
        closeDevice(); // stopped while open: give the device back all the same
    }
    threadState.store(THREAD_ENDED, std::memory_order_release);
}

bool CCOM::openDevice()
{
    portState.store(PORT_OPENING, std::memory_order_release);
    if (!device || !device->open(devicePath, openBaud)) {
        lastOpenError.store(device ? device->openError() : 0, std::memory_order_relaxed);
        if (failedOpens != nullptr) {
            failedOpens->fetch_add(1, std::memory_order_release);
        }
        // The mark goes first: whoever sees the command gone must also see why.
        openFailed.store(true, std::memory_order_release);
        portState.store(PORT_CLOSED, std::memory_order_release);
        finishCommand(COMMAND_OPEN);
        return false;
    }
    // Empty before anybody may read: the consumer starts once the port is open.
    ring.clear();
    lastOpenError.store(0, std::memory_order_relaxed);
    portState.store(PORT_OPEN, std::memory_order_release);
    finishCommand(COMMAND_OPEN);
    return true;
}

void CCOM::closeDevice()
{
    // The ring is left as it is: its reader may still be taking a byte, and
    // the next open empties it before anybody reads again.
    portState.store(PORT_CLOSING, std::memory_order_release);
    device->close();
    portState.store(PORT_CLOSED, std::memory_order_release);
}

int CCOM::transfer()
{
    bool moved = false;
    const std::span<const std::uint8_t> outgoing = send.pending();
    if (!outgoing.empty()) {
        device->write(outgoing);
        send.markSent(); // sent or lost: the upper layers notice a missing reply
        moved = true;
    }
    // Never more than the ring can take: what does not fit waits in the
    // device's own queue.
    std::array<std::uint8_t, ReceiveRing::RING_CAPACITY> incoming;
    const int room = ring.freeSpace();
    int count = 0;
    if (room > 0) {
        count = device->read(std::span(incoming).first(static_cast<std::size_t>(room)));
        ring.write(std::span<const std::uint8_t>(incoming).first(static_cast<std::size_t>(count)),
                   clock != nullptr ? clock->linkTimeMs() : 0);
    }
    if ((moved || count > 0) && activity != nullptr) {
        activity->raise();
    }
    return count;
}

bool CCOM::waitForWork(bool watchLine)
{
    // With the ring full the line is not watched: it would stay readable.
    const int line = watchLine && ring.freeSpace() > 0 ? device->descriptor() : -1;
    return wake->wait(line >= 0 ? platform::WakeEvent::NO_LIMIT : POLL_INTERVAL_MS, line);
}

void CCOM::finishCommand(std::uint8_t command)
{
    std::uint8_t expected = command;
    threadCommand.compare_exchange_strong(expected, COMMAND_NONE, std::memory_order_acq_rel);
}
