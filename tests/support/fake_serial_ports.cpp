/*
 * Simulates serial lines in memory, with port threads on one side and the test on the other. A
 * device remembers just its open path and last error; bytes, flags and counts live in the owner's
 * map under the shared mutex. They therefore outlast a close, and a reopened line still holds its
 * unread bytes. A line must be added before it is opened, because open looks the path up without
 * creating it.
 */
#include "support/fake_serial_ports.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

class FakeSerialPorts::Device : public platform::SerialDevice {
public:
    // Keeps a reference, so the FakeSerialPorts must outlive its devices.
    explicit Device(FakeSerialPorts& ports) : ports_(ports) {}

    bool open(const std::string& path, int baud) override
    {
        std::unique_lock lock(ports_.mutex_);
        const auto found = ports_.lines_.find(path);
        openError_ = 0;
        if (found == ports_.lines_.end() || !found->second.openable) {
            // An unknown path reports ENOENT; a known line set to refuse reports the errno the
            // test chose.
            openError_ = found == ports_.lines_.end() ? ENOENT : found->second.refusal;
            return false;
        }
        // Waiting gives up the mutex, so the test and other ports can carry on. If the time runs
        // out, the open goes on and succeeds.
        if (found->second.hangOnOpen) {
            // Failsafe: a test that forgets to release must not hang for ever.
            ports_.openReleased_.wait_for(lock, std::chrono::seconds(30),
                                          [&] { return ports_.hungOpensReleased_; });
        }
        // The iterator is still good after the wait: std::map keeps it valid when lines are added,
        // and no line is ever erased.
        Line& line = found->second;
        line.isOpen = true;
        line.openBauds.push_back(baud);
        path_ = path;
        return true;
    }

    int openError() const override { return openError_; }

    void close() override
    {
        std::lock_guard lock(ports_.mutex_);
        // An empty path means nothing is open, so a repeated close is not counted.
        if (path_.empty()) {
            return;
        }
        Line& line = ports_.lines_[path_];
        line.isOpen = false;
        ++line.closes;
        path_.clear();
    }

    int write(std::span<const std::uint8_t> bytes) override
    {
        std::lock_guard lock(ports_.mutex_);
        if (path_.empty()) {
            return 0;
        }
        auto& sink = ports_.lines_[path_].fromTool;
        sink.insert(sink.end(), bytes.begin(), bytes.end());
        return static_cast<int>(bytes.size());
    }

    int read(std::span<std::uint8_t> buffer) override
    {
        std::lock_guard lock(ports_.mutex_);
        if (path_.empty()) {
            return 0;
        }
        auto& source = ports_.lines_[path_].toTool;
        // Hands over what is there without waiting for more: with 3 bytes queued and room for 8 it
        // returns 3, and then 0 until more arrive.
        const std::size_t count = std::min(buffer.size(), source.size());
        std::copy_n(source.begin(), count, buffer.begin());
        source.erase(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<int>(count);
    }

private:
    FakeSerialPorts& ports_;
    std::string path_;
    int openError_ = 0;
};

void FakeSerialPorts::addLine(int number)
{
    add(number, pathOf(number));
    std::lock_guard lock(mutex_);
    lines_[pathOf(number)];
}

void FakeSerialPorts::releaseHungOpens()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter cannot miss it between its check and its sleep. It
        // stays set, so later opens do not hang.
        hungOpensReleased_ = true;
    }
    openReleased_.notify_all();
}

std::unique_ptr<platform::SerialDevice> FakeSerialPorts::makeDevice()
{
    return std::make_unique<Device>(*this);
}
