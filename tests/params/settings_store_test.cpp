/*
 * Runs the loading and saving of settings against real files in a temporary folder.
 * application.ini holds the keys of the [FORM_HLAV] section, default.ini the bytes of the
 * parameter image, and one load fills the parameter state, the application settings and the
 * process-wide language from them. Most tests write a file or save known settings, load, and look
 * at those three places. As a load also validates the image, expected images have to go through
 * the same validation before they are compared.
 */
#include "params/settings_store.h"

#include "common/language_text.h"
#include "params/param_validation.h"
#include "params/settings_file_io.h"
#include "support/fake_message_boxes.h"
#include "support/file_modes_bind_superuser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The only monitor that the tests offer, so window positions are fitted to 1920 by 1080.
const ScreenRect SCREEN{0, 0, 1920, 1080};

class SettingsStoreTest : public testing::Test {
protected:
    // Loading validates the image. Starting from a validated one lets a test demand that an image
    // which no file touches stays exactly the same.
    SettingsStoreTest() { ValidateParams(state); }
    // The language belongs to the process, not to this fixture, and would otherwise carry over
    // into the next test.
    ~SettingsStoreTest() override { SetLanguageIndex(LANGUAGE_ENGLISH); }

    // Opening the stream empties the file, so each call replaces all keys of the one before. The
    // body lands inside the section that the program reads.
    void writeIni(const std::string& body)
    {
        std::ofstream(files.applicationIniPath()) << "[FORM_HLAV]\n" << body;
    }

    void load() { files.LoadSettings(state, app, std::span(&SCREEN, 1)); }

    // Must stay above files, whose initializer uses the folder path; members are initialized in
    // the order of their declaration.
    QTemporaryDir temp;
    SettingsFiles files{temp.path().toStdString() + "/"};
    ParamState state;
    AppSettings app;
};

TEST_F(SettingsStoreTest, WrittenSettingsReadBackTheSame)
{
    // The window lies wholly on the test screen, so fitting leaves its numbers alone. The history
    // holds a character above 255, backslashes and a plain path, so that each takes its own way
    // through the escaping.
    app = {.left = 100,
           .top = 50,
           .width = 800,
           .height = 600,
           .dialogFile = "/home/jan/sady/",
           .activePageIndex = PAGE_SERVO,
           .newInstallation = 0,
           .monitorPlayerVisible = true,
           .history = {"/home/jan/sady/\u010Dz.ign", "C:\\old\\b.ign", "/tmp/c.ign"},
           .patchServer = "updates.example:8080",
           .declinedUpdate = 7};
    state.comPort = 5;
    state.comPortAuto = 3;
    state.currentFile = "/home/jan/sady/\u010Dz.ign";
    state.image.bytes[400] = 77; // a reserved byte that validation leaves alone
    SetLanguageIndex(LANGUAGE_CZECH);
    ASSERT_TRUE(files.SaveSettings(state, app));

    const std::string text = *ReadFileBounded(files.applicationIniPath(), 10000);
    // Compares the whole file, including key order and CR LF ends. The character U+010D is stored
    // as \x010D and each backslash is doubled, while Language and ActivePageIndex hold numbers.
    EXPECT_EQ(text, "[FORM_HLAV]\r\nLeft=100\r\nTop=50\r\nHeight=600\r\nWidth=800\r\nComPort=5\r\n"
                    "ComPortAuto=3\r\nLanguage=3\r\n"
                    "File=/home/jan/sady/\\x010Dz.ign\r\nIniFileDir=/home/jan/sady/\r\n"
                    "PageControl1->ActivePageIndex=5\r\nNEWINSTAL=0\r\nMONITORPLAYER=1\r\n"
                    "PATCHSERVER=updates.example:8080\r\nPATCHDECLINED=7\r\n"
                    "MenuHistory00=/home/jan/sady/\\x010Dz.ign\r\n"
                    "MenuHistory01=C:\\\\old\\\\b.ign\r\nMenuHistory02=/tmp/c.ign\r\n\r\n");

    const ParamState saved = state;
    const AppSettings savedApp = app;
    // Everything goes back to its starting value, the language included, so that a value matching
    // below can only have come from the files.
    state = ParamState{};
    ValidateParams(state);
    app = AppSettings{};
    SetLanguageIndex(LANGUAGE_ENGLISH);
    load();

    EXPECT_EQ(app.left, savedApp.left);
    EXPECT_EQ(app.top, savedApp.top);
    EXPECT_EQ(app.width, savedApp.width);
    EXPECT_EQ(app.height, savedApp.height);
    EXPECT_EQ(app.dialogFile, savedApp.dialogFile);
    EXPECT_EQ(app.activePageIndex, savedApp.activePageIndex);
    EXPECT_EQ(app.newInstallation, 0);
    EXPECT_TRUE(app.monitorPlayerVisible);
    EXPECT_EQ(app.history, savedApp.history);
    EXPECT_EQ(app.patchServer, savedApp.patchServer);
    EXPECT_EQ(app.declinedUpdate, 7);
    EXPECT_EQ(state.comPort, 5);
    EXPECT_EQ(state.comPortAuto, 3);
    EXPECT_EQ(state.currentFile, saved.currentFile);
    EXPECT_EQ(state.image, saved.image);
    EXPECT_EQ(LanguageIndex(), LANGUAGE_CZECH);
}

