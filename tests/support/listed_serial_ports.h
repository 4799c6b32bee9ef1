#pragma once

#include "platform/serial_ports.h"

#include <map>
#include <string>

// Serial ports a test names itself: COM numbers with their device paths
// (pseudo-terminals, usually), opened through the real backend. Nothing of
// the machine's own ports shows up.
class ListedSerialPorts : public platform::SerialPorts {
public:
    void add(int number, std::string path) { paths_[number] = std::move(path); }
    void remove(int number) { paths_.erase(number); }

    std::vector<int> presentPorts() override;
    std::string devicePath(int number) const override;
    std::unique_ptr<platform::SerialDevice> makeDevice() override;

private:
    std::map<int, std::string> paths_;
};
