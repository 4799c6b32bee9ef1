/*
 * Keeps the program's settings across runs in two files: window, port, language, paths and history
 * as keys of one section in application.ini, the parameter image as a number snapshot in
 * default.ini. LoadSettings fills ParamState and AppSettings, fitting the window and validating
 * the image; SaveSettings writes the same data back. Both go through readOwnFile, whose unreadable
 * flag on a file blocks later saves of it. SaveSettings itself rereads only application.ini, so
 * default.ini has this protection only if LoadSettings ran first on the same object.
 */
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
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr const char* WINDOW_LEFT = "Left";
constexpr const char* WINDOW_TOP = "Top";
constexpr const char* HEIGHT = "Height";
constexpr const char* WIDTH = "Width";
constexpr const char* COM_PORT = "ComPort";
constexpr const char* COM_PORT_AUTO = "ComPortAuto";
constexpr const char* LANGUAGE = "Language";
constexpr const char* CURRENT_FILE = "File";
constexpr const char* DIALOG_FILE = "IniFileDir";
constexpr const char* ACTIVE_PAGE = "PageControl1->ActivePageIndex";
constexpr const char* NEW_INSTALLATION = "NEWINSTAL";
constexpr const char* MONITOR_PLAYER = "MONITORPLAYER";
constexpr const char* PATCH_SERVER = "PATCHSERVER";
constexpr const char* PATCH_DECLINED = "PATCHDECLINED";

constexpr int COM_PORT_AUTOMATIC = 0;
// Larger files are no settings files; reading stops there.
constexpr std::size_t MAX_INI_FILE_BYTES = 1 << 20;
constexpr std::size_t MAX_IMAGE_FILE_BYTES = 1 << 20;

constexpr std::string_view NO_READ_PERMISSION_TEXT =
    "###No permission to read it.##Keine Berechtigung, sie zu lesen.##Chybí oprávnění ke čtení.";
constexpr std::string_view NOT_A_REGULAR_FILE_TEXT =
    "###It is not a regular file.##Sie ist keine gewöhnliche Datei.##Není to běžný soubor.";

// The stored Language code: Czech is kept as 3.
constexpr int STORED_CZECH = 3;

std::string historyKey(int index)
{
    char key[16];
    std::snprintf(key, sizeof key, "MenuHistory%02d", index);
    return key;
}

int storedLanguage(int language)
{
    return language == LANGUAGE_CZECH ? STORED_CZECH : language;
}

