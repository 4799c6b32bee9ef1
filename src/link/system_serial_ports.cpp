#include "link/system_serial_ports.h"

#include "params/settings_file_io.h"
#include "platform/posix_serial_device.h"

#include <algorithm>
#include <unistd.h>

namespace {

// Both files are short lists written by hand or by us; anything longer is
// not one of them.
constexpr std::size_t MAX_LIST_FILE_BYTES = 64 * 1024;

std::string readListFile(const std::string& path)
{
    return ReadFileBounded(path, MAX_LIST_FILE_BYTES).value_or(std::string());
}

} // namespace

SystemSerialPorts::SystemSerialPorts(std::string settingsFolder, PortLister listSystemPorts,
                                     std::string deviceFolder)
    : folder_(std::move(settingsFolder)),
      systemPorts_(std::move(listSystemPorts), std::move(deviceFolder)),
      numbers_(platform::ComNumberMap::FromText(readListFile(folder_ + COM_NUMBERS_FILE)))
{
}

std::vector<int> SystemSerialPorts::presentPorts()
{
    std::vector<int> present;
    bool added = false;
    for (const std::string& path : presentPaths()) {
        std::optional<int> number = numbers_.find(path);
        if (!number) {
            number = numbers_.add(path);
            added = added || *number != 0;
        }
        if (*number != 0) {
            present.push_back(*number);
        }
    }
    if (added) {
        // A failed save only costs the numbers of this run their permanence.
        WriteFileSafely(folder_ + COM_NUMBERS_FILE, numbers_.ToText());
    }
    std::sort(present.begin(), present.end());
    return present;
}

std::string SystemSerialPorts::devicePath(int number) const
{
    return numbers_.pathOf(number);
}

std::unique_ptr<platform::SerialDevice> SystemSerialPorts::makeDevice()
{
    return std::make_unique<platform::PosixSerialDevice>();
}

std::vector<std::string> SystemSerialPorts::presentPaths() const
{
    std::vector<std::string> paths = systemPorts_.latest();
    // A pseudo-terminal or an adapter named by the user counts while its
    // device exists.
    for (std::string& path :
         platform::ParseExtraPortPaths(readListFile(folder_ + EXTRA_PORTS_FILE))) {
        if (::access(path.c_str(), F_OK) == 0 &&
            std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}
