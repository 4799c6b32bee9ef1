#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Device paths of the serial ports the system lists (tty devices with a
// driver behind them, USB adapters).
std::vector<std::string> ListSystemSerialPorts();

// The paths in the text of the user's extra-ports file: one a line, blanks
// around it dropped; empty lines and lines starting with '#' are skipped.
std::vector<std::string> ParseExtraPortPaths(std::string_view text);

} // namespace platform
