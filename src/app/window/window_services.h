#pragma once

#include "common/recorder_clock.h"
#include "common/tick_clock.h"
#include "platform/serial_ports.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// What the main window takes from outside: its serial ports, its clocks and
// its folders. The program passes the machine's; tests pass pseudo-terminal
// units, a clock they step and temporary folders.
struct WindowServices {
    platform::SerialPorts* serialPorts = nullptr;
    TickClock* clock = nullptr;
    // Paces and stamps the monitor recordings in real time.
    const RecorderClock* recorderClock = nullptr;
    // Holds application.ini, default.ini, the switch file and the sockets;
    // ends with '/' (empty: the working folder).
    std::string settingsFolder;
    // Where data.ign (DefaultFile) lives: the executable's folder.
    std::filesystem::path programFolder;
    // The file the packed archive is appended to; none: no archive.
    std::optional<std::filesystem::path> archiveHost;
    // Imported into an empty archive at start.
    std::string archiveImportSource;
    // Where the service batch writes its folders.
    std::filesystem::path workingFolder;
    // Timer1 runs by itself; tests leave it off and call MainLoop::tick().
    bool runTimer = true;
};

// The program's own services: the machine's serial ports (kept alive by the
// returned owner), the program clocks and the per-user settings folder.
struct ProgramServices {
    std::unique_ptr<platform::SerialPorts> serialPorts;
    WindowServices services;
};
ProgramServices MakeProgramServices();
