#pragma once

#include "link/ccomiosys.h"
#include "support/unit_simulator.h"

#include <atomic>
#include <chrono>
#include <cstdint>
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

    // Paces the line at this baud rate (10 bits a byte) both ways: the unit
    // takes a request only once its last byte would have arrived, and its
    // reply comes no faster than the wire carries it. 0: at once.
    void setLinePace(int baud) { paceBaud_.store(baud); }

    // While held, the unit's replies wait in the line instead of going out,
    // as a reply still on the wire does; letting go sends them in order.
    void holdReplies(bool hold) { holding_.store(hold); }

    // Stages a reply too late for its frame, as from a slow unit or adapter:
    // the reply `ahead` from now (1 = the next) is held back until the unit
    // has answered another request (the tool's next try of the frame) and
    // `delay` has passed since it was due. Held, it keeps nobody waiting, so
    // the tool's time-out runs. Once both have come, it goes out ahead of the
    // answer to the request that brought the second, or at once.
    void sendReplyLate(int ahead, std::chrono::milliseconds delay = {});
    // True while a late reply is held back.
    bool lateReplyHeld() const { return lateHeld_.load(); }

    // Bytes that came from the tool and went back to it.
    std::int64_t bytesHeard() const { return bytesHeard_.load(); }
    std::int64_t bytesSent() const { return bytesSent_.load(); }

    // True while bytes from the tool wait for the unit or the unit is still
    // working on them (its reply not yet all written, held replies that were
    // let go included).
    bool busy() const;
    // Bytes of the unit's replies that the port side has not read yet.
    int bytesWaitingForPort() const;

    // True while a unit on a pseudo-terminal (any that exists) is busy, or
    // has bytes of its replies waiting for its port on `ports` while that is
    // open and its ring has room for them: bytes are still on their way.
    static bool AnyLineBusy(const CCOMIOSYS& ports);

private:
    void run();
    bool baudMatches() const;
    void writeAll(const std::vector<std::uint8_t>& bytes);
    // Holds the reply back, or sends it after whatever was held before it.
    void sendOrHold(const std::vector<std::uint8_t>& reply);
    // With the unit's lock held, on what the unit sent for the bytes it just
    // heard (its replies repliesBefore + 1 .. repliesAfter): keeps the staged
    // late reply back, or puts the one kept in front once it is due.
    std::vector<std::uint8_t> stageLateReply(std::vector<std::uint8_t> reply, int repliesBefore,
                                             int repliesAfter);
    // Sends the late reply once its time has come.
    void sendDueLateReply();
    // The wire time of `count` bytes at the paced rate.
    std::chrono::nanoseconds wireTime(std::size_t count) const;

    UnitSimulator unit_;
    std::mutex mutex_;
    int master_ = -1;
    int slaveHold_ = -1; // keeps the line up while the port under test is closed
    std::string devicePath_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> working_{false};
    std::atomic<int> requiredBaud_{0};
    std::atomic<int> paceBaud_{0};
    std::atomic<bool> holding_{false};
    std::vector<std::uint8_t> held_; // line thread only
    std::atomic<std::size_t> heldBytes_{0};
    int lateNumber_ = 0;                    // the reply to keep back; guarded by mutex_, 0: none
    std::chrono::milliseconds lateDelay_{}; // guarded by mutex_
    std::vector<std::uint8_t> late_;        // line thread only, as the two below
    std::chrono::steady_clock::time_point lateDue_;
    bool lateAnsweredAnother_ = false;
    std::atomic<bool> lateHeld_{false};
    std::atomic<std::int64_t> bytesHeard_{0};
    std::atomic<std::int64_t> bytesSent_{0};
};
