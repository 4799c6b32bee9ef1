/*
 * Triggers the window's file commands by menu and by drop, and checks the parameter state, the
 * title and the dialogs or message boxes that result. An accepted file replaces the image and
 * becomes the current file; a refused one must show one error box and leave the state as it was,
 * which is tested by comparing snapshots taken before and after. Images are mostly compared
 * through the text the writer makes of them. Answers for the fake dialogs and boxes have to be set
 * before the command that uses them.
 */
#include "app/window/main_window.h"

#include "params/ini_file.h"
#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "params/param_validation.h"
#include "params/settings_store.h"
#include "params/undo_ring.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/valid_image.h"
#include "window_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using MainWindowFiles = WindowTest;

QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Serves both as file content and as a way to compare images: two images with the same text are
// equal in everything the file format stores.
std::string paramFileOf(const ParamImage& image)
{
    return WriteParamFile(image, ParamFileContext{});
}

// What a refused or failed command must leave alone.
struct FileState {
    ParamImage image;
    SavedImage savedImage;
    bool sameAsFile;
    std::string currentFile;
    // An accepted file's name appears in the title, so the title is part of the snapshot and
    // betrays a refused file that got that far.
    QString title;

    bool operator==(const FileState&) const = default;
};

// The members are copies, so the snapshot stays as it is when the window's state changes later.
FileState fileStateOf(const MainWindow& window)
{
    const ParamState& state = window.paramState();
    return {state.image, state.savedImage, state.sameAsFile, state.currentFile,
            window.windowTitle()};
}

// Drags the files onto the window and drops them there; whether the window
// took the drag.
bool dropFiles(MainWindow& window, const std::vector<std::filesystem::path>& files)
{
    // The events only point to this data. It can live on the stack because sendEvent delivers at
    // once and both events are handled before the function returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::filesystem::path& file : files) {
        urls.append(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // The drop is sent even if the drag was not taken, so a caller that cares about acceptance has
    // to check the returned value.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return enter.isAccepted();
}

TEST_F(MainWindowFiles, OpenTakesAnAcceptedFileAndEndsTheNewInstallation)
{
    const std::filesystem::path file = workFolder() / "race.ign";
    const ParamImage image = PageStableImage(7);
    writeText(file, paramFileOf(image));
    FakeFileDialogs dialogs;
    dialogs.openAnswers = {file.string()};
    MainWindow window(services());
    // Without this the later check that the new installation has ended could pass without the open
    // having done anything.
    ASSERT_TRUE(window.newInstallation());

    menuItem(window, "MenuOpen")->trigger();
    EXPECT_EQ(paramFileOf(window.paramState().image), paramFileOf(image));
    EXPECT_TRUE(window.paramState().sameAsFile);
    EXPECT_EQ(window.paramState().currentFile, file.string());
    EXPECT_TRUE(window.windowTitle().contains("race.ign"));
    EXPECT_FALSE(window.newInstallation());
    EXPECT_EQ(dialogs.shown.at(0).request.filter,
              "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*");
}

// A refused file always says so in an error box: the program's message, then
// the file and the reason under it.
TEST_F(MainWindowFiles, AFileThatCannotBeReadOrIsRefusedSaysWhyAndChangesNothing)
{
    const struct {
        const char* file;
        const char* contents; // none: the file does not exist
        const char* message;
        const char* reason;
    } cases[] = {
        {"missing.ign", nullptr, "Open file error!", "No such file or directory"},
        {"other.ign", "KORVELAN_KEY 97 LIMITER 9000 ", "Unmatched version of *.ign file!",
         "This program cannot read the file's version."},
        {"garbage.ign", "\x01\x02 no parameters here", "Open file error!",
         "This is not a parameter file."},
    };
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    MainWindow window(services());
    // Taken once, before the first case, so a change left by one refused file also fails the cases
    // after it.
    const FileState before = fileStateOf(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = workFolder() / c.file;
        if (c.contents != nullptr) {
            writeText(path, c.contents);
        }
        dialogs.openAnswers = {path.string()};
        boxes.shown.clear();
        menuItem(window, "MenuOpen")->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  std::string(c.message) + "\n\n" + path.string() + "\n" + c.reason);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_EQ(fileStateOf(window), before) << "a refused file leaves the image as it was";
    }
}