TEST_F(SettingsStoreTest, MissingFilesKeepWhatIsThereButSearchPortsAutomatically)
{
    // Values unlike the defaults, to tell the two kinds of setting apart. Window, page and
    // comPortAuto keep what they hold when their key is missing, while the installation mark,
    // player, update settings, history and comPort go to a fixed value.
    app.left = 10;
    app.width = 300;
    app.activePageIndex = PAGE_BIKE;
    app.newInstallation = 0;
    app.monitorPlayerVisible = true;
    app.patchServer = "updates.example";
    app.declinedUpdate = 3;
    state.comPort = 4;
    state.comPortAuto = 7;
    const ParamImage before = state.image;
    load();
    EXPECT_EQ(app.left, 10);
    EXPECT_EQ(app.width, 300);
    EXPECT_EQ(app.activePageIndex, PAGE_BIKE);
    EXPECT_EQ(app.newInstallation, 1);
    EXPECT_FALSE(app.monitorPlayerVisible);
    EXPECT_EQ(app.patchServer, "") << "no update check until a server is set";
    EXPECT_EQ(app.declinedUpdate, 0);
    EXPECT_EQ(app.history, std::vector<std::string>{""}) << "one empty entry: an unnamed set";
    // Zero stands for the automatic search, so the port 4 set above must not survive.
    EXPECT_EQ(state.comPort, 0);
    EXPECT_EQ(state.comPortAuto, 7);
    EXPECT_EQ(state.image, before);
}

// For a known code, start differs from loaded, which makes the change visible. For an unknown one
// they are equal, since the language in use must stay.
struct LanguageCase {
    const char* stored;
    int start;
    int loaded;
};

TEST_F(SettingsStoreTest, LanguageCodesZeroOneThreeAndUnknown)
{
    for (const LanguageCase& c : {LanguageCase{"0", LANGUAGE_CZECH, LANGUAGE_ENGLISH},
                                  LanguageCase{"1", LANGUAGE_ENGLISH, LANGUAGE_GERMAN},
                                  LanguageCase{"3", LANGUAGE_ENGLISH, LANGUAGE_CZECH},
                                  LanguageCase{"2", LANGUAGE_GERMAN, LANGUAGE_GERMAN},
                                  LanguageCase{"-1", LANGUAGE_CZECH, LANGUAGE_CZECH},
                                  LanguageCase{"cz", LANGUAGE_GERMAN, LANGUAGE_GERMAN}}) {
        writeIni(std::string("Language=") + c.stored + "\n");
        SetLanguageIndex(c.start);
        load();
        EXPECT_EQ(LanguageIndex(), c.loaded) << "stored " << c.stored;
    }
}

