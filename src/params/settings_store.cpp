#include "params/settings_store.h"

#include "common/language_text.h"
#include "common/message_boxes.h"
#include "common/program_version.h"
#include "params/ini_file.h"
#include "params/page_flags.h"
#include "params/param_validation.h"
#include "params/path_escape.h"
#include "params/settings_file_io.h"
#include "params/settings_image_file.h"
#include "platform/settings_folder.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kLeft = "Left";
constexpr const char* kTop = "Top";
constexpr const char* kHeight = "Height";
constexpr const char* kWidth = "Width";
constexpr const char* kComPort = "ComPort";
constexpr const char* kComPortAuto = "ComPortAuto";
constexpr const char* kLanguage = "Language";
constexpr const char* kFile = "File";
constexpr const char* kDialogFile = "IniFileDir";
constexpr const char* kActivePage = "PageControl1->ActivePageIndex";
constexpr const char* kNewInstallation = "NEWINSTAL";
constexpr const char* kMonitorPlayer = "MONITORPLAYER";
constexpr const char* kPatchServer = "PATCHSERVER";
constexpr const char* kPatchDeclined = "PATCHDECLINED";

constexpr int kComPortAutomatic = 0;
constexpr std::size_t kMaxImageFileBytes = 1 << 20;

// The stored Language code: Czech is kept as 3.
constexpr int kStoredCzech = 3;

std::string historyKey(int index)
{
    char key[16];
    std::snprintf(key, sizeof key, "MenuHistory%02d", index);
    return key;
}

int storedLanguage(int language)
{
    return language == LANGUAGE_CZECH ? kStoredCzech : language;
}

int languageFromStored(int stored, int current)
{
    switch (stored) {
    case LANGUAGE_ENGLISH:
        return LANGUAGE_ENGLISH;
    case LANGUAGE_GERMAN:
        return LANGUAGE_GERMAN;
    case kStoredCzech:
        return LANGUAGE_CZECH;
    default:
        return current;
    }
}

std::string escapedPath(const std::string& utf8Path)
{
    return EscapePathText(QString::fromStdString(utf8Path).toStdU16String());
}

std::string unescapedPath(const std::string& stored)
{
    return QString::fromStdU16String(UnescapePathText(stored)).toStdString();
}

int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void loadWindowBounds(const IniFile& ini, AppSettings& app, std::span<const ScreenRect> monitors)
{
    const int left = ini.readInt(SETTINGS_SECTION, kLeft, app.left);
    const int top = ini.readInt(SETTINGS_SECTION, kTop, app.top);
    const int height = ini.readInt(SETTINGS_SECTION, kHeight, app.height);
    const int width = ini.readInt(SETTINGS_SECTION, kWidth, app.width);
    // A window cannot be empty or turned inside out.
    const ScreenRect stored{left, top,
                            clampToInt(std::int64_t{left} + (width > 0 ? width : app.width)),
                            clampToInt(std::int64_t{top} + (height > 0 ? height : app.height))};
    const ScreenRect fitted = FitRectToMonitor(stored, monitors);
    app.left = fitted.left;
    app.top = fitted.top;
    app.width = fitted.width();
    app.height = fitted.height();
}

void loadHistory(const IniFile& ini, AppSettings& app)
{
    app.history.clear();
    for (int i = 0; i < HISTORY_MAX; ++i) {
        const std::string stored = ini.readString(SETTINGS_SECTION, historyKey(i), "");
        // An empty first entry is an unnamed set and still counts.
        if (stored.empty() && i > 0) {
            break;
        }
        app.history.push_back(unescapedPath(stored));
    }
}

} // namespace

SettingsFiles SettingsFiles::InitSettingsPaths()
{
    return SettingsFiles(platform::prepareSettingsFolder(PRODUCT_NAME, PROGRAM_VERSION));
}

SettingsFiles::SettingsFiles(std::string folder)
    : applicationIni_(folder + "application.ini"), defaultIni_(folder + "default.ini"),
      testSwitchFile_(folder + TEST_SWITCH_FILE_NAME)
{
}

