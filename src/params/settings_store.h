#pragma once

#include "params/fit_rect.h"
#include "params/param_state.h"
#include "params/settings_switch_file.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The settings of the main window that application.ini keeps besides the
// file name and port choices of ParamState and the LanguageIndex.
struct AppSettings {
    // Bounds of the main window.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // DialogFile: where the open and save dialogs start.
    std::string dialogFile;
    int activePageIndex = 0;
    // NewInstallation: 1 until the first successful read of a unit.
    int newInstallation = 1;
    // GroupBoxPlayer shown.
    bool monitorPlayerVisible = false;
    // Recent files, newest first; entry 0 may be empty (an unnamed set).
    std::vector<std::string> history;
    // PATCHSERVER: host (optionally with ":port") of the update server;
    // empty, as on a first start, means no update check.
    std::string patchServer;
    // PATCHDECLINED: DeclinedUpdate, the update number the user chose not to
    // be reminded of; kept so that it stays declined after a restart.
    int declinedUpdate = 0;
};

inline constexpr std::string_view SETTINGS_SECTION = "FORM_HLAV";
inline constexpr int HISTORY_MAX = 10;

inline constexpr std::string_view SETTINGS_NOT_SAVED_TEXT =
    "###Settings could not be saved:##Die Einstellungen konnten nicht gespeichert werden:"
    "##Nastavení nelze uložit:";

// application.ini and default.ini (the whole image) in the settings folder,
// and the service switch file beside them.
class SettingsFiles {
public:
    // InitSettingsPaths: the files in the per-user settings folder, which is
    // created when missing.
    static SettingsFiles InitSettingsPaths();
    // The files in folder (ending in '/'), or in the working folder when empty.
    explicit SettingsFiles(std::string folder);

    const std::string& applicationIniPath() const { return applicationIni_; }
    const std::string& defaultIniPath() const { return defaultIni_; }
    const std::string& testSwitchFilePath() const { return testSwitchFile_; }

    // Writes both files, each through a temporary file. The first failure
    // after a good save is reported in an error box; returns whether both
    // files were written.
    bool SaveSettings(const ParamState& state, const AppSettings& app);

    // Brings back what SaveSettings wrote; anything missing keeps the value
    // it has (the port choice falls back to automatic search). The window is
    // fitted onto the monitors, and the image is validated afterwards.
    void LoadSettings(ParamState& state, AppSettings& app,
                      std::span<const ScreenRect> monitors) const;

    TestSwitches ReadTestSwitchFile() const;

private:
    std::string applicationIni_;
    std::string defaultIni_;
    std::string testSwitchFile_;
    bool lastSaveFailed_ = false;
};
