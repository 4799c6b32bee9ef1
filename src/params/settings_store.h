#pragma once

#include "params/fit_rect.h"
#include "params/param_state.h"
#include "params/settings_file_io.h"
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
// Followed by the file's name and the reason.
inline constexpr std::string_view SETTINGS_NOT_READ_TEXT =
    "###This settings file could not be read. It stays as it is and is not saved until the "
    "next start:##Diese Einstellungsdatei konnte nicht gelesen werden. Sie bleibt, wie sie "
    "ist, und wird bis zum nächsten Start nicht gespeichert:##Tento soubor nastavení nelze "
    "přečíst. Zůstane beze změny a do dalšího spuštění se neukládá:";

// application.ini and default.ini (the whole image) in the settings folder,
// and the service switch file beside them.
class SettingsFiles {
public:
    // InitSettingsPaths: the files in the per-user settings folder, which is
    // created when missing.
    static SettingsFiles InitSettingsPaths();
    // The files in folder (ending in '/'), or in the working folder when empty.
    explicit SettingsFiles(std::string folder);

    const std::string& applicationIniPath() const { return applicationIni_.path; }
    const std::string& defaultIniPath() const { return defaultIni_.path; }
    const std::string& testSwitchFilePath() const { return testSwitchFile_; }

    // Writes both files, each through a temporary file. The first failure
    // after a good save is reported in an error box; returns whether both
    // files were written. A file that exists but could not be read is left
    // as it is for the rest of the run, which is no failure.
    bool SaveSettings(const ParamState& state, const AppSettings& app);

    // Brings back what SaveSettings wrote; anything missing keeps the value
    // it has (the port choice falls back to automatic search). The window is
    // fitted onto the monitors, and the image is validated afterwards.
    void LoadSettings(ParamState& state, AppSettings& app, std::span<const ScreenRect> monitors);

    TestSwitches ReadTestSwitchFile() const;

private:
    // One of the two files that SaveSettings writes.
    struct OwnFile {
        std::string path;
        // It exists but could not be read: writing it would put defaults
        // over settings never seen, so it stays as it is for the run.
        bool unreadable = false;
    };

    // Reads at most maxBytes of file; the first time it cannot be read, an
    // error box names it and the reason.
    SettingsFileRead readOwnFile(OwnFile& file, std::size_t maxBytes);

    OwnFile applicationIni_;
    OwnFile defaultIni_;
    std::string testSwitchFile_;
    bool lastSaveFailed_ = false;
};