TEST_F(SettingsStoreTest, HistoryEndsAtTheFirstEmptyKeyAfterTheFirst)
{
    // The empty third key ends the list, so /d.ign behind it is not read.
    writeIni("MenuHistory00=/a.ign\nMenuHistory01=/b.ign\nMenuHistory02=\nMenuHistory03=/d.ign\n");
    load();
    EXPECT_EQ(app.history, (std::vector<std::string>{"/a.ign", "/b.ign"}));

    // An empty first key is an entry of its own and does not end the list. Here the missing
    // MenuHistory02 does, just as an empty one would.
    writeIni("MenuHistory00=\nMenuHistory01=/b.ign\nMenuHistory03=/d.ign\n");
    load();
    EXPECT_EQ(app.history, (std::vector<std::string>{"", "/b.ign"}));
}

TEST_F(SettingsStoreTest, DroppedHistoryEntriesDoNotComeBack)
{
    writeIni(
        "MenuHistory00=/a.ign\nMenuHistory01=/b.ign\nMenuHistory02=/c.ign\nMenuHistory03=/d.ign\n");
    load();
    // The save has to take MenuHistory02 and MenuHistory03 out of the file. If they were kept like
    // unknown keys, the next load would read on past the two entries and bring the dropped ones
    // back.
    app.history.resize(2);
    ASSERT_TRUE(files.SaveSettings(state, app));
    load();
    EXPECT_EQ(app.history, (std::vector<std::string>{"/a.ign", "/b.ign"}));
}

TEST_F(SettingsStoreTest, OldStyleDrivePathIsReadLiterally)
{
    // The file holds single backslashes. Read as escaped text, \x0041 would turn into the letter A
    // and name another file.
    writeIni("File=C:\\Sady\\x0041.ign\n");
    load();
    EXPECT_EQ(state.currentFile, "C:\\Sady\\x0041.ign");
    EXPECT_EQ(app.dialogFile, "C:\\Sady\\x0041.ign")
        << "the dialog starts from the file when no folder is stored";
}

// A hand edit that left a "[" without its "]" (here after a lone carriage
// return) is no section header: the keys after it stay in the settings.
TEST_F(SettingsStoreTest, ABracketWithoutItsCloseLeavesTheKeysInTheirSection)
{
    // The second stray bracket stands alone on a line between two history keys. /home/jan/b.ign is
    // found only if that one does not end the section either.
    std::ofstream(files.applicationIniPath(), std::ios::binary)
        << "[FORM_HLAV]\r\n\r[Note=the old carb\r\nLeft=100\r\nTop=50\r\nWidth=800\r\n"
           "Height=600\r\nLanguage=1\r\nFile=/home/jan/a.ign\r\nNEWINSTAL=0\r\n"
           "MenuHistory00=/home/jan/a.ign\r\n[\r\nMenuHistory01=/home/jan/b.ign\r\n";
    load();
    EXPECT_EQ(app.left, 100);
    EXPECT_EQ(app.top, 50);
    EXPECT_EQ(app.width, 800);
    EXPECT_EQ(app.height, 600);
    EXPECT_EQ(LanguageIndex(), LANGUAGE_GERMAN);
    EXPECT_EQ(state.currentFile, "/home/jan/a.ign");
    EXPECT_EQ(app.newInstallation, 0);
    EXPECT_EQ(app.history, (std::vector<std::string>{"/home/jan/a.ign", "/home/jan/b.ign"}));
}

TEST_F(SettingsStoreTest, KeysOfOtherVersionsSurviveASave)
{
    writeIni("OldKey=keep me\n");
    // Appended after writeIni has closed its stream, so the foreign section follows the program's
    // own.
    std::ofstream(files.applicationIniPath(), std::ios::app) << "[OTHER]\nx=1\n";
    ASSERT_TRUE(files.SaveSettings(state, app));
    const std::string text = *ReadFileBounded(files.applicationIniPath(), 10000);
    // A key already in the section keeps its place and the program's keys come after it. The line
    // ends, LF in the file written above, become CR LF.
    EXPECT_TRUE(text.starts_with("[FORM_HLAV]\r\nOldKey=keep me\r\nLeft=")) << text;
    EXPECT_NE(text.find("[OTHER]\r\nx=1\r\n"), std::string::npos);
}

