/*
 * Answers port queries from the test's own map, while the devices it makes are real POSIX ones.
 */
#include "support/listed_serial_ports.h"

#include "platform/posix_serial_device.h"

std::vector<int> ListedSerialPorts::presentPorts()
{
    std::vector<int> numbers;
    for (const auto& [number, path] : paths_) {
        // The map is ordered by key, so numbers come out ascending.
        numbers.push_back(number);
    }
    return numbers;
}

std::string ListedSerialPorts::devicePath(int number) const
{
    const auto found = paths_.find(number);
    // An unlisted number gives an empty path.
    return found == paths_.end() ? std::string() : found->second;
}

std::unique_ptr<platform::SerialDevice> ListedSerialPorts::makeDevice()
{
    return std::make_unique<platform::PosixSerialDevice>();
}
