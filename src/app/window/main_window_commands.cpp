// The commands of the main window's menus, tool bar and keys.
#include "app/window/main_window.h"
#include "common/message_ids.h"

#include "app/about/about_box.h"
#include "app/about/build_stamp.h"
#include "app/bars/main_menu.h"
#include "app/bars/recent_files.h"
#include "app/live/player_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/printing/form_printer.h"
#include "app/window/default_setting_question.h"
#include "app/window/different_bike_question.h"
#include "app/window/param_file_open.h"
#include "app/window/refused_file_text.h"
#include "app/window/window_settings.h"
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "link/session_codes.h"
#include "params/archive_reader.h"
#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_validation.h"
#include "params/service_batch.h"
#include "params/undo_ring.h"
#include "platform/file_dialogs.h"
#include "platform/url_opener.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QTabWidget>
#include <QToolButton>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr const char* OPEN_FILTER = "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*";
constexpr const char* SAVE_FILTER = "Ignition Parametrs(*.ign)|*.ign";
// Passed with both filters, so a name typed without an ending can be completed by the dialog. It
// is written without the dot.
constexpr const char* PARAM_FILE_SUFFIX = "ign";

// The maker's manual, English (also for German) and Czech.
constexpr const char* MANUAL_HOST = "https://www.korvelan.com";
// Path only: MenuContensClick puts it straight behind MANUAL_HOST, which has no slash at its end,
// so this one must begin with a slash.
constexpr const char* MANUAL_PATH_EN = "/en/vyrobky/vexa/manual_midross_vexa4_v96_en.pdf";
constexpr const char* MANUAL_PATH_CZ = "/cz/vyrobky/vexa/manual_midross_vexa4_v96_cz.pdf";
// The texts stand in the order English, German, Czech, parted by ##. SelectLanguageText takes out
// the one to show, so a text must not contain ## itself.
constexpr std::string_view LINK_ERROR_TEXT =
    "###Error by opening www link##Fehler beim öffnen der www Link##Chyba při otevírání www "
    "odkazu";
constexpr int RESULT_SLOT_PRIORITY = 10;

// Lets one tool bar button serve two commands: held during the click, Ctrl makes Open and Save
// start at the default file, as their MenuOpenExeDir and MenuSaveExeDir items do.
bool ctrlHeld()
{
    return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

// The type is checked before anything opens the file: opening a named pipe
// would wait for a writer and leave the window stuck. errno says why a file
// is refused.
bool readable(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file passes and a link to a folder or a
    // pipe is judged by its target.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        // stat succeeded and so left no error of its own; the callers' message needs one. A folder
        // gives EISDIR; for a pipe or device FileRefusalReason uses its own text instead of EPERM.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EPERM;
        return false;
    }
    // The call wants somewhere to put the length; here only whether the file opens matters.
    std::uint64_t length = 0;
    return OpenRegularFileForReading(path, length) != nullptr;
}

// `file` is the name to start with. `folder` is also the path of a file, used for its parent when
// `file` has no folder: "/a/b/x.ign" starts in "/a/b" with "x.ign", while an empty `file` with
// `folder` "/c/d.ign" starts in "/c" with no name filled in.
platform::FileDialogRequest dialogRequest(const std::string& file, const std::string& folder,
                                          const char* filter)
{
    platform::FileDialogRequest request;
    const std::filesystem::path path(file);
    request.folder = path.has_parent_path() ? path.parent_path().string()
                                            : std::filesystem::path(folder).parent_path().string();
    request.fileName = path.filename().string();
    request.filter = filter;
    request.defaultSuffix = PARAM_FILE_SUFFIX;
    return request;
}

} // namespace

std::string MainWindow::message(int number) const
{
    return programMessages().Message(number);
}

void MainWindow::hideResult()
{
    // An empty optional instead of a text is what clears the slot, so the time and both colours
    // carry no information.
    parts_.statusSlots.ShowStatusText(StatusSlots::SLOT_RESULT, std::nullopt, 0, clNone, clNone,
                                      RESULT_SLOT_PRIORITY);
}

// Open and Save keep separate names but are set together here, so after a successful open or save
// both start at the same file.
void MainWindow::setDialogFiles(const std::string& path)
{
    openDialogFile_ = path;
    saveDialogFile_ = path;
}

int MainWindow::unitBikeCode() const
{
    return parts_.session->liveValues().unitBikeCode;
}

