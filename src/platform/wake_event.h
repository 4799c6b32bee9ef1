#pragma once

namespace platform {

// A flag one thread raises to wake another that sleeps in poll(): an eventfd,
// so that the sleeper can wait on it together with a device. Raising it is
// safe from any thread; a raise that comes before the sleeper waits is kept,
// so no wake-up is lost.
class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();

    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void raise();
    // The sleeper, after waking: lowers the flag again.
    void clear();
    // For poll(): readable while raised; -1 when the system gave us none.
    int descriptor() const { return fd_; }

    static constexpr int NO_LIMIT = -1;

    // Sleeps until the flag is raised, `otherFd` (when not -1) is readable or
    // `timeoutMs` has passed, then lowers the flag. True when `otherFd` was
    // readable (or hung up).
    bool wait(int timeoutMs, int otherFd = -1);

private:
    int fd_ = -1;
};

} // namespace platform
