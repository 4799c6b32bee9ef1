/*
 * Assembles the folders, serial ports, clocks and archive sources the main window runs on. The
 * settings folder comes first because the serial ports are built from it.
 */
#include "app/window/window_services.h"

#include "link/system_serial_ports.h"
#include "params/archive_program.h"
#include "params/settings_store.h"

#include <QCoreApplication>

ProgramServices MakeProgramServices()
{
    ProgramServices program;
    const SettingsFiles settings = SettingsFiles::InitSettingsPaths();
    const std::string& ini = settings.applicationIniPath();
    // Keeps the path up to and including its last slash: "/a/b/application.ini" gives "/a/b/".
    program.services.settingsFolder = ini.substr(0, ini.find_last_of('/') + 1);
    program.serialPorts = std::make_unique<SystemSerialPorts>(program.services.settingsFolder);
    program.services.serialPorts = program.serialPorts.get();
    program.services.clock = &programClock();
    program.services.recorderClock = &systemRecorderClock();
    program.services.programFolder = QCoreApplication::applicationDirPath().toStdString();
    program.services.archiveHost = ProgramFilePath();
    program.services.archiveImportSource = StartupImportSource();
    std::error_code error;
    // With an error code passed in, a failed lookup gives an empty path instead of an exception.
    program.services.workingFolder = std::filesystem::current_path(error);
    return program;
}