// A file past the read limit is no settings file: a save keeps only the
// program's own keys, none of what lay in it.
TEST_F(SettingsStoreTest, OfAFileBeyondTheReadLimitOnlyTheProgramsKeysAreSaved)
{
    // Starts like a good settings file, so its size alone has to make it count as none. The
    // running length in each section name keeps the names distinct.
    std::string garbage = "[FORM_HLAV]\nLeft=5\n";
    while (garbage.size() < 2 * 1024 * 1024) {
        garbage += "[G" + std::to_string(garbage.size()) + "]\nkey=garbage\n";
    }
    std::ofstream(files.applicationIniPath(), std::ios::binary) << garbage;
    load();
    ASSERT_TRUE(files.SaveSettings(state, app));
    // This bound of 4 MiB lies above the size of the garbage, so leftovers would be read and
    // found.
    const std::string text = *ReadFileBounded(files.applicationIniPath(), 1 << 22);
    EXPECT_TRUE(text.starts_with("[FORM_HLAV]\r\nLeft=")) << text.substr(0, 100);
    EXPECT_EQ(text.find("[G"), std::string::npos);
    EXPECT_LT(text.size(), 1000u);
}

TEST_F(SettingsStoreTest, WindowIsFittedOntoAMonitorAndNeverEmpty)
{
    writeIni("Left=2500\nTop=100\nWidth=800\nHeight=600\n");
    load();
    // A left edge of 2500 is off the screen; the window moves to 1920 - 800 = 1120. From top 100
    // it reaches down to 700, so its height needs no change.
    EXPECT_EQ(app.left, 1120);
    EXPECT_EQ(app.top, 100);
    EXPECT_EQ(app.width, 800);

    // Sizes of zero or less are refused and these current ones stay.
    app.width = 640;
    app.height = 480;
    writeIni("Left=10\nTop=10\nWidth=-5\nHeight=0\n");
    load();
    EXPECT_EQ(app.width, 640);
    EXPECT_EQ(app.height, 480);

    // Left plus width exceeds the largest 32-bit int, 2147483647, so the fitting must not add them
    // in that type. The right edge has to end at the screen's.
    writeIni("Left=2147483000\nTop=0\nWidth=2000000\nHeight=600\n");
    load();
    EXPECT_EQ(app.left + app.width, 1920);
}

TEST_F(SettingsStoreTest, PageOutsideThePageControlKeepsTheCurrentPage)
{
    // 57 is no page, so the page set here must still be the current one after the load.
    app.activePageIndex = PAGE_ADVANCE;
    writeIni("PageControl1->ActivePageIndex=57\n");
    load();
    EXPECT_EQ(app.activePageIndex, PAGE_ADVANCE);
}

