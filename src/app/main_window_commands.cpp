// The commands of the main window's menus, tool bar and keys.
#include "app/main_window.h"
#include "common/message_ids.h"

#include "app/about_box.h"
#include "app/build_stamp.h"
#include "app/default_setting_question.h"
#include "app/form_printer.h"
#include "app/main_menu.h"
#include "app/pages/page_dispatcher.h"
#include "app/param_file_open.h"
#include "app/player_panel.h"
#include "app/recent_files.h"
#include "app/refused_file_text.h"
#include "app/window_hosts.h"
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
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>

namespace {

// Label and pattern alternate, split by a bar, so the bars must stay in pairs: here two labels
// with the patterns *.ign and *.*.
constexpr const char* OPEN_FILTER = "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*";
constexpr const char* SAVE_FILTER = "Ignition Parametrs(*.ign)|*.ign";
// Written without the dot, unlike the patterns in the filters above.
constexpr const char* PARAM_FILE_SUFFIX = "ign";

// The maker's manual, English (also for German) and Czech.
constexpr const char* MANUAL_HOST = "https://www.korvelan.com";
// Joined straight onto MANUAL_HOST, which ends without a slash, so each path has to start with
// one.
constexpr const char* MANUAL_PATH_EN = "/en/vyrobky/vexa/manual_midross_vexa4_v96_en.pdf";
constexpr const char* MANUAL_PATH_CZ = "/cz/vyrobky/vexa/manual_midross_vexa4_v96_cz.pdf";
constexpr std::string_view LINK_ERROR_TEXT =
    "###Error by opening www link##Fehler beim öffnen der www Link##Chyba při otevírání www "
    "odkazu";
// A device command that came before the session took the one still waiting.
constexpr std::string_view REQUEST_REPLACED_TEXT =
    "###The previous command was replaced before it ran##Der vorherige Befehl wurde ersetzt, "
    "bevor er ausgeführt wurde##Předchozí příkaz byl nahrazen dříve, než se provedl";
// Milliseconds: the notice stands for three seconds.
constexpr int REQUEST_REPLACED_MS = 3000;
constexpr int RESULT_SLOT_PRIORITY = 10;

// Tells the state of the keyboard at the moment of the call, so it has to be asked inside the
// click handler and not stored for later.
bool ctrlHeld()
{
    return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

// The type is checked before anything opens the file: opening a named pipe
// would wait for a writer and leave the window stuck. errno says why a file
// is refused.
bool readable(const std::string& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes. When it fails it leaves its
    // own errno, for example ENOENT for a missing file, and that becomes the reason shown.
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        // stat succeeded here and set no reason, so one is put in by hand: EISDIR for a folder,
        // EPERM for a pipe, socket or device.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EPERM;
        return false;
    }
    std::uint64_t length = 0;
    // Only opening shows whether the user may read the file. The length is there because the call
    // asks for it and is dropped.
    return OpenRegularFileForReading(path, length) != nullptr;
}

// Splits the remembered file into the folder and the name the dialog starts with. Despite its
// name, folder is a file path too, and only its parent is used. With file "/bikes/a.ign" the
// dialog starts in "/bikes" with "a.ign"; with file "a.ign" and folder "/data/b.ign" it starts in
// "/data" with "a.ign".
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
    statusSlots_.ShowStatusText(StatusSlots::SLOT_RESULT, std::nullopt, 0, clNone, clNone,
                                RESULT_SLOT_PRIORITY);
}

void MainWindow::setDialogFiles(const std::string& path)
{
    openDialogFile_ = path;
    saveDialogFile_ = path;
}

// MenuProgramClick takes -1 from here as "no bike code known" and then skips its comparison.
int MainWindow::unitBikeCode() const
{
    return session_->liveValues().unitBikeCode;
}

// A snapshot for writing parameter files: unit texts, live calibration values and link state are
// read at the moment of the call, so take a fresh one for each save. Port 0 counts as not
// connected.
ParamFileContext MainWindow::paramFileContext() const
{
    ParamFileContext context;
    const IdentityTexts& unit = session_->identityTexts();
    context.unitDateLabel = unit.date;
    context.unitTimeLabel = unit.time;
    context.unitTextLabel = unit.unit;
    context.buildDate = BuildDate();
    context.buildTime = BuildTime();
    context.connected = link_->connectedPort() != 0;
    const MonitorLiveValues& live = session_->liveValues();
    context.calibrationEE = live.ee.value;
    context.calibrationFlash = live.flash.value;
    context.calibrationNew = live.measured.value;
    return context;
}