TEST_F(MainWindowFiles, SaveWritesAFileTheReaderTakesBackAndAFailedSaveKeepsTheSetUnsaved)
{
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    MainWindow window(services());
    window.paramState().image = ValidRandomImage(3);
    // Assigning the image directly bypasses the window's commands, so the flag is cleared by hand.
    // Starting from false, it must survive three failed saves and turn true only with the good
    // one.
    window.paramState().sameAsFile = false;

    // A missing folder, a read-only file, and a pipe under the chosen name,
    // which stays a pipe.
    const std::filesystem::path readOnly = workFolder() / "kept.ign";
    writeText(readOnly, "kept");
    // This replaces the permissions, leaving no write bit. The expected refusal needs an ordinary
    // user, since root may write to such a file.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read);
    const std::filesystem::path pipe = workFolder() / "pipe.ign";
    // Mode 0600 lets the owner write, so the pipe is refused for its type and not for its
    // permissions.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> refused[] = {
        {workFolder() / "no_such_folder" / "x.ign", "No such file or directory"},
        {readOnly, "Permission denied"},
        {pipe, "not a regular file"},
    };
    for (const auto& [target, reason] : refused) {
        boxes.shown.clear();
        dialogs.saveAnswers = {target.string()};
        menuItem(window, "MenuSave")->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u) << target;
        EXPECT_EQ(boxes.shown[0].text, "Open file error!\n\n" + target.string() + "\n" + reason);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_FALSE(window.paramState().sameAsFile) << "a failed save does not mark the set saved";
        EXPECT_TRUE(window.paramState().currentFile.empty());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    const std::filesystem::path file = workFolder() / "saved.ign";
    dialogs.saveAnswers = {file.string()};
    boxes.shown.clear();
    menuItem(window, "MenuSave")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window.paramState().sameAsFile);
    EXPECT_EQ(window.paramState().currentFile, file.string());
    EXPECT_EQ(dialogs.shown.back().request.defaultSuffix, "ign");

    // A fresh state, so what is compared below comes from the file and not from the window.
    ParamState reread;
    ASSERT_TRUE(ReadParamFile(reread, file, {}).accepted());
    EXPECT_EQ(paramFileOf(reread.image), paramFileOf(window.paramState().image));
}