TEST_F(SettingsStoreTest, SnapshotIsValidatedAfterLoading)
{
    ParamImage raw = state.image;
    // Stepping by 37 takes the bytes through all values from 0 to 255, which puts some of them
    // outside their allowed ranges.
    for (std::size_t i = 0; i < raw.bytes.size(); ++i) {
        raw.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    // All numbers stand on one line, without the line breaks that a save writes; the reader needs
    // only blanks between them.
    std::string text;
    for (std::uint8_t byte : raw.bytes) {
        text += std::to_string(byte) + " ";
    }
    std::ofstream(files.defaultIniPath()) << text;

    load();
    // The expected image comes from the validation itself, so this test needs no change when a
    // range does.
    ParamState expected;
    expected.image = raw;
    ValidateParams(expected);
    ASSERT_NE(expected.image, raw) << "the snapshot must hold values out of range";
    EXPECT_EQ(state.image, expected.image);
}

TEST_F(SettingsStoreTest, SnapshotWithABadWordKeepsTheRestOfTheImage)
{
    const ParamImage before = state.image;
    std::ofstream(files.defaultIniPath()) << "1 2 3 oops 9 9 9";
    load();
    ParamState expected;
    expected.image = before;
    // Reading stops at the word oops: three bytes are taken, the nines after it are not, and the
    // rest is the image from before the load. Validation then runs over the mixture.
    expected.image.bytes[0] = 1;
    expected.image.bytes[1] = 2;
    expected.image.bytes[2] = 3;
    ValidateParams(expected);
    EXPECT_EQ(state.image, expected.image);
}

TEST_F(SettingsStoreTest, FailedSaveIsReportedOncePerRunOfFailures)
{
    FakeMessageBoxes boxes;
    // The folder does not exist, so each save fails until it is created below.
    SettingsFiles nowhere(temp.path().toStdString() + "/missing/");
    EXPECT_FALSE(nowhere.SaveSettings(state, app));
    EXPECT_FALSE(nowhere.SaveSettings(state, app));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_NE(boxes.shown[0].text.find("Settings could not be saved"), std::string::npos);

    const std::filesystem::path folder = temp.path().toStdString() + "/missing";
    std::filesystem::create_directory(folder);
    // A save that works ends the run of failures. With the folder removed again, the next failure
    // counts as a new one and brings the second message.
    EXPECT_TRUE(nowhere.SaveSettings(state, app));
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(nowhere.SaveSettings(state, app));
    EXPECT_EQ(boxes.shown.size(), 2u) << "a new run of failures is reported again";
}

// Mode 0200 lets the owner write but not read, so a save could overwrite such a file although the
// load saw nothing of it.
struct UnreadableCase {
    bool applicationIni; // else default.ini
    bool pipe;           // else a file of mode 0200
    const char* reason;
};

// A settings file that exists but cannot be read is named once, with the
// reason, and is never written during the run: a save would put defaults
// over every setting in it. The other file is saved as usual.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNamedOnceAndKept)
{
    for (const UnreadableCase& c : {UnreadableCase{true, false, "No permission to read it."},
                                    UnreadableCase{false, false, "No permission to read it."},
                                    UnreadableCase{true, true, "It is not a regular file."}}) {
        // Each case gets its own folder and its own SettingsFiles, because a file found unreadable
        // stays marked for as long as that object is in use.
        const QTemporaryDir folder;
        SettingsFiles run(folder.path().toStdString() + "/");
        const std::string path = c.applicationIni ? run.applicationIniPath() : run.defaultIniPath();
        const std::string other =
            c.applicationIni ? run.defaultIniPath() : run.applicationIniPath();
        // Serves as the content of either file. It is far shorter than what a save writes, so an
        // overwritten file could not pass for it.
        const std::string kept = "[FORM_HLAV]\r\nComPort=7\r\n";
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::ofstream(path, std::ios::binary) << kept;
            ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
        }
        FakeMessageBoxes boxes;
        {
            // The superuser normally passes permission checks, and mode 0200 alone would not stop
            // the read. The guard covers just the load and the saves.
            const ScopedFileModesBindSuperuser modesBind;
            run.LoadSettings(state, app, std::span(&SCREEN, 1));
            // Leaving the unreadable file out does not count as a failed save, so the result is
            // true and no further message appears, on the second save either.
            EXPECT_TRUE(run.SaveSettings(state, app)) << path;
            EXPECT_TRUE(run.SaveSettings(state, app)) << path;
        }
        ASSERT_EQ(boxes.shown.size(), 1u) << path;
        EXPECT_EQ(boxes.shown[0].text,
                  "This settings file could not be read. It stays as it is and is not saved "
                  "until the next start:\n" +
                      path + "\n" + c.reason);
        if (c.pipe) {
            EXPECT_TRUE(std::filesystem::is_fifo(path));
        } else {
            EXPECT_EQ(ReadFileBounded(path, 1000), kept) << path;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(other)) << "saved as usual: " << other;
    }
}

TEST_F(SettingsStoreTest, SwitchFileLivesInTheSettingsFolder)
{
    // The number after TEST_COM is the port that testComPort must report.
    std::ofstream(files.testSwitchFilePath()) << "TEST_ENABLE TEST_COM 5";
    EXPECT_EQ(files.testSwitchFilePath(), temp.path().toStdString() + "/" + TEST_SWITCH_FILE_NAME);
    const TestSwitches switches = files.ReadTestSwitchFile();
    EXPECT_TRUE(switches.testMode);
    EXPECT_EQ(switches.testComPort, 5);
}

// What a load finds, seen whole.
struct LoadedSettings {
    AppSettings app;
    ParamState state;
    // Held separately because the language is kept outside both structures above.
    int language;