// Ties menu items and tool buttons to the same methods, so both ways in behave alike. Call it
// once: a second call would connect the lambdas again and each click would run its command twice.
void MainWindow::connectCommands()
{
    // Passing this as the context ends the connection when the window is destroyed, so no command
    // can run on a dead window.
    const auto onMenu = [this](const char* name, auto command) {
        connect(&menuAction(name), &QAction::triggered, this, command);
    };
    onMenu("MenuNew", [this] { NewParameters(false, 0); });
    onMenu("MenuNewPage", [this] { NewParameters(true, 0); });
    onMenu("MenuOpen", [this] { OpenParamFileDialog(0); });
    onMenu("MenuOpenExeDir", [this] { OpenParamFileDialog(OPEN_FROM_DEFAULT_FILE); });
    onMenu("MenuOpenPage", [this] { OpenParamFileDialog(OPEN_ACTIVE_PAGE); });
    onMenu("MenuSave", [this] { SaveParamFileDialog(false); });
    onMenu("MenuSaveExeDir", [this] { SaveParamFileDialog(true); });
    onMenu("MenuPrint", [this] { printer_->Print(); });
    onMenu("MenuPrintAll", [this] { printer_->PrintAll(); });
    onMenu("MenuExit", [this] { close(); });
    onMenu("MenuRead", [this] { MenuReadClick(); });
    onMenu("MenuVerify", [this] { MenuVerifyClick(); });
    onMenu("MenuProgram", [this] { MenuProgramClick(); });
    onMenu("MenuReset", [this] { MenuResetClick(); });
    onMenu("MenuAdvanceMinus", [this] { pages_->mapEditors().StepFocusedEditor(-1); });
    onMenu("MenuAdvancePlus", [this] { pages_->mapEditors().StepFocusedEditor(+1); });
    onMenu("MenuZpet", [this] { undo_->Undo(); });
    onMenu("MenuZnovu", [this] { undo_->Redo(); });
    onMenu("MenuMonitorPlayer", [this] { MenuMonitorPlayerClick(); });
    onMenu("MenuContens", [this] { MenuContensClick(); });
    onMenu("MenuAbout", [this] { about_->ShowAbout(0); });
    onMenu("MenuSaveAllNew", [this] { MenuSaveAllNewClick(); });
    onMenu("MenuCompareAll", [this] { MenuCompareAllClick(); });
    // The position in LANGUAGE_MENU_ITEMS is the language number itself, so the order of that list
    // matters. It is captured by value because the loop variable is gone by the time an item is
    // chosen.
    for (int language = 0; language < static_cast<int>(LANGUAGE_MENU_ITEMS.size()); ++language) {
        onMenu(LANGUAGE_MENU_ITEMS[language], [this, language] {
            // The page is shown again in the new language: what is typed goes in first.
            pages_->CommitChangesNow();
            // The language is switched before the pages are loaded, so that they fill in the new
            // one, and listeners hear of it last, when the window already shows it.
            ChooseLanguage(language);
            pages_->LoadPages(false);
            Q_EMIT languageChosen(language);
        });
    }

    // PageControl1Change: the page shown is loaded from the image.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
    connect(tools_.SpeedButtonNew, &QToolButton::clicked, this,
            [this] { NewParameters(false, 0); });
    // Ctrl with the click does what MenuOpenExeDir does; the Save button pairs with MenuSaveExeDir
    // in the same way.
    connect(tools_.SpeedButtonOpen, &QToolButton::clicked, this,
            [this] { OpenParamFileDialog(ctrlHeld() ? OPEN_FROM_DEFAULT_FILE : 0); });
    connect(tools_.SpeedButtonSave, &QToolButton::clicked, this,
            [this] { SaveParamFileDialog(ctrlHeld()); });
    // Goes through the menu action and not straight to the printer, so a disabled menu item also
    // stops the button.
    connect(tools_.SpeedButtonPrint, &QToolButton::clicked, &menuAction("MenuPrint"),
            &QAction::trigger);
    connect(tools_.SpeedButtonZpet, &QToolButton::clicked, this, [this] { undo_->Undo(); });
    connect(tools_.SpeedButtonZnovu, &QToolButton::clicked, this, [this] { undo_->Redo(); });
    connect(tools_.CheckBoxProgHned, &QCheckBox::toggled, this,
            [this] { pageHost_->updateProgramAfterChangeColour(); });
    connect(tools_.ButtonRead, &QPushButton::clicked, this, [this] { MenuReadClick(); });
    connect(tools_.ButtonVerify, &QPushButton::clicked, this, [this] { MenuVerifyClick(); });
    connect(tools_.ButtonProgram, &QPushButton::clicked, this, [this] { MenuProgramClick(); });
}

