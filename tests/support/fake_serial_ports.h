#pragma once

#include "support/listed_serial_ports.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

// In-memory serial lines for tests of the port threads: the test plays the
// far end of each line and sees every open, close and byte. Devices are
// used on port threads, so everything goes through one lock.
class FakeSerialPorts : public ListedSerialPorts {
public:
    struct Line {
        bool openable = true;
        int refusal = 0;         // errno a refused open reports
        bool hangOnOpen = false; // open() waits until releaseHungOpens()
        bool isOpen = false;
        std::vector<int> openBauds; // one entry per successful open
        int closes = 0;
        std::deque<std::uint8_t> toTool; // what the port will read
        std::vector<std::uint8_t> fromTool;
    };

    ~FakeSerialPorts() override { releaseHungOpens(); }

    // Adds COMn with a line of its own.
    void addLine(int number);

    // Runs `use` on the line of COMn under the lock.
    template <typename Use> auto withLine(int number, Use&& use)
    {
        std::lock_guard lock(mutex_);
        return use(lines_[pathOf(number)]);
    }

    void releaseHungOpens();

    std::unique_ptr<platform::SerialDevice> makeDevice() override;

private:
    class Device;
    static std::string pathOf(int number) { return "fake:COM" + std::to_string(number); }

    std::mutex mutex_;
    std::condition_variable openReleased_;
    bool hungOpensReleased_ = false;
    std::map<std::string, Line> lines_;
};