    // The round-trip test sees only the fields listed here, so a new setting has to be added to
    // this comparison as well as to the generated keys.
    bool operator==(const LoadedSettings& other) const
    {
        return app.left == other.app.left && app.top == other.app.top &&
               app.width == other.app.width && app.height == other.app.height &&
               app.dialogFile == other.app.dialogFile &&
               app.activePageIndex == other.app.activePageIndex &&
               app.newInstallation == other.app.newInstallation &&
               app.monitorPlayerVisible == other.app.monitorPlayerVisible &&
               app.history == other.app.history && state.comPort == other.state.comPort &&
               state.comPortAuto == other.state.comPortAuto &&
               state.currentFile == other.state.currentFile && state.image == other.state.image &&
               language == other.language;
    }
};

// A hand-edited or damaged application.ini: the keys of the table and some
// strangers, values of every shape (paths with escapes, wide characters,
// brackets and blanks), lines ended every which way.
std::string generatedIni(std::mt19937& random)
{
    // Includes a history key in lower case, a key with blanks around it and one that looks like a
    // section header.
    const std::vector<std::string> keys = {"Left",          "Top",
                                           "Height",        "Width",
                                           "ComPort",       "ComPortAuto",
                                           "Language",      "File",
                                           "IniFileDir",    "PageControl1->ActivePageIndex",
                                           "NEWINSTAL",     "MONITORPLAYER",
                                           "MenuHistory00", "MenuHistory01",
                                           "MenuHistory02", "menuhistory03",
                                           " Other ",       "[X]"};
    const std::vector<std::string> values = {"12",
                                             "-3",
                                             " 7 ",
                                             "99999999999",
                                             "",
                                             "C:\\dir\\a.ign",
                                             "C:\\dir\\a.ign",
                                             "/home/jan/\\x010Dz.ign",
                                             "a:\\x0101",
                                             "\\\\server\\s",
                                             "\\x005Cfoo",
                                             "[FORM_HLAV]",
                                             "x=y",
                                             "\xC4\x8D",
                                             "\\",
                                             "\\x12",
                                             " lead"};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r\r\n", "\r", "\n\r"};
    auto pick = [&](const std::vector<std::string>& from) {
        // The distribution includes its upper bound, hence size() - 1; the lists must not be
        // empty.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    // Opens with the program's section, so that keys count until another header comes.
    std::string text = "[FORM_HLAV]" + pick(ends);
    const int lines = std::uniform_int_distribution(0, 30)(random);
    for (int i = 0; i < lines; ++i) {
        // One line in ten is a header, a note or a broken bracket, one has a tab and blanks around
        // the equals sign, and the other eight are plain key=value lines.
        switch (std::uniform_int_distribution(0, 9)(random)) {
        case 0:
            text += pick({"[FORM_HLAV]", "[OTHER]", " [form_hlav] ", "; note", "[broken"});
            break;
        case 1:
            text += "\t" + pick(keys) + " = " + pick(values);
            break;
        default:
            text += pick(keys) + "=" + pick(values);
        }
        text += pick(ends);
    }
    return text;
}

// Whatever is loaded, saved and loaded again gives the same settings.
TEST_F(SettingsStoreTest, GeneratedFilesSurviveASaveUnchanged)
{
    // The fixed seed repeats the same files on each run, so a failing round can be reproduced.
    std::mt19937 random(15);
    for (int round = 0; round < 300; ++round) {
        const std::string original = generatedIni(random);
        std::ofstream(files.applicationIniPath(), std::ios::binary | std::ios::trunc) << original;
        // Missing keys keep what was there before, so both loads must begin from identical values.
        // Any difference between them then comes from the files alone.
        auto loadWhole = [&] {
            app = AppSettings{};
            app.left = 5;
            app.top = 5;
            app.width = 400;
            app.height = 300;
            state = ParamState{};
            ValidateParams(state);
            SetLanguageIndex(LANGUAGE_ENGLISH);
            load();
            return LoadedSettings{app, state, LanguageIndex()};
        };
        const LoadedSettings first = loadWhole();
        // Saves what the first load produced, with the window already fitted and the image
        // validated. The second load should therefore have nothing left to correct. The save also
        // writes default.ini, which later rounds then load as well.
        ASSERT_TRUE(files.SaveSettings(state, app));
        const std::string saved = *ReadFileBounded(files.applicationIniPath(), 100000);
        const LoadedSettings second = loadWhole();
        ASSERT_TRUE(first == second) << "file:\n" << original << "\nsaved as:\n" << saved;
    }
}

} // namespace
