/*
 * Builds main windows on prepared settings and checks what start-up takes from the settings file,
 * the command line and the switch file, and what the window writes back. Most tests write a file
 * with writeSettings, construct a window and read its state. The round trips destroy one window
 * and build a second from what the first left on the disk. The language outlives a window within
 * the test process, so a test of the stored language has to call startAnewInEnglish between the
 * two.
 */
#include "app/pages/page_table.h"
#include "app/window/main_window.h"

#include "params/ini_file.h"
#include "params/param_fields.h"
#include "params/settings_file_io.h"
#include "params/settings_store.h"
#include "support/fake_message_boxes.h"
#include "support/file_modes_bind_superuser.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using MainWindowSettings = WindowTest;

// Searches the window's descendants by object name. A name that no action carries gives a null
// pointer, so the text passed in must match the object name exactly, including case.
QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The IniFile starts empty and is not filled from the disk first, so it holds just the listed keys
// when it is saved.
void writeSettings(std::initializer_list<std::pair<const char*, int>> values)
{
    IniFile ini;
    for (const auto& [key, value] : values) {
        ini.writeInt(SETTINGS_SECTION, key, value);
    }
    // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
    // test runs on.
    ASSERT_TRUE(ini.save(SettingsFiles::InitSettingsPaths().applicationIniPath()));
}

// Reads the file again from the disk, so it sees what was really saved and not what a window still
// holds. A file that cannot be read and a key that is absent both give an empty string.
std::string storedValue(const char* key)
{
    IniFile ini;
    ini.parse(ReadFileBounded(SettingsFiles::InitSettingsPaths().applicationIniPath(), 100000)
                  .value_or(""));
    return ini.readString(SETTINGS_SECTION, key, "");
}

// Stands for the next run of the program: the language is whatever the
// program starts with.
void startAnewInEnglish()
{
    SetLanguageIndex(LANGUAGE_ENGLISH);
}

TEST_F(MainWindowSettings, FirstStartIsBike20WithDefaultsAndTheDefaultFileBesideTheProgram)
{
    MainWindow window(services());
    EXPECT_EQ(FieldRaw(window.paramState().image, field::BikeCode), 20);
    EXPECT_EQ(window.paramState().comPort, 0) << "no settings: automatic search";
    EXPECT_EQ(QString::fromStdString(window.defaultFile()),
              QCoreApplication::applicationDirPath() + "/data.ign");
    EXPECT_FALSE(window.noPatchCheck());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.geometry())) << "centred and fitted onto the screen";

    // The start's settings are on the disk as soon as the window shows,
    // before anything is closed.
    window.show();
    const std::string written = SettingsFiles::InitSettingsPaths().applicationIniPath();
    // The file may be written by an event that follows show(), so the loop hands control to Qt
    // until the file is there. Twenty passes are the limit, which makes a missing file a failed
    // check and not a hang.
    for (int pass = 0; pass < 20 && !std::filesystem::exists(written); ++pass) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(std::filesystem::exists(written));
}

TEST_F(MainWindowSettings, LanguageChosenFromTheMenuComesBackAfterClose)
{
    {
        // The inner scope destroys this window before the next one is built, leaving the file to
        // carry the choice across.
        MainWindow window(services());
        menuItem(window, "MenuCzech")->trigger();
        window.close();
    }
    EXPECT_EQ(storedValue("Language"), "3");

    // Without this reset the process would still be in Czech from the menu click, and the checks
    // below would pass even if the stored value were ignored.
    startAnewInEnglish();
    MainWindow window(services());
    EXPECT_EQ(LanguageIndex(), LANGUAGE_CZECH);
    EXPECT_TRUE(menuItem(window, "MenuCzech")->isChecked());
    EXPECT_EQ(menuItem(window, "MenuAbout")->text(), "&O programu...");
}

TEST_F(MainWindowSettings, FirstCommandLineWordOverridesTheStoredLanguage)
{
    struct Case {
        QStringList arguments;
        int language;
        bool noPatchCheck;
    };
    // With Czech stored, just the first word counts, and it must match in case: "deutsch" changes
    // nothing. In the fifth row "nopatchcheck" takes the first place, so DEUTSCH behind it is not
    // heeded; in the last row the flag stands second and stays false.
    const Case cases[] = {
        {{}, LANGUAGE_CZECH, false},
        {{"DEUTSCH"}, LANGUAGE_GERMAN, false},
        {{"ENGLISH"}, LANGUAGE_ENGLISH, false},
        {{"deutsch"}, LANGUAGE_CZECH, false},
        {{"nopatchcheck", "DEUTSCH"}, LANGUAGE_CZECH, true},
        {{"CESKY", "nopatchcheck"}, LANGUAGE_CZECH, false},
    };
    for (const Case& c : cases) {
        // Start-up stores the language it settles on, so every case starts
        // from the same stored one.
        writeSettings({{"Language", 3}});
        startAnewInEnglish();
        MainWindow window(services(), c.arguments);
        const QString words = c.arguments.join(' ');
        EXPECT_EQ(LanguageIndex(), c.language) << words.toStdString();
        EXPECT_EQ(window.noPatchCheck(), c.noPatchCheck) << words.toStdString();
    }
}

