/*
 * Turns wishes to open or close serial ports into the start, command and join of one I/O thread
 * per port. OpenPort and ClosePort leave a request in the port's record and flag it in managed_;
 * ManagePorts, run on each timer tick, moves flagged ports on through manage() and reads the
 * thread's progress from the record's atomics. Requests, managed_ and the scan results are plain
 * data of the calling thread, while states, commands and the stop flag cross threads. A result
 * therefore shows some ticks after the call, through isOpen, staysOpen, isClosed or openError.
 */
#include "link/ccomiosys.h"

#include <system_error>

CCOMIOSYS::CCOMIOSYS(platform::SerialPorts& serialPorts, const TickClock& clock)
    : clock_(clock), serialPorts_(serialPorts),
      ports_(std::make_unique<std::array<CCOM, PORT_COUNT>>())
{
    // The records point at members declared before ports_, which are destroyed after it, so the
    // pointers hold as long as the records do.
    for (int number = 0; number < PORT_COUNT; ++number) {
        port(number).number = number;
        port(number).activity = &linkActivity_;
        port(number).failedOpens = &failedOpens_;
        port(number).clock = &clock_;
    }
}

CCOMIOSYS::~CCOMIOSYS()
{
    // Each thread closes its device as it stops. Joined, not waited for: no
    // thread may outlive the ports it works on.
    stop_.store(true, std::memory_order_release);
    for (CCOM& port : *ports_) {
        // A joinable thread has its wake event, because startPortThread makes the event before the
        // thread.
        if (port.thread.joinable()) {
            port.wake->raise();
            port.thread.join();
        }
    }
}

void CCOMIOSYS::OpenPort(int number, int baud)
{
    if (!isPortNumber(number)) {
        return;
    }
    CCOM& port = this->port(number);
    port.openFailed.store(false, std::memory_order_relaxed);
    port.baud = baud;
    const bool closed = port.portState.load(std::memory_order_acquire) == CCOM::PORT_CLOSED;
    // Two OpenPort calls within one tick on a closed, idle port leave both bits: the next tick
    // drops the close bit, and the tick after starts the thread with the second call's rate.
    port.request = (!closed || port.request != 0) ? (CCOM::REQUEST_CLOSE | CCOM::REQUEST_OPEN)
                                                  : CCOM::REQUEST_OPEN;
    managed_.set(static_cast<std::size_t>(number));
}

void CCOMIOSYS::ClosePort(int number)
{
    if (!isPortNumber(number)) {
        return;
    }
    CCOM& port = this->port(number);
    if (port.portState.load(std::memory_order_acquire) != CCOM::PORT_CLOSED || port.request != 0) {
        port.openFailed.store(false, std::memory_order_relaxed);
        // Replaces the whole request, so an open still waiting is cancelled.
        port.request = CCOM::REQUEST_CLOSE;
        managed_.set(static_cast<std::size_t>(number));
    }
}

void CCOMIOSYS::CloseAllPorts()
{
    for (int number = 0; number < PORT_COUNT; ++number) {
        ClosePort(number);
    }
}

void CCOMIOSYS::ManagePorts()
{
    const std::uint32_t now = clock_.linkTimeMs();
    // Unsigned subtraction keeps the interval right when the clock wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    if (now - lastScanTime_ > SCAN_INTERVAL_MS) {
        lastScanTime_ = now;
        if (ScanPorts()) {
            portListChanged_ = true;
        }
        scannedOnce_ = true;
    }
    for (std::size_t number = 0; number < managed_.size(); ++number) {
        if (!managed_[number]) {
            continue;
        }
        CCOM& port = (*ports_)[number];
        manage(port, now);
        // Only a request starts a thread: without either the port has nothing to do.
        if (port.request == 0 &&
            port.threadState.load(std::memory_order_acquire) == CCOM::THREAD_NONE) {
            managed_.reset(number);
        }
    }
}