// Puts the default values into the whole set or, with pageOnly, into the active page alone. An
// answer of 0 asks the user first, 1 goes ahead without asking, and a "no" or another number
// changes nothing.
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
    SetDefaultParams(state_, page);
    // Loading comes before committing: a commit that begins by reading the active page would
    // otherwise write the old control values back over the defaults.
    pages_->LoadPages(false);
    pages_->CommitPageChanges();
    hideResult();
    // The set no longer stands for a file on disk, so the name is cleared before the title is
    // built again.
    state_.currentFile.clear();
    UpdateWindowTitle();
    recentFiles_->AddToHistory("");
}

// The two flags are separate bits and may be combined: one limits the load to the active page, the
// other starts the dialog at the default file.
void MainWindow::OpenParamFileDialog(int flags)
{
    const int page = (flags & OPEN_ACTIVE_PAGE) != 0 ? activePageIndex() : PAGE_ALL;
    if ((flags & OPEN_FROM_DEFAULT_FILE) != 0) {
        // This stays in force after a cancelled dialog, so the next plain Open or Save starts at
        // the default file as well.
        setDialogFiles(defaultFile_);
    }
    const std::optional<std::string> chosen = platform::fileDialogs().openFile(
        dialogRequest(openDialogFile_, app_.dialogFile, OPEN_FILTER));
    if (!chosen) {
        return;
    }
    // Only a file that can be read ends a new installation; one that cannot
    // leaves Program refused as before.
    if (app_.newInstallation != 0 && readable(*chosen)) {
        app_.newInstallation = 0;
        saveSettings();
    }
    // Called for an unreadable file too, because OpenParamFile is what tells the user why it was
    // refused.
    OpenParamFile(page, *chosen);
}

// Loads a file into the whole set or one page. An unreadable file is turned away before anything
// changes. After that the reader decides, and only an accepted file becomes the current file,
// enters the undo ring and moves to the history.
void MainWindow::OpenParamFile(int page, const std::string& path)
{
    // Cleared so that a code left by some earlier call can't be shown as the reason for this
    // refusal.
    errno = 0;
    if (!readable(path)) {
        ShowMessageBox(
            RefusedFileText(message(MSG_OPEN_FILE_ERROR), path, SystemRefusalReason(errno)), "");
        // A file that can't be opened leaves the history; one that opens but is refused for its
        // content stays listed.
        recentFiles_->RemoveFromHistory(path);
        hideResult();
        return;
    }
    // An edit being typed in loses the focus and commits first.
    tools_.CheckBoxProgHned->setFocus();
    pages_->CommitChangesNow();

    errno = 0;
    const ParamFileReadResult result =
        ReadParamFileTwoPasses(state_, path, page, testSwitches_.testMode);
    // A refused file always says so, with the file and the reason.
    const std::string reason = ParamFileRefusalReason(result.status, errno);
    // An accepted file may still bring messages, which are shown as they stand. For a refused one
    // each message also gets the path and the reason.
    for (int number : result.messages) {
        ShowMessageBox(result.accepted() ? message(number)
                                         : RefusedFileText(message(number), path, reason),
                       "");
    }
    // Covers a refusal for which the reader gave no message number.
    if (!result.accepted() && result.messages.empty()) {
        ShowMessageBox(RefusedFileText(message(MSG_OPEN_FILE_ERROR), path, reason), "");
    }
    // Done for a refused file too, so the controls again show what state_ holds.
    pages_->LoadPages(true);
    if (result.accepted()) {
        app_.newInstallation = 0;
        undo_->RecordParamChange();
        pages_->CommitPageChanges();
        setDialogFiles(path);
        state_.currentFile = path;
        app_.dialogFile = path;
        UpdateWindowTitle();
        recentFiles_->AddToHistory(path);
    }
    hideResult();
}

// Asks for the name first, so a cancelled dialog leaves the pages and the image untouched.
void MainWindow::SaveParamFileDialog(bool fromDefaultFile)
{
    if (fromDefaultFile) {
        setDialogFiles(defaultFile_);
    }
    std::optional<std::string> chosen = platform::fileDialogs().saveFile(
        dialogRequest(saveDialogFile_, app_.dialogFile, SAVE_FILTER));
    if (!chosen) {
        return;
    }
    // Has to come before the write, or the file would lack what is still only in the active page's
    // controls.
    takeActivePage();
    // A file that could not be written leaves the set unsaved.
    errno = 0;
    if (!SaveParamFile(*chosen, state_.image, paramFileContext())) {
        ShowMessageBox(
            RefusedFileText(message(MSG_OPEN_FILE_ERROR), *chosen, SystemRefusalReason(errno)), "");
        return;
    }
    // Reached only after a successful write. From here on the image as written is the saved state.
    state_.savedImage = state_.image;
    state_.sameAsFile = true;
    state_.currentFile = *chosen;
    app_.dialogFile = *chosen;
    // Both dialogs start from the file just saved, never from the one it was opened as.
    setDialogFiles(*chosen);
    UpdateWindowTitle();
    recentFiles_->AddToHistory(*chosen);
}

