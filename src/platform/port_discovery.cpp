/*
 * Gathers serial port paths from two sources, the ports Qt reports and a text written by the user;
 * neither function checks that a path can be opened.
 */
#include "platform/port_discovery.h"

#include "platform/text_lines.h"

#include <QSerialPortInfo>

namespace platform {

std::vector<std::string> ListSystemSerialPorts()
{
    std::vector<std::string> paths;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        paths.push_back(port.systemLocation().toStdString());
    }
    return paths;
}

std::vector<std::string> ParseExtraPortPaths(std::string_view text)
{
    constexpr std::string_view SPACE_OR_TAB = " \t";
    std::vector<std::string> paths;
    while (!text.empty()) {
        std::string_view line = TakeLine(text);
        const std::size_t first = line.find_first_not_of(SPACE_OR_TAB);
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        // The line holds a character other than a blank here, so the last one is found too: two
        // blanks, "/dev/ttyS0" and a tab give first 2, last 11 and length 10.
        line = line.substr(first, line.find_last_not_of(SPACE_OR_TAB) - first + 1);
        paths.emplace_back(line);
    }
    return paths;
}

} // namespace platform