ParamFileContext MainWindow::paramFileContext() const
{
    // A snapshot of the unit's texts, the build stamp and the live calibration values, taken when
    // a file is about to be written. SaveParamFile and SaveAllNew get the same contents through
    // it.
    ParamFileContext context;
    const IdentityTexts& unit = parts_.session->identityTexts();
    context.unitDateLabel = unit.date;
    context.unitTimeLabel = unit.time;
    context.unitTextLabel = unit.unit;
    context.buildDate = BuildDate();
    context.buildTime = BuildTime();
    // Port 0 means no connection, the same test MenuProgramClick makes.
    context.connected = parts_.link->connectedPort() != 0;
    const MonitorLiveValues& live = parts_.session->liveValues();
    context.calibrationEE = live.ee.value;
    context.calibrationFlash = live.flash.value;
    context.calibrationNew = live.measured.value;
    return context;
}

// Joins menu items and tool bar buttons to the command methods, so both ways in run the same code.
// The lambdas look up the parts when they run, but the menu and tool bar must already be built
// when this is called.
void MainWindow::connectCommands()
{
    const MainMenu& menu = parts_.menu;
    // `this` is the context object of the connection, so Qt drops it when the window is destroyed
    // and no command runs on a dead window.
    const auto onMenu = [this](QAction* item, auto command) {
        connect(item, &QAction::triggered, this, command);
    };
    onMenu(menu.MenuNew, [this] { NewParameters(false, 0); });
    onMenu(menu.MenuNewPage, [this] { NewParameters(true, 0); });
    onMenu(menu.MenuOpen, [this] { OpenParamFileDialog(0); });
    onMenu(menu.MenuOpenExeDir, [this] { OpenParamFileDialog(OPEN_FROM_DEFAULT_FILE); });
    onMenu(menu.MenuOpenPage, [this] { OpenParamFileDialog(OPEN_ACTIVE_PAGE); });
    onMenu(menu.MenuSave, [this] { SaveParamFileDialog(false); });
    onMenu(menu.MenuSaveExeDir, [this] { SaveParamFileDialog(true); });
    onMenu(menu.MenuPrint, [this] { printer_->Print(); });
    onMenu(menu.MenuPrintAll, [this] { printer_->PrintAll(); });
    onMenu(menu.MenuExit, [this] { close(); });
    onMenu(menu.MenuRead, [this] { MenuReadClick(); });
    onMenu(menu.MenuVerify, [this] { MenuVerifyClick(); });
    onMenu(menu.MenuProgram, [this] { MenuProgramClick(); });
    onMenu(menu.MenuReset, [this] { MenuResetClick(); });
    onMenu(menu.MenuAdvanceMinus, [this] { parts_.pages->mapEditors().StepFocusedEditor(-1); });
    onMenu(menu.MenuAdvancePlus, [this] { parts_.pages->mapEditors().StepFocusedEditor(+1); });
    onMenu(menu.MenuZpet, [this] { SpeedButtonZpetClick(); });
    onMenu(menu.MenuZnovu, [this] { SpeedButtonZnovuClick(); });
    onMenu(menu.MenuMonitorPlayer, [this] { MenuMonitorPlayerClick(); });
    onMenu(menu.MenuContens, [this] { MenuContensClick(); });
    onMenu(menu.MenuAbout, [this] { about_->ShowAbout(0); });
    onMenu(menu.MenuSaveAllNew, [this] { MenuSaveAllNewClick(); });
    onMenu(menu.MenuCompareAll, [this] { MenuCompareAllClick(); });
    for (int language = 0; language < static_cast<int>(menu.languages.size()); ++language) {
        // `language` is captured by value: each item keeps its own index, where a reference would
        // dangle once the loop ends.
        onMenu(menu.languages[language], [this, language] {
            // The page is shown again in the new language: what is typed goes in first.
            parts_.pages->CommitChangesNow();
            ChooseLanguage(language);
            parts_.pages->LoadPages(false);
            Q_EMIT languageChosen(language);
        });
    }

    // The page shown is part of the recorded view.
    connect(parts_.pageControl, &QTabWidget::currentChanged, this,
            [this] { parts_.recorder->LogViewState(); });
    const MainToolBar& tools = parts_.tools;
    connect(tools.SpeedButtonNew, &QToolButton::clicked, this, [this] { NewParameters(false, 0); });
    connect(tools.SpeedButtonOpen, &QToolButton::clicked, this,
            [this] { OpenParamFileDialog(ctrlHeld() ? OPEN_FROM_DEFAULT_FILE : 0); });
    connect(tools.SpeedButtonSave, &QToolButton::clicked, this,
            [this] { SaveParamFileDialog(ctrlHeld()); });
    connect(tools.CheckBoxProgHned, &QCheckBox::toggled, this,
            [this] { parts_.tools.showProgramAfterChangeColour(); });
}

