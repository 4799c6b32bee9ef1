#pragma once

#include "common/tick_clock.h"
#include "link/receive_ring.h"
#include "link/send_buffer.h"
#include "platform/serial_device.h"
#include "platform/wake_event.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// One COM port: its requests from the GUI thread and the I/O thread that
// alone opens, writes, reads and closes the device. The GUI thread hands
// work to the thread through the thread command and learns the outcome from
// the port state; the send buffer and the receive ring carry the bytes. No
// locks: every word both sides touch is atomic. The thread sleeps until a
// byte arrives, a piece is handed over or a command is given (each of which
// raises its wake event), and raises the link's activity event whenever it
// moved bytes, so that whoever waits on them looks at once.
class CCOM {
public:
    // Port state, written by the port thread.
    static constexpr std::uint8_t PORT_CLOSED = 0;
    static constexpr std::uint8_t PORT_OPENING = 16;
    static constexpr std::uint8_t PORT_OPEN = 32;
    static constexpr std::uint8_t PORT_CLOSING = 48;

    // Thread command: given by the GUI thread, cleared by the port thread.
    static constexpr std::uint8_t COMMAND_NONE = 0;
    static constexpr std::uint8_t COMMAND_OPEN = 1;
    static constexpr std::uint8_t COMMAND_CLOSE = 2;

    static constexpr std::uint8_t THREAD_NONE = 0;
    static constexpr std::uint8_t THREAD_RUNNING = 1;
    static constexpr std::uint8_t THREAD_ENDED = 2; // still to be joined

    // Request bits, GUI thread only; both together mean close, then open.
    static constexpr std::uint8_t REQUEST_OPEN = 1;
    static constexpr std::uint8_t REQUEST_CLOSE = 2;

    static constexpr int DEFAULT_BAUD = 115200;

    // The port thread: carries out the open command it was started with,
    // then moves bytes until a close command, a failed open or `stop` ends it.
    void PortThreadLoop(const std::atomic<bool>& stop);

    int number = 0;
    int baud = DEFAULT_BAUD; // of the last open request
    std::uint8_t request = 0;
    std::uint32_t requestTime = 0; // LinkTimeMs of the current command

    // Set by the GUI thread before it gives the open command; the port thread
    // reads them only while carrying that command out.
    std::string devicePath;
    int openBaud = DEFAULT_BAUD;
    std::unique_ptr<platform::SerialDevice> device;
    // Made before the first thread starts and kept for the port's life, so
    // that a late raise never meets a destroyed event.
    std::unique_ptr<platform::WakeEvent> wake;
    // The link's event for those waiting on bytes; set once before any thread.
    platform::WakeEvent* activity = nullptr;
    // The link's count of failed opens of all its ports; set once before any thread.
    std::atomic<std::uint32_t>* failedOpens = nullptr;
    // The link's clock, which stamps the bytes received; set once before any thread.
    const TickClock* clock = nullptr;

    std::thread thread;
    std::atomic<std::uint8_t> threadState{THREAD_NONE};
    std::atomic<std::uint8_t> threadCommand{COMMAND_NONE};
    std::atomic<std::uint8_t> portState{PORT_CLOSED};
    std::atomic<bool> openFailed{false}; // the last attempt to open failed
    // Why the last open failed (errno, 0 after one that worked). Requests do
    // not clear it, so the reason outlives the search's next try; the value
    // stands alone and is read without ordering.
    std::atomic<int> lastOpenError{0};

    SendBuffer send;
    ReceiveRing ring;

private:
    bool openDevice();
    void closeDevice();
    // Writes what is handed over and reads what fits; returns the bytes read.
    int transfer();
    // Sleeps until there may be work: with `watchLine` until the line has
    // input too. True when the line reported input.
    bool waitForWork(bool watchLine);
    // Clears the command only when it is still the one carried out, so that
    // a close given meanwhile is not lost.
    void finishCommand(std::uint8_t command);
};