TEST_F(MainWindowFiles, SaveToTheProgramFolderStartsAtDataIgn)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    menuItem(window, "MenuSaveExeDir")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].request.fileName, "data.ign");
    EXPECT_EQ(dialogs.shown[0].request.folder,
              QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(MainWindowFiles, ADropOpensTheFirstParameterFileOnly)
{
    const std::filesystem::path first = workFolder() / "B.IGN";
    const std::filesystem::path second = workFolder() / "C.ign";
    writeText(workFolder() / "A.TXT", "KORVELAN_KEY 96 ");
    writeText(first, paramFileOf(PageStableImage(4)));
    writeText(second, paramFileOf(PageStableImage(5)));
    MainWindow window(services());

    // The order matters: A.TXT comes first but is passed over for its suffix, B.IGN is taken
    // although its suffix is in capitals, and C.ign must not be opened after it, or it would be
    // the current file.
    EXPECT_TRUE(dropFiles(window, {workFolder() / "A.TXT", first, second}));
    EXPECT_EQ(window.paramState().currentFile, first.string());
    EXPECT_EQ(paramFileOf(window.paramState().image), paramFileOf(PageStableImage(4)));
}

// Watches a named pipe for readers: one that waits for a writer is let go at
// once, so that code which opens the pipe fails its test instead of hanging
// it, and the watch tells that one came.
class PipeReaderWatch {
public:
    explicit PipeReaderWatch(std::filesystem::path pipe)
        : thread_([this, pipe] {
              while (!done_) {
                  // Opens only while a reader has the pipe open.
                  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  // A non-blocking open for writing fails on a pipe that nobody reads, so a valid
                  // descriptor proves that a reader came. The same open releases a reader blocked
                  // in its own open, which would otherwise wait forever.
                  if (writer >= 0) {
                      readerCame_ = true;
                      ::close(writer);
                  }
                  // A blocked reader is still waiting at the next pass, so the pause does not miss
                  // it.
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~PipeReaderWatch()
    {
        // The flag has to be set before the join, because the loop ends only when it sees it.
        done_ = true;
        thread_.join();
    }
    PipeReaderWatch(const PipeReaderWatch&) = delete;
    PipeReaderWatch& operator=(const PipeReaderWatch&) = delete;

    bool readerCame() const { return readerCame_; }

private:
    std::atomic<bool> done_ = false;
    std::atomic<bool> readerCame_ = false;
    // Declared last: members are initialised in order of declaration, so both flags exist before
    // the thread starts to use them.
    std::thread thread_;
};

// A named pipe called like a parameter file is refused at once, whichever
// way it is opened; opening it to test it would wait for a writer and leave
// the window stuck.
TEST_F(MainWindowFiles, APipeNamedLikeAParameterFileIsRefusedAtOnce)
{
    const std::filesystem::path pipe = workFolder() / "pipe.ign";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const PipeReaderWatch watch(pipe);
    FakeFileDialogs dialogs;
    const std::vector<std::pair<const char*, std::function<void(MainWindow&)>>> ways = {
        {"Open",
         [&](MainWindow& window) {
             dialogs.openAnswers = {pipe.string()};
             menuItem(window, "MenuOpen")->trigger();
         }},
        {"drop", [&](MainWindow& window) { dropFiles(window, {pipe}); }},
        {"recent files", [&](MainWindow& window) { menuItem(window, "MenuHistory1")->trigger(); }},
    };
    for (const auto& [way, open] : ways) {
        IniFile settings;
        settings.writeString(SETTINGS_SECTION, "MenuHistory00", "");
        settings.writeString(SETTINGS_SECTION, "MenuHistory01", pipe.string());
        // Saved before the window is built, so that its recent files menu can offer the pipe. The
        // file is written again for each way, which gives every window the same start.
        ASSERT_TRUE(settings.save(SettingsFiles::InitSettingsPaths().applicationIniPath()));
        FakeMessageBoxes boxes;
        MainWindow window(services());
        const FileState before = fileStateOf(window);

        open(window);
        EXPECT_FALSE(watch.readerCame()) << way << ": the pipe was opened";
        ASSERT_EQ(boxes.shown.size(), 1u) << way;
        EXPECT_EQ(boxes.shown[0].text,
                  "Open file error!\n\n" + pipe.string() + "\nnot a regular file")
            << way;
        EXPECT_EQ(boxes.shown[0].caption, "Error") << way;
        EXPECT_EQ(fileStateOf(window), before) << way;
        // A successful open ends the new installation, so a refused one must leave it standing.
        EXPECT_TRUE(window.newInstallation()) << way;
    }
}

TEST_F(MainWindowFiles, NewAsksAndOnlyYesSetsTheDefaults)
{
    FakeMessageBoxes boxes;
    MainWindow window(services());
    window.paramState().image = ValidRandomImage(6);
    window.paramState().currentFile = "old.ign";

    boxes.answers = {platform::MessageResult::No};
    menuItem(window, "MenuNew")->trigger();
    EXPECT_EQ(boxes.shown.back().text, "Do you want default setting?");
    // The same seed gives the same image again, so no copy has to be kept.
    EXPECT_EQ(window.paramState().image, ValidRandomImage(6));

    boxes.answers = {platform::MessageResult::Yes};
    // Worked out on a copy before New runs, since the command changes the window's state.
    // Validation follows the defaults, so the expected image includes whatever it adjusts.
    ParamState expected = window.paramState();
    SetDefaultParams(expected, PAGE_ALL);
    ValidateParams(expected);
    menuItem(window, "MenuNew")->trigger();
    EXPECT_EQ(paramFileOf(window.paramState().image), paramFileOf(expected.image));
    EXPECT_TRUE(window.paramState().currentFile.empty());
    EXPECT_TRUE(window.undoRing().canUndo()) << "New is a change that can be undone";
}

} // namespace
