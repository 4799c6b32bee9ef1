#pragma once

#include "platform/serial_device.h"

#include <termios.h>

namespace platform {

// A serial port through termios: a tty device, a USB adapter or a
// pseudo-terminal.
class PosixSerialDevice : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;

    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    bool open(const std::string& path, int baud) override;
    int openError() const override { return openError_; }
    void close() override;
    int write(std::span<const std::uint8_t> bytes) override;
    int read(std::span<std::uint8_t> buffer) override;
    int descriptor() const override { return fd_; }

private:
    int fd_ = -1;
    int openError_ = 0;
    termios saved_{};
};

} // namespace platform
