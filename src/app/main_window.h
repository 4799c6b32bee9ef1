#pragma once

#include "app/language_switch.h"
#include "app/main_loop.h"
#include "app/main_tool_bar.h"
#include "app/widget_status_label.h"
#include "app/window_services.h"
#include "common/status_slots.h"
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
#include <string>

class CCOMCOM;
class ComMenu;
class LinkComMenuHost;
class MonitorPanel;
class MonitorRecorder;
class FormPrinter;
class PlayerPanel;
class UpdateCheck;
class RecentFiles;
class QAction;
class RecorderHost;
class QKeyEvent;
class DeviceSession;
class MainStatusBar;
class PageDispatcher;
class QLabel;
class QProgressBar;
class QTabWidget;
class QVBoxLayout;
class TFormAbout;
class UndoRing;
class WindowPageHost;
class WindowPrintHost;
class WindowRecorderHost;
class WindowSessionHost;
class WindowStatusHost;
class WindowUndoHost;
class WindowUpdateHost;
namespace platform {
class PortShareServer;
}

// The program's main window (TMainForm): owns the parameter state, the serial
// link with its device session, the undo ring and the settings, builds the
// menu bar, tool bar, page control and status bar, runs the start-up, the
// 55 ms loop and the shut-down, and carries out the commands of the menus,
// tool bar and keys. Everything it needs from outside comes in `services`.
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
    PageDispatcher& pages() { return *pages_; }
    MonitorRecorder& recorder() { return *recorder_; }
    // What the recorder and player see of the window: its pages and map editors.
    RecorderHost& recorderHost();

    MainStatusBar& StatusBar1() { return *statusBar_; }
    const MainToolBar& toolBar() const { return tools_; }
    QTabWidget& PageControl1() { return *pageControl_; }

    // The timed messages: connection, result (with CGaugeProgram) and
    // comparison labels.
    StatusSlots& statusSlots() { return statusSlots_; }

    MainLoop& mainLoop() { return *loop_; }
    CCOMCOM& link() { return *link_; }
    DeviceSession& session() { return *session_; }
    UndoRing& undoRing() { return *undo_; }

    const ParamState& paramState() const { return state_; }
    ParamState& paramState() { return state_; }
    const AppSettings& appSettings() const { return app_; }
    const TestSwitches& testSwitches() const { return testSwitches_; }
    // The command line asked for no update check this run.
    bool noPatchCheck() const { return noPatchCheck_; }
    // DefaultFile: data.ign in the executable's folder.
    const std::string& defaultFile() const { return defaultFile_; }
    // NewInstallation: Program is refused until a file is opened or the unit read.
    bool newInstallation() const { return app_.newInstallation != 0; }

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
    friend class WindowPageHost;
    friend class WindowPrintHost;
    friend class WindowRecorderHost;
    friend class WindowSessionHost;
    friend class WindowStatusHost;
    friend class WindowUndoHost;
    friend class WindowUpdateHost;

    void buildLayout();
    void buildStatusSlots(QVBoxLayout& column);
    void connectCommands();
    void FormCreate(const QStringList& arguments);
    void FormClose();
    // From here on no page control reports a change.
    void silencePages();
    void loadSettings();
    void saveSettings();
    void setUpFixedControls();
    MainLoop::Steps tickSteps();
    void enableDeviceCommands();
    // Ctrl+PgDn / Ctrl+PgUp: the next or previous shown page; true when taken.
    bool stepPage(const QKeyEvent& key);
    // A change still in the controls committed, the active page read into
    // the image, the image clamped and the page shown again.
    void takeActivePage();
    // Posts a device request; says so when it replaces one not yet carried out.
    void postRequest(int request);
    void updateMonitor();
    // The monitor panel shows the session's monitor view.
    void showMonitorView();
    // ActivePageIndex: the page the user works on. Set only when a page
    // change is handled, so that a commit started by the change itself (a box
    // losing the focus as its page goes) still reads the page it belongs to.
    int activePageIndex() const { return activePage_; }
    // Brings a page of PageControl1 to the front; ignores one it does not have.
    void showPage(int page);
    void showConnectionText();
    // The status bar's connection panel text.
    std::string connectionText() const;
    // PageControl1Change: the page shown is loaded and its view recorded.
    void pageChanged();
    ParamFileContext paramFileContext() const;
    // UnitBikeCode: -1 until the unit reported one.
    int unitBikeCode() const;
    std::string message(int number) const;
    // The menu item of that name.
    QAction& menuAction(const char* name) const;
    // Hides status slot 2 after a file command.
    void hideResult();
    void setDialogFiles(const std::string& path);

    WindowServices services_;
    SettingsFiles settings_;
    ParamState state_;
    AppSettings app_;
    TestSwitches testSwitches_;
    bool noPatchCheck_ = false;
    int activePage_ = 0;
    std::string defaultFile_;
    // OpenDialog1 / SaveDialog1: the file name each dialog starts with.
    std::string openDialogFile_;
    std::string saveDialogFile_;

    WindowTitleState titleState_;
    LanguageHooks languageHooks_;

    MainStatusBar* statusBar_ = nullptr;
    MainToolBar tools_;
    // Read, Verify, Program and Reset of the device menu.
    std::array<QAction*, 4> deviceMenuItems_{};
    TFormAbout* about_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QLabel* comLabel_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    MonitorPanel* monitorPanel_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;
    PlayerPanel* playerPanel_ = nullptr;
    std::unique_ptr<WidgetStatusLabel> connectionLabel_;
    std::unique_ptr<WidgetStatusLabel> resultLabel_;
    std::unique_ptr<WidgetStatusControl> resultGauge_;
    std::unique_ptr<WidgetStatusLabel> congruenceLabel_;
    StatusSlots statusSlots_;

    std::unique_ptr<CCOMCOM> link_;
    std::unique_ptr<WindowStatusHost> statusHost_;
    std::unique_ptr<WindowUndoHost> undoHost_;
    std::unique_ptr<UndoRing> undo_;
    std::unique_ptr<WindowPageHost> pageHost_;
    std::unique_ptr<PageDispatcher> pages_;
    std::unique_ptr<WindowSessionHost> sessionHost_;
    std::unique_ptr<DeviceSession> session_;
    std::unique_ptr<LinkComMenuHost> comHost_;
    std::unique_ptr<WindowRecorderHost> recorderHost_;
    std::unique_ptr<MonitorRecorder> recorder_;
    std::unique_ptr<WindowUpdateHost> updateHost_;
    UpdateCheck* updateCheck_ = nullptr;
    std::unique_ptr<WindowPrintHost> printHost_;
    std::unique_ptr<FormPrinter> printer_;
    ComMenu* comMenu_ = nullptr;
    MainLoop* loop_ = nullptr;
    platform::PortShareServer* portShare_ = nullptr;
    bool closed_ = false;
};