TEST_F(MainWindowSettings, StoredPageComesBackUnlessItIsHiddenOrUnknown)
{
    // Each pair is the stored index and the one shown. PAGE_COUNT and -1 lie just outside the
    // valid indexes, while PAGE_SENSORS is a valid index that must still fall back to 0.
    const std::pair<int, int> cases[] = {
        {PAGE_TEST, PAGE_TEST}, {PAGE_ADVANCE, PAGE_ADVANCE},
        {PAGE_SENSORS, 0}, // a hidden sheet
        {PAGE_COUNT, 0},        {-1, 0},
    };
    for (const auto& [stored, shown] : cases) {
        writeSettings({{"PageControl1->ActivePageIndex", stored}});
        MainWindow window(services());
        const auto* pages = window.findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->currentIndex(), shown) << stored;
    }
}

TEST_F(MainWindowSettings, WindowBoundsSurviveARoundTrip)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // These bounds lie inside the screen, so fitting has nothing to correct. On an 800 x 600
    // screen at the origin they are 400 x 300 at 30, 40.
    const QRect bounds(screen.x() + 30, screen.y() + 40, screen.width() / 2, screen.height() / 2);
    {
        // Not shown: on the small offscreen screen a shown window would be
        // held at the status bar's minimum width.
        MainWindow window(services());
        window.setGeometry(bounds);
        window.close();
    }
    MainWindow window(services());
    EXPECT_EQ(window.geometry(), bounds);
}

TEST_F(MainWindowSettings, WindowStoredOffTheScreenIsFittedBackOntoIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    writeSettings({{"Left", screen.right() + 2000},
                   {"Top", screen.bottom() + 2000},
                   {"Width", 400},
                   {"Height", 300}});
    MainWindow window(services());
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. On an 800 x 600
    // screen at the origin, the stored Left of 2799 becomes 799 + 1 - 400 = 400 and the stored Top
    // of 2599 becomes 300: the window moves, its size stays.
    EXPECT_EQ(window.geometry(),
              QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 300, 400, 300));
}

TEST_F(MainWindowSettings, ServiceSwitchPortReplacesTheStoredPortOnlyInServiceMode)
{
    // The stored port is 2. TEST_COM has no effect without TEST_ENABLE, and the two may come in
    // either order. A number that is refused gives -1 and does not fall back to the stored port.
    const std::pair<const char*, int> cases[] = {
        {"TEST_COM 5 TEST_ENABLE", 5},
        {"TEST_COM 5", 2},
        {"TEST_ENABLE", 2},
        {"TEST_ENABLE TEST_COM 999", -1}, // no such COM number: offline
    };
    for (const auto& [switches, port] : cases) {
        // Start-up stores the port it settles on.
        writeSettings({{"ComPort", 2}});
        // The temporary stream is closed at the end of this statement, so the switches are on the
        // disk before the window is built. Opening it also empties the file of the previous case's
        // switches.
        std::ofstream(SettingsFiles::InitSettingsPaths().testSwitchFilePath()) << switches;
        MainWindow window(services());
        EXPECT_EQ(window.paramState().comPort, port) << switches;
    }
}

// Settings that could not be read at the start are not overwritten with the
// defaults the window started from; the user hears of it once.
TEST_F(MainWindowSettings, UnreadableSettingsAreNamedAtTheStartAndKeptAtTheClose)
{
    const std::string path = SettingsFiles::InitSettingsPaths().applicationIniPath();
    writeSettings({{"ComPort", 7}, {"Language", 1}});
    const std::string stored = ReadFileBounded(path, 100000).value_or("");
    // Mode 0200 forbids reading but still allows writing. An unchanged file at the end therefore
    // shows that the window held back, not that the system stopped it.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    FakeMessageBoxes boxes;
    {
        const ScopedFileModesBindSuperuser modesBind;
        MainWindow window(services());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_NE(boxes.shown[0].text.find(path + "\nNo permission to read it."), std::string::npos)
            << boxes.shown[0].text;
        // Gives the window a setting that differs from the stored language 1, so that a save at
        // the close would show in the file.
        menuItem(window, "MenuCzech")->trigger();
        window.close();
    }
    EXPECT_EQ(boxes.shown.size(), 1u);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBounded(path, 100000), stored);
}

TEST_F(MainWindowSettings, UnwritableSettingsFolderGivesOneErrorBoxAndClosesAnyway)
{
    // A file where the settings folder should start: nothing can be made
    // below it, whoever runs the test.
    const QString blocked = configHome() + "/blocked";
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));

    FakeMessageBoxes boxes;
    MainWindow window(services());
    window.show();
    // Closing twice puts the same failure in the window's way again; the count of one below shows
    // that the user is not told a second time.
    window.close();
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_NE(boxes.shown[0].text.find("Settings could not be saved"), std::string::npos);
}

} // namespace