void CCOMIOSYS::manage(CCOM& port, std::uint32_t now)
{
    if (port.threadState.load(std::memory_order_acquire) == CCOM::THREAD_ENDED) {
        // The device is freed after the join, since the thread works on it until it ends.
        port.thread.join();
        port.device.reset();
        port.threadState.store(CCOM::THREAD_NONE, std::memory_order_relaxed);
    }
    if (port.request == 0) {
        return;
    }
    const std::uint8_t state = port.portState.load(std::memory_order_acquire);
    const std::uint8_t command = port.threadCommand.load(std::memory_order_acquire);
    // The close bit is worked off before the open bit, which makes a reopen a close followed by an
    // open.
    if (port.request & CCOM::REQUEST_CLOSE) {
        // An open still in flight counts as open: it must be called back.
        if (state == CCOM::PORT_CLOSED && command != CCOM::COMMAND_OPEN) {
            port.request &= ~CCOM::REQUEST_CLOSE; // an open bit waits for the next tick
        } else if (state != CCOM::PORT_CLOSING) {
            port.requestTime = now;
            giveCommand(port, CCOM::COMMAND_CLOSE);
        }
        return;
    }
    if (port.openFailed.load(std::memory_order_acquire) || state == CCOM::PORT_OPEN) {
        port.request = 0;
    } else if (state == CCOM::PORT_OPENING || command == CCOM::COMMAND_OPEN) {
        // The time runs from startPortThread. At 5001 ms the open turns into a plain close request
        // and is not tried again by itself.
        if (now - port.requestTime > OPEN_LIMIT_MS) {
            giveCommand(port, CCOM::COMMAND_CLOSE);
            port.request = CCOM::REQUEST_CLOSE;
        }
    } else if (port.threadState.load(std::memory_order_acquire) == CCOM::THREAD_NONE) {
        startPortThread(port, now);
    }
    // Otherwise the last thread is still ending; the open follows once it is joined.
}

void CCOMIOSYS::startPortThread(CCOM& port, std::uint32_t now)
{
    port.devicePath = serialPorts_.devicePath(port.number);
    port.openBaud = port.baud;
    port.device = serialPorts_.makeDevice();
    // Made once and kept for later threads, since the send queue holds a pointer to it.
    if (!port.wake) {
        port.wake = std::make_unique<platform::WakeEvent>();
        port.send.setConsumerWake(port.wake.get());
    }
    port.requestTime = now;
    port.openFailed.store(false, std::memory_order_relaxed);
    // Relaxed order is enough for these stores: constructing the std::thread makes them visible to
    // the new thread.
    port.threadCommand.store(CCOM::COMMAND_OPEN, std::memory_order_relaxed);
    port.threadState.store(CCOM::THREAD_RUNNING, std::memory_order_relaxed);
    try {
        port.thread = std::thread(&CCOM::PortThreadLoop, &port, std::cref(stop_));
    } catch (const std::system_error&) {
        // Without a thread the record goes back to idle and the request is dropped, so the start
        // is not repeated on each tick.
        port.threadState.store(CCOM::THREAD_NONE, std::memory_order_relaxed);
        port.threadCommand.store(CCOM::COMMAND_NONE, std::memory_order_relaxed);
        port.device.reset();
        port.request = 0;
    }
}

void CCOMIOSYS::giveCommand(CCOM& port, std::uint8_t command)
{
    // Stored before the wake is raised, so that the woken thread finds the command.
    port.threadCommand.store(command, std::memory_order_release);
    if (port.wake) {
        port.wake->raise();
    }
}

bool CCOMIOSYS::ScanPorts()
{
    std::bitset<PORT_COUNT> present;
    for (int number : serialPorts_.presentPorts()) {
        // COM0 stands for "no port" and never counts.
        if (number > 0 && number < PORT_COUNT) {
            present.set(static_cast<std::size_t>(number));
        }
    }
    // Whole sets are compared: {3, 4} becoming {3, 5} counts as a change although the number of
    // ports is the same. A direct caller gets the result alone; ManagePorts is what sets
    // portListChanged_ from it.
    const bool changed = present != present_;
    present_ = present;
    return changed;
}

bool CCOMIOSYS::isOpen(int number) const
{
    return isPortNumber(number) &&
           port(number).portState.load(std::memory_order_acquire) == CCOM::PORT_OPEN;
}

bool CCOMIOSYS::staysOpen(int number) const
{
    // The request covers a close that ManagePorts has yet to pass on, the command one already
    // given to a thread whose state still reads open.
    return isOpen(number) && (port(number).request & CCOM::REQUEST_CLOSE) == 0 &&
           port(number).threadCommand.load(std::memory_order_acquire) != CCOM::COMMAND_CLOSE;
}

bool CCOMIOSYS::isClosed(int number) const
{
    return !isPortNumber(number) ||
           port(number).portState.load(std::memory_order_acquire) == CCOM::PORT_CLOSED;
}

int CCOMIOSYS::openError(int number) const
{
    return isPortNumber(number) ? port(number).lastOpenError.load(std::memory_order_relaxed) : 0;
}
