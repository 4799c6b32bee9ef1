#pragma once

#include "platform/wake_event.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Keeps the list of the system's serial ports current without making its
// readers wait: listing walks every tty and reads hundreds of system files,
// so a helper thread lists once at the start and again only when the device
// folder changes (an adapter plugged in or pulled), and readers take the last
// list. Where the folder cannot be watched it lists once a second instead.
class SerialPortWatch {
public:
    using Lister = std::function<std::vector<std::string>()>;

    static constexpr int UNWATCHED_RELIST_MS = 1000;

    explicit SerialPortWatch(Lister list, std::string deviceFolder = "/dev");
    ~SerialPortWatch();

    SerialPortWatch(const SerialPortWatch&) = delete;
    SerialPortWatch& operator=(const SerialPortWatch&) = delete;

    // The last list; waits only for the very first one.
    std::vector<std::string> latest() const;

private:
    void run(int watchFd);

    Lister list_;
    WakeEvent stopEvent_;
    mutable std::mutex mutex_;
    mutable std::condition_variable firstList_;
    bool listed_ = false;            // under mutex_
    bool stopping_ = false;          // under mutex_
    std::vector<std::string> paths_; // under mutex_
    std::thread thread_;
};

} // namespace platform
