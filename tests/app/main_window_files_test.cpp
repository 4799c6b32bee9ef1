#include "app/main_window.h"

#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "params/param_validation.h"
#include "params/undo_ring.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/valid_image.h"
#include "window_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <fstream>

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
    QString title;

    bool operator==(const FileState&) const = default;
};

FileState fileStateOf(const MainWindow& window)
{
    const ParamState& state = window.paramState();
    return {state.image, state.savedImage, state.sameAsFile, state.currentFile,
            window.windowTitle()};
}

TEST_F(MainWindowFiles, OpenTakesAnAcceptedFileAndEndsTheNewInstallation)
{
    const std::filesystem::path file = workFolder() / "race.ign";
    const ParamImage image = PageStableImage(7);
    writeText(file, paramFileOf(image));
    FakeFileDialogs dialogs;
    dialogs.openAnswers = {file.string()};
    MainWindow window(services());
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

// A refused file always says so: the program's message, then the file and
// the reason under it.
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
        EXPECT_EQ(fileStateOf(window), before) << "a refused file leaves the image as it was";
    }
}

TEST_F(MainWindowFiles, SaveWritesAFileTheReaderTakesBackAndAFailedSaveKeepsTheSetUnsaved)
{
    FakeFileDialogs dialogs;
    FakeMessageBoxes boxes;
    MainWindow window(services());
    window.paramState().image = ValidRandomImage(3);
    window.paramState().sameAsFile = false;

    const std::filesystem::path readOnly = workFolder() / "kept.ign";
    writeText(readOnly, "kept");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read);
    const std::pair<std::filesystem::path, const char*> refused[] = {
        {workFolder() / "no_such_folder" / "x.ign", "No such file or directory"},
        {readOnly, "Permission denied"},
    };
    for (const auto& [target, reason] : refused) {
        boxes.shown.clear();
        dialogs.saveAnswers = {target.string()};
        menuItem(window, "MenuSave")->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Open file error!\n\n" + target.string() + "\n" + reason);
        EXPECT_FALSE(window.paramState().sameAsFile) << "a failed save does not mark the set saved";
        EXPECT_TRUE(window.paramState().currentFile.empty());
    }
    boxes.shown.clear();

    const std::filesystem::path file = workFolder() / "saved.ign";
    dialogs.saveAnswers = {file.string()};
    menuItem(window, "MenuSave")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window.paramState().sameAsFile);
    EXPECT_EQ(window.paramState().currentFile, file.string());
    EXPECT_EQ(dialogs.shown.back().request.defaultSuffix, "ign");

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

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((workFolder() / "A.TXT").string())),
                  QUrl::fromLocalFile(QString::fromStdString(first.string())),
                  QUrl::fromLocalFile(QString::fromStdString(second.string()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_EQ(window.paramState().currentFile, first.string());
    EXPECT_EQ(paramFileOf(window.paramState().image), paramFileOf(PageStableImage(4)));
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
    EXPECT_EQ(window.paramState().image, ValidRandomImage(6));

    boxes.answers = {platform::MessageResult::Yes};
    ParamState expected = window.paramState();
    SetDefaultParams(expected, PAGE_ALL);
    ValidateParams(expected);
    menuItem(window, "MenuNew")->trigger();
    EXPECT_EQ(paramFileOf(window.paramState().image), paramFileOf(expected.image));
    EXPECT_TRUE(window.paramState().currentFile.empty());
    EXPECT_TRUE(window.undoRing().canUndo()) << "New is a change that can be undone";
}

} // namespace
