#pragma once

#include "platform/com_number_map.h"
#include "platform/port_discovery.h"
#include "platform/serial_port_watch.h"
#include "platform/serial_ports.h"

#include <string>
#include <vector>

// The machine's serial ports: those the system lists and those the user names
// in the extra-ports file of the settings folder, numbered by the COM-number
// file kept beside it so that every path keeps its number from run to run.
// The system's list comes from a watch that keeps it current on its own
// thread, so that asking for the present ports never waits on the system.
class SystemSerialPorts : public platform::SerialPorts {
public:
    static constexpr const char* COM_NUMBERS_FILE = "com_numbers.txt";
    static constexpr const char* EXTRA_PORTS_FILE = "serial_ports.txt";

    using PortLister = platform::SerialPortWatch::Lister;

    // `settingsFolder` ends with '/' (or is empty for the working folder);
    // `deviceFolder` is where the system's ports appear.
    explicit SystemSerialPorts(std::string settingsFolder,
                               PortLister listSystemPorts = platform::ListSystemSerialPorts,
                               std::string deviceFolder = "/dev");

    // Gives new paths their numbers and keeps them in the COM-number file.
    std::vector<int> presentPorts() override;
    std::string devicePath(int number) const override;
    std::unique_ptr<platform::SerialDevice> makeDevice() override;

private:
    std::vector<std::string> presentPaths() const;

    std::string folder_;
    platform::SerialPortWatch systemPorts_;
    platform::ComNumberMap numbers_;
};
