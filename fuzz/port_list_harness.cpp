#include "fuzz_harness.h"

#include "link/system_serial_ports.h"

#include <algorithm>
#include <fstream>

// The port lists of the settings folder (serial_ports.txt up to the first NUL
// byte, com_numbers.txt after it): every port offered has a device path, and
// a second start offers the same ports under the same numbers.
void FuzzPortList(FuzzInput input)
{
    const FuzzScratchFolder folder;
    const std::string settings = folder.path().string() + "/";
    const auto split = std::find(input.begin(), input.end(), std::uint8_t{0});
    const auto listBytes = static_cast<std::size_t>(split - input.begin());
    WriteFuzzFile(settings + SystemSerialPorts::EXTRA_PORTS_FILE, input.first(listBytes));
    WriteFuzzFile(settings + SystemSerialPorts::COM_NUMBERS_FILE,
                  input.subspan(std::min(input.size(), listBytes + 1)));

    auto offered = [&] {
        SystemSerialPorts ports(settings, [] { return std::vector<std::string>(); });
        std::vector<std::pair<int, std::string>> found;
        for (const int number : ports.presentPorts()) {
            found.emplace_back(number, ports.devicePath(number));
            FuzzExpect(!found.back().second.empty(), "an offered port has a device path");
        }
        return found;
    };
    const auto first = offered();
    FuzzExpect(offered() == first, "a second start offers the same ports");
}
