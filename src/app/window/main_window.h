#pragma once

#include "app/bars/main_tool_bar.h"
#include "app/bars/widget_status_label.h"
#include "app/languages/language_switch.h"
#include "app/window/main_loop.h"
#include "app/window/window_parts.h"
#include "app/window/window_services.h"
#include "common/window_title.h"
#include "params/param_file_writer.h"
#include "params/param_state.h"
#include "params/settings_store.h"
#include "params/settings_switch_file.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CCOMCOM;
class ComMenu;
class ComMenuHost;
class DeviceSession;
class DeviceSessionHost;
class FormPrintHost;
class FormPrinter;
class MainStatusBar;
class MonitorRecorder;
class PageDispatcher;
class PageHost;
class QKeyEvent;
class QTabWidget;
class QVBoxLayout;
class RecentFiles;
class RecorderHost;
class TFormAbout;
class UndoHost;
class UndoRing;
class UnitComparisonHost;
class UpdateCheck;
class UpdateCheckHost;
class WindowPageHost;
class WindowPrintHost;
class WindowRecorderHost;
class WindowSessionHost;
class WindowUndoHost;
class WindowUpdateHost;
namespace platform {
class PortShareServer;
}

// The program's main window (TMainForm): owns the parameter state and the
// parts that keep and show it (WindowParts), builds them and wires them
// together through the hosts, runs the start-up, the 55 ms loop and the
// shut-down, and carries out the commands of the menus, tool bar and keys.
// Everything it needs from outside comes in `services`.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `arguments`: the command line after the program name.
    explicit MainWindow(const WindowServices& services, const QStringList& arguments = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the caption from the file and link state.
    void UpdateWindowTitle();
    void UpdateWindowTitle(const WindowTitleState& state);

    // Makes `language` (LanguageIndex value) current and rewrites every text.
    void ChooseLanguage(int language);

    // Where pages and the window's other parts join the language switch.
    LanguageHooks& languageHooks() { return languageHooks_; }
    PageDispatcher& pages() { return *parts_.pages; }
    MonitorRecorder& recorder() { return *parts_.recorder; }
    // What the undo ring, the pages, the device session, the recorder and
    // player, the update check, printing and the COM menu see of the window.
    UnitComparisonHost& comparisonHost();
    UndoHost& undoHost();
    PageHost& pageHost();
    DeviceSessionHost& sessionHost();
    RecorderHost& recorderHost();
    UpdateCheckHost& updateHost();
    FormPrintHost& printHost();
    ComMenuHost& comMenuHost();
    // Print (Ctrl+P) and Print All.
    FormPrinter& printer() { return *printer_; }

    MainStatusBar& StatusBar1() { return *parts_.statusBar; }
    const MainToolBar& toolBar() const { return parts_.tools; }
    const MainMenu& mainMenu() const { return parts_.menu; }
    QTabWidget& PageControl1() { return *parts_.pageControl; }

    // The timed messages: connection, result (with CGaugeProgram) and
    // comparison labels.
    StatusSlots& statusSlots() { return parts_.statusSlots; }

    MainLoop& mainLoop() { return *loop_; }
    CCOMCOM& link() { return *parts_.link; }
    DeviceSession& session() { return *parts_.session; }
    UndoRing& undoRing() { return *parts_.undo; }

    const ParamState& paramState() const { return state_; }
    ParamState& paramState() { return state_; }
    const AppSettings& appSettings() const;
    const TestSwitches& testSwitches() const;
    // The command line asked for no update check this run.
    bool noPatchCheck() const { return noPatchCheck_; }
    // DefaultFile: data.ign in the executable's folder.
    const std::string& defaultFile() const { return defaultFile_; }
    // NewInstallation: Program is refused until a file is opened or the unit read.
    bool newInstallation() const { return appSettings().newInstallation != 0; }

    // The commands (menu items, tool bar and keys reach them too).
    void NewParameters(bool pageOnly, int answer);
    // flags: OPEN_FROM_DEFAULT_FILE, OPEN_ACTIVE_PAGE.
    void OpenParamFileDialog(int flags);
    // page: PAGE_ALL or a page index.
    void OpenParamFile(int page, const std::string& path);
    // fromDefaultFile: the dialog starts at DefaultFile.
    void SaveParamFileDialog(bool fromDefaultFile);
    void MenuReadClick();
    void MenuVerifyClick();
    void MenuProgramClick();
    void MenuResetClick();
    // Undo and Redo take back or bring again a change; what is being typed
    // is committed first, as a change of its own. Neither works while a
    // recording plays: the pages show its set then.
    void SpeedButtonZpetClick();
    void SpeedButtonZnovuClick();
    void MenuMonitorPlayerClick();
    void MenuContensClick();
    void MenuSaveAllNewClick();
    void MenuCompareAllClick();
    // The port-sharing message of a sibling tool.
    void HandlePortShareMessage(int port, std::uint32_t code);
    // Opens the first dropped .ign file.
    void HandleDroppedFiles(const QStringList& paths);

    static constexpr int OPEN_FROM_DEFAULT_FILE = 1;
    static constexpr int OPEN_ACTIVE_PAGE = 2;

Q_SIGNALS:
    // The user picked a language from the menu.
    void languageChosen(int language);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The map editors' shortcut keys, taken before the focused control sees them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    void buildStatusSlots(QVBoxLayout& column);
    void connectCommands();
    void FormCreate(const QStringList& arguments);
    void FormClose();
    // From here on no page control reports a change.
    void silencePages();
    void loadSettings();
    // The window's own entries into the settings before each save.
    void gatherSettings(AppSettings& app);
    void saveSettings();
    AppSettings& app();
    void setUpFixedControls();
    MainLoop::Steps tickSteps();
    void enableDeviceCommands();
    // The player started, moved or stopped: its controls, and the pages and
    // Undo and Redo, which take no edits while a recording plays.
    void followPlayer();
    // Ctrl+PgDn / Ctrl+PgUp and Ctrl+Tab / Ctrl+Shift+Tab: the next or
    // previous shown page; true when taken.
    bool stepPage(const QKeyEvent& key);
    // The key of Undo or Redo, whose own handling a box must not get.
    bool isUndoOrRedoKey(const QKeyEvent& key) const;
    // Undo or Redo by their keys with the focus on the pages; true when taken.
    bool undoOrRedoKey(const QWidget& focused, const QKeyEvent& key);
    // A change still in the controls committed, the active page read into
    // the image, the image clamped and the page shown again.
    void takeActivePage();
    void updateMonitor();
    int activePageIndex() const;
    ParamFileContext paramFileContext() const;
    // UnitBikeCode: -1 until the unit reported one.
    int unitBikeCode() const;
    std::string message(int number) const;
    // Hides status slot 2 after a file command.
    void hideResult();
    void setDialogFiles(const std::string& path);

    WindowServices services_;
    ParamState state_;
    bool noPatchCheck_ = false;
    std::string defaultFile_;
    // OpenDialog1 / SaveDialog1: the file name each dialog starts with.
    std::string openDialogFile_;
    std::string saveDialogFile_;

    LanguageHooks languageHooks_;

    TFormAbout* about_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;
    std::unique_ptr<WidgetStatusLabel> connectionLabel_;
    std::unique_ptr<WidgetStatusLabel> resultLabel_;
    std::unique_ptr<WidgetStatusControl> resultGauge_;
    std::unique_ptr<WidgetStatusLabel> congruenceLabel_;

    // The hosts outlive the parts they serve.
    std::unique_ptr<WindowUndoHost> undoHost_;
    std::unique_ptr<WindowPageHost> pageHost_;
    std::unique_ptr<WindowSessionHost> sessionHost_;
    std::unique_ptr<WindowRecorderHost> recorderHost_;
    std::unique_ptr<WindowUpdateHost> updateHost_;
    std::unique_ptr<WindowPrintHost> printHost_;
    WindowParts parts_;

    UpdateCheck* updateCheck_ = nullptr;
    std::unique_ptr<FormPrinter> printer_;
    MainLoop* loop_ = nullptr;
    // Whether Read, Verify and Program were last enabled; none before the first time.
    std::optional<bool> deviceCommandsEnabled_;
    platform::PortShareServer* portShare_ = nullptr;
    bool closed_ = false;
    bool startSaveWaits_ = false; // until the window's first frame
};
