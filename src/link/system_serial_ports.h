#pragma once

#include "platform/com_number_map.h"
#include "platform/port_discovery.h"
#include "platform/serial_ports.h"

#include <functional>
#include <string>
#include <vector>

// The machine's serial ports: those the system lists and those the user names
// in the extra-ports file of the settings folder, numbered by the COM-number
// file kept beside it so that every path keeps its number from run to run.
class SystemSerialPorts : public platform::SerialPorts {
public:
    static constexpr const char* COM_NUMBERS_FILE = "com_numbers.txt";
    static constexpr const char* EXTRA_PORTS_FILE = "serial_ports.txt";

    using PortLister = std::function<std::vector<std::string>()>;

    // `settingsFolder` ends with '/' (or is empty for the working folder).
    explicit SystemSerialPorts(std::string settingsFolder,
                               PortLister listSystemPorts = platform::ListSystemSerialPorts);

    // Gives new paths their numbers and keeps them in the COM-number file.
    std::vector<int> presentPorts() override;
    std::string devicePath(int number) const override;
    std::unique_ptr<platform::SerialDevice> makeDevice() override;

private:
    std::vector<std::string> presentPaths() const;

    std::string folder_;
    PortLister listSystemPorts_;
    platform::ComNumberMap numbers_;
};
