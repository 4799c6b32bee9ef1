#pragma once

#include "platform/serial_device.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The serial ports of the machine, named by COM number (1..255) as the user
// knows them.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;

    // The numbers of the ports present now.
    virtual std::vector<int> presentPorts() = 0;

    // The device path behind a number, whether present or not; empty when the
    // number was never given out.
    virtual std::string devicePath(int number) const = 0;

    // A closed device of the kind these ports are.
    virtual std::unique_ptr<SerialDevice> makeDevice() = 0;
};

} // namespace platform