// `answer` 0 asks the user first, 1 goes ahead without a question, and any other value returns
// with nothing changed. A Yes turns 0 into 1, so both ways meet at the same test below.
void MainWindow::NewParameters(bool pageOnly, int answer)
{
    if (answer == 0 && AskForDefaultSetting() == platform::MessageResult::Yes) {
        answer = 1;
    }
    if (answer != 1) {
        return;
    }
    // Taken after the question: a playback may have shown another page meanwhile.
    const int page = pageOnly ? activePageIndex() : PAGE_ALL;
    // The state is changed first and the pages are then filled from it. The other way round they
    // would go on showing the old values.
    SetDefaultParams(state_, page);
    parts_.pages->LoadPages(false);
    parts_.pages->CommitPageChanges();
    hideResult();
    // The values no longer come from a file, so the name goes too, even when only one page was
    // reset. It must be cleared before the caption is rebuilt from it.
    state_.currentFile.clear();
    UpdateWindowTitle();
    recentFiles_->AddToHistory("");
}

// The flags are bits and may be combined: 3 would start at the default file and read only the
// active page.
void MainWindow::OpenParamFileDialog(int flags)
{
    const int page = (flags & OPEN_ACTIVE_PAGE) != 0 ? activePageIndex() : PAGE_ALL;
    if ((flags & OPEN_FROM_DEFAULT_FILE) != 0) {
        setDialogFiles(defaultFile_);
    }
    const std::optional<std::string> chosen = platform::fileDialogs().openFile(
        dialogRequest(openDialogFile_, app().dialogFile, OPEN_FILTER));
    if (!chosen) {
        return;
    }
    // Only a file that can be read ends a new installation; one that cannot
    // leaves Program refused as before.
    if (app().newInstallation != 0 && readable(*chosen)) {
        parts_.settings->endNewInstallation();
    }
    OpenParamFile(page, *chosen);
}

void MainWindow::OpenParamFile(int page, const std::string& path)
{
    // Cleared so that a reason left by some earlier call cannot appear in the message. readable()
    // leaves its own reason in errno.
    errno = 0;
    if (!readable(path)) {
        ErrorMessageBox(
            RefusedFileText(message(MSG_OPEN_FILE_ERROR), path, FileRefusalReason(path, errno)));
        // Only a file that cannot be opened is dropped from the recent files. One that opens but
        // is refused by the reader below stays listed.
        recentFiles_->RemoveFromHistory(path);
        hideResult();
        return;
    }
    // An edit being typed in loses the focus and commits first.
    parts_.tools.focusProgramAfterChange();
    parts_.pages->CommitChangesNow();

    // The calls since the last check may have set errno, so it is cleared again for the reader.
    errno = 0;
    const ParamFileReadResult result =
        ReadParamFileTwoPasses(state_, path, page, testSwitches().testMode);
    // A refused file always says so, with the file and the reason.
    const std::string reason = ParamFileRefusalReason(result.status, errno);
    // The reason was put together before this loop because showing a box can overwrite errno. An
    // accepted file may bring messages as well; they are shown plainly, without path and reason.
    for (int number : result.messages) {
        if (result.accepted()) {
            ShowMessageBox(message(number), "");
        } else {
            ErrorMessageBox(RefusedFileText(message(number), path, reason));
        }
    }
    // Covers a refusal for which the reader gave no message number, so that it does not pass in
    // silence.
    if (!result.accepted() && result.messages.empty()) {
        ErrorMessageBox(RefusedFileText(message(MSG_OPEN_FILE_ERROR), path, reason));
    }
    // Runs for a refused file too: the state is then unchanged and the pages show it again.
    parts_.pages->LoadPages(true);
    if (result.accepted()) {
        // Callers that do not come through OpenParamFileDialog end a new installation here, and
        // only with an accepted file.
        app().newInstallation = 0;
        parts_.undo->RecordParamChange();
        parts_.pages->CommitPageChanges();
        setDialogFiles(path);
        state_.currentFile = path;
        app().dialogFile = path;
        UpdateWindowTitle();
        recentFiles_->AddToHistory(path);
    }
    hideResult();
}

void MainWindow::SaveParamFileDialog(bool fromDefaultFile)
{
    if (fromDefaultFile) {
        setDialogFiles(defaultFile_);
    }
    std::optional<std::string> chosen = platform::fileDialogs().saveFile(
        dialogRequest(saveDialogFile_, app().dialogFile, SAVE_FILTER));
    if (!chosen) {
        return;
    }
    // Done only after a file was chosen, so cancelling the dialog leaves a half-typed value in its
    // control.
    takeActivePage();
    // A file that could not be written leaves the set unsaved.
    errno = 0;
    if (!SaveParamFile(*chosen, state_.image, paramFileContext())) {
        ErrorMessageBox(RefusedFileText(message(MSG_OPEN_FILE_ERROR), *chosen,
                                        FileRefusalReason(*chosen, errno)));
        return;
    }
    // From here the set counts as unchanged against the file. A failed write has returned above,
    // so the saved image, the file name and the caption still describe the earlier file.
    state_.savedImage = state_.image;
    state_.sameAsFile = true;
    state_.currentFile = *chosen;
    app().dialogFile = *chosen;
    // Both dialogs start from the file just saved, never from the one it was opened as.
    setDialogFiles(*chosen);
    UpdateWindowTitle();
    recentFiles_->AddToHistory(*chosen);
}

