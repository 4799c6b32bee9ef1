#pragma once

#include "support/unit_simulator.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// Puts a UnitSimulator on the master side of a pseudo-terminal and runs it on
// a thread of its own, so that a test can open devicePath() as the serial
// port the unit hangs on. The line is raw (no echo, no translation).
class UnitOnPseudoTerminal {
public:
    explicit UnitOnPseudoTerminal(UnitSimulator unit = UnitSimulator());
    ~UnitOnPseudoTerminal();

    UnitOnPseudoTerminal(const UnitOnPseudoTerminal&) = delete;
    UnitOnPseudoTerminal& operator=(const UnitOnPseudoTerminal&) = delete;

    // Creates the pseudo-terminal and starts the line thread; false when the
    // system gives no pseudo-terminal.
    bool start();
    void stop();

    // The path to open as the serial port, such as /dev/pts/7.
    const std::string& devicePath() const { return devicePath_; }

    // Runs `use` on the unit while the line thread keeps off it.
    template <typename Use> auto withUnit(Use&& use)
    {
        std::lock_guard lock(mutex_);
        return use(unit_);
    }

    // The unit answers only while the port is set to this baud rate, as a
    // unit on a real line hears only noise at another rate. 0: any rate.
    void setRequiredBaud(int baud) { requiredBaud_.store(baud); }

private:
    void run();
    bool baudMatches() const;
    void writeAll(const std::vector<std::uint8_t>& bytes);

    UnitSimulator unit_;
    std::mutex mutex_;
    int master_ = -1;
    int slaveHold_ = -1; // keeps the line up while the port under test is closed
    std::string devicePath_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requiredBaud_{0};
};