// Inverse of storedLanguage. A code that is none of the three keeps the current language, so a
// damaged entry cannot select a language that does not exist.
int languageFromStored(int stored, int current)
{
    switch (stored) {
    case LANGUAGE_ENGLISH:
        return LANGUAGE_ENGLISH;
    case LANGUAGE_GERMAN:
        return LANGUAGE_GERMAN;
    case STORED_CZECH:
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

// The sums are made in 64 bits because stored numbers may lie near the int limits: left 2147483000
// plus width 1000 is 2147484000, held here at 2147483647 rather than overflowing.
int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Whatever app holds beforehand stands in for missing keys, and its width and height also for
// stored ones of zero or less, so the caller must set usable bounds first.
void loadWindowBounds(const IniFile& ini, AppSettings& app, std::span<const ScreenRect> monitors)
{
    const int left = ini.readInt(SETTINGS_SECTION, WINDOW_LEFT, app.left);
    const int top = ini.readInt(SETTINGS_SECTION, WINDOW_TOP, app.top);
    const int height = ini.readInt(SETTINGS_SECTION, HEIGHT, app.height);
    const int width = ini.readInt(SETTINGS_SECTION, WIDTH, app.width);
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

// Rebuilds the list from MenuHistory00 upward and stops at the first empty entry after it. Since
// entry 0 is taken even when its key is missing, the list has at least one entry afterwards.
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

// Error 0 is ReadSettingsFile's sign for something that exists but is not a regular file, so it
// must be tested before strerror, which has no fitting text for it.
std::string unreadableReason(int error)
{
    if (error == 0) {
        return SelectLanguageText(NOT_A_REGULAR_FILE_TEXT);
    }
    if (error == EACCES || error == EPERM) {
        return SelectLanguageText(NO_READ_PERMISSION_TEXT);
    }
    return std::strerror(error);
}

} // namespace

SettingsFiles SettingsFiles::InitSettingsPaths()
{
    return SettingsFiles(platform::prepareSettingsFolder(PRODUCT_NAME, PROGRAM_VERSION));
}

SettingsFiles::SettingsFiles(std::string folder)
    : applicationIni_{folder + "application.ini"}, defaultIni_{folder + "default.ini"},
      testSwitchFile_(folder + TEST_SWITCH_FILE_NAME)
{
}

// The flag is set on the first failure and never cleared, not even by a later read that works.
// That limits the box to one per file and keeps SaveSettings, which calls this too, from
// overwriting the file.
SettingsFileRead SettingsFiles::readOwnFile(OwnFile& file, std::size_t maxBytes)
{
    SettingsFileRead read = ReadSettingsFile(file.path, maxBytes);
    if (read.outcome == SettingsFileRead::Outcome::UNREADABLE && !file.unreadable) {
        file.unreadable = true;
        ErrorMessageBox(SelectLanguageText(SETTINGS_NOT_READ_TEXT) + "\n" + file.path + "\n" +
                        unreadableReason(read.error));
    }
    return read;
}

bool SettingsFiles::SaveSettings(const ParamState& state, const AppSettings& app)
{
    // Keys that other versions of the program wrote stay in the file; of a
    // file past the read limit, which is no settings file, none are kept.
    IniFile ini;
    const SettingsFileRead stored = readOwnFile(applicationIni_, MAX_INI_FILE_BYTES);
    if (!stored.cut) {
        ini.parse(stored.bytes);
    }
    ini.writeInt(SETTINGS_SECTION, WINDOW_LEFT, app.left);
    ini.writeInt(SETTINGS_SECTION, WINDOW_TOP, app.top);
    ini.writeInt(SETTINGS_SECTION, HEIGHT, app.height);
    ini.writeInt(SETTINGS_SECTION, WIDTH, app.width);
    ini.writeInt(SETTINGS_SECTION, COM_PORT, state.comPort);
    ini.writeInt(SETTINGS_SECTION, COM_PORT_AUTO, state.comPortAuto);
    ini.writeInt(SETTINGS_SECTION, LANGUAGE, storedLanguage(LanguageIndex()));
    ini.writeString(SETTINGS_SECTION, CURRENT_FILE, escapedPath(state.currentFile));
    ini.writeString(SETTINGS_SECTION, DIALOG_FILE, escapedPath(app.dialogFile));
    ini.writeInt(SETTINGS_SECTION, ACTIVE_PAGE, app.activePageIndex);
    ini.writeInt(SETTINGS_SECTION, NEW_INSTALLATION, app.newInstallation);
    ini.writeInt(SETTINGS_SECTION, MONITOR_PLAYER, app.monitorPlayerVisible ? 1 : 0);
    ini.writeString(SETTINGS_SECTION, PATCH_SERVER, app.patchServer);
    ini.writeInt(SETTINGS_SECTION, PATCH_DECLINED, app.declinedUpdate);
    // A longer list is cut to its first HISTORY_MAX entries. With 4 entries, keys 00 to 03 are
    // written here and 04 to 09 erased below.
    const int count = static_cast<int>(std::min<std::size_t>(app.history.size(), HISTORY_MAX));
    for (int i = 0; i < count; ++i) {
        ini.writeString(SETTINGS_SECTION, historyKey(i),
                        escapedPath(app.history[static_cast<std::size_t>(i)]));
    }
    // Entries dropped from the list must not come back on the next start.
    for (int i = count; i < HISTORY_MAX; ++i) {
        ini.eraseKey(SETTINGS_SECTION, historyKey(i));
    }

    // An unreadable file counts as saved without being touched, so it raises no second error box.
    // The two saves are independent: default.ini is written even when application.ini failed.
    const bool iniSaved = applicationIni_.unreadable || ini.save(applicationIni_.path);
    const bool imageSaved =
        defaultIni_.unreadable ||
        WriteFileSafely(defaultIni_.path, FormatImageSnapshot(state.image.bytes));

    const bool saved = iniSaved && imageSaved;
    // Only the change from good to failed shows a box, so repeated saves to a full disk do not
    // nag. When both files fail, application.ini alone is named.
    if (!saved && !lastSaveFailed_) {
        ErrorMessageBox(SelectLanguageText(SETTINGS_NOT_SAVED_TEXT) + "\n" +
                        (iniSaved ? defaultIni_.path : applicationIni_.path));
    }
    lastSaveFailed_ = !saved;
    return saved;
}

void SettingsFiles::LoadSettings(ParamState& state, AppSettings& app,
                                 std::span<const ScreenRect> monitors)
{
    IniFile ini;
    ini.parse(readOwnFile(applicationIni_, MAX_INI_FILE_BYTES).bytes);

    loadWindowBounds(ini, app, monitors);

    app.newInstallation = ini.readInt(SETTINGS_SECTION, NEW_INSTALLATION, 1);
    state.comPort = ini.readInt(SETTINGS_SECTION, COM_PORT, COM_PORT_AUTOMATIC);
    state.comPortAuto = ini.readInt(SETTINGS_SECTION, COM_PORT_AUTO, state.comPortAuto);
    SetLanguageIndex(languageFromStored(
        ini.readInt(SETTINGS_SECTION, LANGUAGE, storedLanguage(LanguageIndex())), LanguageIndex()));

    const std::string storedFile = ini.readString(SETTINGS_SECTION, CURRENT_FILE, "");
    state.currentFile = unescapedPath(storedFile);
    // The fallback is the still escaped file name, since the result is unescaped here; passing
    // state.currentFile would unescape it twice.
    app.dialogFile = unescapedPath(ini.readString(SETTINGS_SECTION, DIALOG_FILE, storedFile));

    const int page = ini.readInt(SETTINGS_SECTION, ACTIVE_PAGE, app.activePageIndex);
    if (page >= 0 && page < PAGE_COUNT) {
        app.activePageIndex = page;
    }

    app.monitorPlayerVisible = ini.readInt(SETTINGS_SECTION, MONITOR_PLAYER, 0) != 0;
    app.patchServer = ini.readString(SETTINGS_SECTION, PATCH_SERVER, "");
    app.declinedUpdate = ini.readInt(SETTINGS_SECTION, PATCH_DECLINED, 0);
    loadHistory(ini, app);

    const SettingsFileRead snapshot = readOwnFile(defaultIni_, MAX_IMAGE_FILE_BYTES);
    // A missing or unreadable snapshot leaves the image as the caller set it, and a short one
    // replaces only its first bytes.
    if (snapshot.outcome == SettingsFileRead::Outcome::READ) {
        ParseImageSnapshot(snapshot.bytes, state.image.bytes);
    }
    // Must come after the snapshot is read: its numbers are taken as raw bytes with no range
    // check, and a partly filled image mixes old and new values.
    ValidateParams(state);
}

TestSwitches SettingsFiles::ReadTestSwitchFile() const
{
    return ::ReadTestSwitchFile(testSwitchFile_);
}