// Save, Verify and Program call this first, so that they work on what the user sees.
void MainWindow::takeActivePage()
{
    parts_.pages->CommitChangesNow();
    parts_.pages->ReadActivePage();
    // Clamping can alter values the controls still hold, so the pages are loaded once more
    // afterwards. Without that the screen and the image could differ.
    ValidateParams(state_);
    parts_.pages->LoadPages(false);
}

void MainWindow::MenuReadClick()
{
    // Only posts the request to the session. Unlike Verify and Program, it does not take the
    // active page into the image first.
    parts_.session->PostRequest(SESSION_READ);
}

void MainWindow::MenuVerifyClick()
{
    takeActivePage();
    parts_.session->PostRequest(SESSION_VERIFY);
}

void MainWindow::MenuProgramClick()
{
    // Without a connection the command ends silently, before any question is put to the user.
    if (parts_.link->connectedPort() == 0) {
        return;
    }
    if (app().newInstallation != 0) {
        platform::messageBoxes().show(message(MSG_ATTENTION), message(MSG_NEW_INSTALLATION),
                                      platform::MessageButtons::Ok, platform::MessageIcon::Error);
        return;
    }
    // The unit's code is -1 while it has reported none. When the answer is no, nothing is posted.
    if (!ProgramMayChangeBike(state_.image, true, unitBikeCode())) {
        return;
    }
    takeActivePage();
    parts_.session->PostRequest(SESSION_PROGRAM);
}

void MainWindow::MenuResetClick()
{
    parts_.session->PostRequest(SESSION_RESET);
}

void MainWindow::SpeedButtonZpetClick()
{
    // The keys reach here from a box even while the command is disabled.
    if (parts_.recorder->playbackLive()) {
        return;
    }
    // Must come before Undo. With 10 stored and 12 typed but not committed, the commit makes 12 a
    // change of its own and Undo returns to 10; otherwise Undo would take back the change before
    // it.
    parts_.pages->CommitWaitingChanges();
    parts_.undo->Undo();
}

void MainWindow::SpeedButtonZnovuClick()
{
    if (parts_.recorder->playbackLive()) {
        return;
    }
    // The same order as in Undo: a typed value is committed before the ring moves.
    parts_.pages->CommitWaitingChanges();
    parts_.undo->Redo();
}

void MainWindow::MenuMonitorPlayerClick()
{
    // The setting leads, and the menu's tick and the panel are both set from it, so the three stay
    // in step. It is saved at once rather than at the shut-down.
    app().monitorPlayerVisible = !app().monitorPlayerVisible;
    parts_.menu.MenuMonitorPlayer->setChecked(app().monitorPlayerVisible);
    parts_.playerPanel->setVisible(app().monitorPlayerVisible);
    saveSettings();
}

void MainWindow::MenuContensClick()
{
    const std::string link = std::string(MANUAL_HOST) +
                             (LanguageIndex() == LANGUAGE_CZECH ? MANUAL_PATH_CZ : MANUAL_PATH_EN);
    // When no browser could be started, the message carries the full link so the user can open it
    // by hand.
    if (!platform::urlOpener().openUrl(link)) {
        ShowMessageBox(SelectLanguageText(LINK_ERROR_TEXT) + " " + link + " !", "");
    }
}

void MainWindow::MenuSaveAllNewClick()
{
    parts_.pages->CommitChangesNow();
    parts_.recorder->LogParamImage(0);
    // SaveAllNew runs once, before the first box appears; the loop then shows the messages it
    // returned one by one. The callback lets it pass an image through the bike page without
    // knowing the pages itself.
    for (int number :
         SaveAllNew(state_, services_.workingFolder, paramFileContext(),
                    [this](ParamImage& image) { parts_.pages->RoundTripThroughBikePage(image); })) {
        ShowMessageBox(message(number), "");
    }
}

void MainWindow::MenuCompareAllClick()
{
    // Nothing is shown when the comparison returns false.
    if (CompareAllNew(services_.workingFolder)) {
        ShowMessageBox(std::string(COMPARE_ALL_NEW_NOTICE), "");
    }
}
