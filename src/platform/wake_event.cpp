#include "platform/wake_event.h"

#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

// Without an eventfd nothing can wake the sleeper, so it must look again soon.
constexpr int FALLBACK_WAIT_MS = 1;

} // namespace

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void WakeEvent::raise()
{
    if (fd_ >= 0) {
        const std::uint64_t one = 1;
        // Fails only when the counter is already near its maximum: raised.
        [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
    }
}

void WakeEvent::clear()
{
    if (fd_ >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
    }
}

bool WakeEvent::wait(int timeoutMs, int otherFd)
{
    if (fd_ < 0 && (timeoutMs == NO_LIMIT || timeoutMs > FALLBACK_WAIT_MS)) {
        timeoutMs = FALLBACK_WAIT_MS;
    }
    pollfd watched[2] = {{fd_, POLLIN, 0}, {otherFd, POLLIN, 0}};
    const bool woke = ::poll(watched, 2, timeoutMs) > 0;
    clear();
    return woke && otherFd >= 0 && watched[1].revents != 0;
}

} // namespace platform
