#include "platform/posix_serial_device.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int WRITE_PATIENCE_MS = 100;

bool speedOf(int baud, speed_t& speed)
{
    switch (baud) {
    case 57600:
        speed = B57600;
        return true;
    case 115200:
        speed = B115200;
        return true;
    default:
        return false;
    }
}

} // namespace

PosixSerialDevice::~PosixSerialDevice()
{
    close();
}

bool PosixSerialDevice::open(const std::string& path, int baud)
{
    close();
    openError_ = 0;
    speed_t speed = B0;
    if (path.empty() || !speedOf(baud, speed)) {
        openError_ = EINVAL;
        return false;
    }
    // Non-blocking, so that neither a missing carrier nor a full line can
    // hang the port thread.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return false;
    }
    // TIOCEXCL keeps other openers out; the lock covers programs that take
    // the customary flock on serial devices.
    if (::tcgetattr(fd, &saved_) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::ioctl(fd, TIOCEXCL) != 0) {
        openError_ = errno;
        ::close(fd);
        return false;
    }
    termios settings = saved_;
    ::cfmakeraw(&settings); // 8 data bits, no parity, no translation
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0 ||
        ::tcsetattr(fd, TCSANOW, &settings) != 0) {
        openError_ = errno;
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    return true;
}

void PosixSerialDevice::close()
{
    if (fd_ < 0) {
        return;
    }
    ::tcflush(fd_, TCIOFLUSH);
    ::tcsetattr(fd_, TCSANOW, &saved_);
    // The exclusive mark stays on the tty while anybody holds it open, so it
    // must be taken off before we let go.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

int PosixSerialDevice::write(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0) {
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(WRITE_PATIENCE_MS);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd line{fd_, POLLOUT, 0};
        ::poll(&line, 1, static_cast<int>(left.count()));
    }
    return static_cast<int>(sent);
}

int PosixSerialDevice::read(std::span<std::uint8_t> buffer)
{
    if (fd_ < 0 || buffer.empty()) {
        return 0;
    }
    const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
    return count > 0 ? static_cast<int>(count) : 0;
}

} // namespace platform
