/*
 * Runs the lister on a helper thread, which stores each result under the mutex and then sleeps
 * until the folder changes or the destructor raises the stop event. latest() copies the stored
 * list. The lister runs outside the mutex, so a slow listing does not hold up readers once a first
 * list exists.
 */
#include "platform/serial_port_watch.h"

#include <array>
#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// Device nodes come and go by creation, removal and renaming.
constexpr std::uint32_t NODE_EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

int watchFolder(const std::string& folder)
{
    // Non-blocking, so that the read loop in drainEvents ends when the queue is empty instead of
    // hanging the thread.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd >= 0 && ::inotify_add_watch(fd, folder.c_str(), NODE_EVENTS) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void drainEvents(int fd)
{
    std::array<char, 4096> events;
    while (::read(fd, events.data(), events.size()) > 0) {
    }
}

} // namespace

SerialPortWatch::SerialPortWatch(Lister list, std::string deviceFolder) : list_(std::move(list))
{
    // Watching before the first listing, so that no change slips in between.
    const int watchFd = watchFolder(deviceFolder);
    thread_ = std::thread(&SerialPortWatch::run, this, watchFd);
}

SerialPortWatch::~SerialPortWatch()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Raised after stopping_ is set, so that the woken thread finds the flag.
    stopEvent_.raise();
    thread_.join();
}

std::vector<std::string> SerialPortWatch::latest() const
{
    std::unique_lock lock(mutex_);
    firstList_.wait(lock, [this] { return listed_; });
    return paths_;
}

void SerialPortWatch::run(int watchFd)
{
    for (;;) {
        std::vector<std::string> paths = list_();
        {
            std::lock_guard lock(mutex_);
            paths_ = std::move(paths);
            listed_ = true;
        }
        firstList_.notify_all();
        stopEvent_.wait(watchFd >= 0 ? -1 : UNWATCHED_RELIST_MS, watchFd);
        // Emptied before the next listing: a change during that listing leaves a new event, which
        // ends the next wait at once.
        if (watchFd >= 0) {
            drainEvents(watchFd);
        }
        std::lock_guard lock(mutex_);
        if (stopping_) {
            break;
        }
    }
    if (watchFd >= 0) {
        ::close(watchFd);
    }
}

} // namespace platform