bool SettingsFiles::SaveSettings(const ParamState& state, const AppSettings& app)
{
    // Keys that other versions of the program wrote stay in the file.
    IniFile ini;
    ini.load(applicationIni_);
    ini.writeInt(SETTINGS_SECTION, kLeft, app.left);
    ini.writeInt(SETTINGS_SECTION, kTop, app.top);
    ini.writeInt(SETTINGS_SECTION, kHeight, app.height);
    ini.writeInt(SETTINGS_SECTION, kWidth, app.width);
    ini.writeInt(SETTINGS_SECTION, kComPort, state.comPort);
    ini.writeInt(SETTINGS_SECTION, kComPortAuto, state.comPortAuto);
    ini.writeInt(SETTINGS_SECTION, kLanguage, storedLanguage(LanguageIndex()));
    ini.writeString(SETTINGS_SECTION, kFile, escapedPath(state.currentFile));
    ini.writeString(SETTINGS_SECTION, kDialogFile, escapedPath(app.dialogFile));
    ini.writeInt(SETTINGS_SECTION, kActivePage, app.activePageIndex);
    ini.writeInt(SETTINGS_SECTION, kNewInstallation, app.newInstallation);
    ini.writeInt(SETTINGS_SECTION, kMonitorPlayer, app.monitorPlayerVisible ? 1 : 0);
    ini.writeString(SETTINGS_SECTION, kPatchServer, app.patchServer);
    ini.writeInt(SETTINGS_SECTION, kPatchDeclined, app.declinedUpdate);
    const int count = static_cast<int>(std::min<std::size_t>(app.history.size(), HISTORY_MAX));
    for (int i = 0; i < count; ++i) {
        ini.writeString(SETTINGS_SECTION, historyKey(i),
                        escapedPath(app.history[static_cast<std::size_t>(i)]));
    }
    // Entries dropped from the list must not come back on the next start.
    for (int i = count; i < HISTORY_MAX; ++i) {
        ini.eraseKey(SETTINGS_SECTION, historyKey(i));
    }

    const bool iniSaved = ini.save(applicationIni_);
    const bool imageSaved = WriteFileSafely(defaultIni_, FormatImageSnapshot(state.image.bytes));

    const bool saved = iniSaved && imageSaved;
    if (!saved && !lastSaveFailed_) {
        ErrorMessageBox(SelectLanguageText(SETTINGS_NOT_SAVED_TEXT) + "\n" +
                        (iniSaved ? defaultIni_ : applicationIni_));
    }
    lastSaveFailed_ = !saved;
    return saved;
}

void SettingsFiles::LoadSettings(ParamState& state, AppSettings& app,
                                 std::span<const ScreenRect> monitors) const
{
    IniFile ini;
    ini.load(applicationIni_);

    loadWindowBounds(ini, app, monitors);

    app.newInstallation = ini.readInt(SETTINGS_SECTION, kNewInstallation, 1);
    state.comPort = ini.readInt(SETTINGS_SECTION, kComPort, kComPortAutomatic);
    state.comPortAuto = ini.readInt(SETTINGS_SECTION, kComPortAuto, state.comPortAuto);
    SetLanguageIndex(languageFromStored(
        ini.readInt(SETTINGS_SECTION, kLanguage, storedLanguage(LanguageIndex())),
        LanguageIndex()));

    const std::string storedFile = ini.readString(SETTINGS_SECTION, kFile, "");
    state.currentFile = unescapedPath(storedFile);
    app.dialogFile = unescapedPath(ini.readString(SETTINGS_SECTION, kDialogFile, storedFile));

    const int page = ini.readInt(SETTINGS_SECTION, kActivePage, app.activePageIndex);
    if (page >= 0 && page < PAGE_COUNT) {
        app.activePageIndex = page;
    }

    app.monitorPlayerVisible = ini.readInt(SETTINGS_SECTION, kMonitorPlayer, 0) != 0;
    app.patchServer = ini.readString(SETTINGS_SECTION, kPatchServer, "");
    app.declinedUpdate = ini.readInt(SETTINGS_SECTION, kPatchDeclined, 0);
    loadHistory(ini, app);

    if (const auto snapshot = ReadFileBounded(defaultIni_, kMaxImageFileBytes)) {
        ParseImageSnapshot(*snapshot, state.image.bytes);
    }
    ValidateParams(state);
}

TestSwitches SettingsFiles::ReadTestSwitchFile() const
{
    return ::ReadTestSwitchFile(testSwitchFile_);
}
