#pragma once

#include "app/window/window_services.h"
#include "params/settings_store.h"
#include "qt_app_fixture.h"
#include "support/listed_serial_ports.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A main window's surroundings for a test: no serial ports but those the test
// lists, a clock it steps, the settings in the test's own XDG_CONFIG_HOME, no
// archive and a scratch working folder. Timer1 stays off; tests tick by hand.
class WindowTest : public QtAppTest {
protected:
    WindowServices services()
    {
        WindowServices services;
        services.serialPorts = &ports;
        services.clock = &clock;
        services.recorderClock = &systemRecorderClock();
        const std::string ini = SettingsFiles::InitSettingsPaths().applicationIniPath();
        services.settingsFolder = ini.substr(0, ini.find_last_of('/') + 1);
        services.programFolder = QCoreApplication::applicationDirPath().toStdString();
        services.archiveImportSource = workFolder().string() + "/no_archive_source";
        services.workingFolder = workFolder();
        services.runTimer = false;
        return services;
    }

    std::filesystem::path workFolder() const { return work_.path().toStdString(); }

    ListedSerialPorts ports;
    TickClock clock;

private:
    QTemporaryDir work_;
};

// Shows `window` at 1024 x 700, the size it is made for, and active, so that
// its shortcut keys work.
inline void ShowActiveAtDefaultSize(QWidget& window)
{
    window.resize(1024, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}