// Brings the image up to date before it is saved, verified or programmed. The order matters: typed
// text is committed, the page is read into the image, the image is validated, and the page is
// loaded again so that it shows any value validation changed.
void MainWindow::takeActivePage()
{
    pages_->CommitChangesNow();
    pages_->ReadActivePage();
    ValidateParams(state_);
    pages_->LoadPages(false);
}

// The session keeps one waiting request, with 0 for none, so the check has to come before the new
// one is posted. Verify clicked while Read still waits shows the yellow notice; Read clicked twice
// shows none.
void MainWindow::postRequest(int request)
{
    if (session_->pendingRequest() != 0 && session_->pendingRequest() != request) {
        statusSlots_.ShowStatusText(StatusSlots::SLOT_RESULT, REQUEST_REPLACED_TEXT,
                                    REQUEST_REPLACED_MS, clBlack, clYellow);
    }
    session_->PostRequest(request);
}

void MainWindow::MenuReadClick()
{
    postRequest(SESSION_READ);
}

void MainWindow::MenuVerifyClick()
{
    takeActivePage();
    postRequest(SESSION_VERIFY);
}

// Three gates come before programming: a connected port, an installation that is no longer new,
// and a matching bike or the user's consent. Only then is the active page taken and the request
// posted.
void MainWindow::MenuProgramClick()
{
    if (link_->connectedPort() == 0) {
        return;
    }
    if (app_.newInstallation != 0) {
        platform::messageBoxes().show(message(MSG_ATTENTION), message(MSG_NEW_INSTALLATION),
                                      platform::MessageButtons::Ok, platform::MessageIcon::Error);
        return;
    }
    const int unitBike = unitBikeCode();
    // A code of -1 can't be compared and raises no question. Unit 3 against image 5 asks; 5
    // against 5 goes straight on.
    if (unitBike != -1 && unitBike != FieldRaw(state_.image, field::BikeCode)) {
        if (platform::messageBoxes().show(
                message(MSG_WARNING), message(MSG_DIFFERENT_BIKE),
                platform::MessageButtons::OkCancel, platform::MessageIcon::Warning,
                platform::MessageResult::Cancel) != platform::MessageResult::Ok) {
            return;
        }
    }
    takeActivePage();
    // Set before the request is posted, so the flag is already there when the session takes the
    // request.
    session_->setProgramAll(true);
    postRequest(SESSION_PROGRAM);
}

void MainWindow::MenuResetClick()
{
    postRequest(SESSION_RESET);
}

void MainWindow::MenuMonitorPlayerClick()
{
    // The stored flag leads; the menu's check mark and the panel are then set from it, which keeps
    // the three in step.
    app_.monitorPlayerVisible = !app_.monitorPlayerVisible;
    menuAction("MenuMonitorPlayer").setChecked(app_.monitorPlayerVisible);
    playerPanel_->setVisible(app_.monitorPlayerVisible);
    saveSettings();
}

void MainWindow::MenuContensClick()
{
    const std::string link = std::string(MANUAL_HOST) +
                             (LanguageIndex() == LANGUAGE_CZECH ? MANUAL_PATH_CZ : MANUAL_PATH_EN);
    // When no browser opens, the message carries the link itself, so the user can still copy it.
    if (!platform::urlOpener().openUrl(link)) {
        ShowMessageBox(SelectLanguageText(LINK_ERROR_TEXT) + " " + link + " !", "");
    }
}

void MainWindow::MenuSaveAllNewClick()
{
    pages_->CommitChangesNow();
    recorder_->LogParamImage(0);
    // The callback gets the image by reference, so the bike page may change it on the way. Each
    // number that comes back is one message box.
    for (int number :
         SaveAllNew(state_, services_.workingFolder, paramFileContext(),
                    [this](ParamImage& image) { pages_->RoundTripThroughBikePage(image); })) {
        ShowMessageBox(message(number), "");
    }
}

void MainWindow::MenuCompareAllClick()
{
    if (CompareAllNew(services_.workingFolder)) {
        ShowMessageBox(std::string(COMPARE_ALL_NEW_NOTICE), "");
    }
}
