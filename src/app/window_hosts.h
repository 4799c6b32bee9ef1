/*
 * Declares seven adapters that let the undo ring, device session, parameter pages, recorder,
 * update check and printing reach the main window through abstract interfaces. Calls run from such
 * a component through its host interface into the window; the adapters keep no state beyond a
 * reference to that window. The window is not owned, so it has to outlive its adapters, and an
 * adapter has to outlive the component that calls it.
 */
#pragma once

#include "app/form_print_host.h"
#include "app/pages/page_host.h"
#include "app/update_check_host.h"
#include "link/device_session_host.h"
#include "link/recorder_host.h"
#include "params/undo_compare.h"
#include "params/undo_ring.h"

// A forward declaration is enough here because the adapters store only references. Code that calls
// into the window needs the full class.
class MainWindow;

// The title and status slots, as the undo ring and the device session use them.
class WindowStatusHost : public UnitComparisonHost {
public:
    // Explicit, so that a window passed where a host is expected is not silently turned into a
    // temporary adapter.
    explicit WindowStatusHost(MainWindow& window) : window_(window) {}

    void updateWindowTitle() override;
    // The optional keeps "no text" apart from an empty text. The view does not own its characters,
    // so an implementation that keeps the text beyond the call has to copy it.
    void showStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                        TColor fontColor, TColor backgroundColor, int priority) override;

private:
    // Bound once in the constructor: an adapter cannot be pointed at another window later, and the
    // reference member makes it non-assignable.
    MainWindow& window_;
};

// The device session's view of the main window: its labels, gauge, boxes and
// the calls back into the pages, the settings and the live display.
class WindowSessionHost : public DeviceSessionHost {
public:
    explicit WindowSessionHost(MainWindow& window) : window_(window) {}

    void setComLabel(const std::string& text) override;
    void setProgressGauge(const ProgressGauge& gauge) override;
    void showMessage(const std::string& text) override;
    // Returned by value, so the caller's text does not depend on the lifetime of the place it was
    // taken from.
    std::string messageText(int number) const override;
    void loadActivePage() override;
    void recordParamChange() override;
    void endNewInstallation() override;
    void connectionTextChanged() override;
    void monitorChanged() override;
    void updatePagesVisibility() override;
    bool playbackLive() const override;
    bool serviceMode() const override;
    void postCalibrationValue(int value) override;
    void applyLanguage() override;

private:
    MainWindow& window_;
};

// The undo ring's view of the main window.
class WindowUndoHost : public UndoHost {
public:
    explicit WindowUndoHost(MainWindow& window) : window_(window) {}

    int activePageIndex() const override;
    void saveSettings() override;
    void recordPcImage(const ParamImage& image) override;
    void loadActivePage() override;
    void showPage(int page) override;
    void setUndoControls(bool undoEnabled, bool redoEnabled) override;
    bool programAfterChange() const override;
    void focusProgramAfterChange() override;
    void requestProgramChanged() override;

private:
    MainWindow& window_;
};

// The parameter pages' view of the main window.
class WindowPageHost : public PageHost {
public:
    explicit WindowPageHost(MainWindow& window) : window_(window) {}

    int activePageIndex() const override;
    void recordParamChangeAndProgram() override;
    void updateMonitor() override;
    void buildComMenu() override;
    void updateProgramAfterChangeColour() override;
    void focusProgramAfterChange() override;
    void newParametersWithoutAsking() override;
    bool connected() const override;
    bool monitorLive() const override;
    // A const reference: pages read the values in place, without a copy, and must not keep the
    // reference longer than its owner lives.
    const MonitorLiveValues& liveValues() const override;
    // Unlike liveValues(), this reference is writable. A page changes the bits in place, and no
    // call on this host tells the other side that they changed.
    TestCommandBits& testCommandBits() override;

private:
    MainWindow& window_;
};

// The monitor recorder's and player's view of the main window.
class WindowRecorderHost : public RecorderHost {
public:
    explicit WindowRecorderHost(MainWindow& window) : window_(window) {}

    std::string versionText() const override;
    std::string connectionText() const override;
    int connectedPort() const override;
    // The array length is fixed at compile time, so the caller gets IGNLOG_MONITOR_COUNT entries
    // however many screens are attached.
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> screens() const override;
    int activePageIndex() const override;
    int mapEditorCount() const override;
    int mapEditorOwnerTag(int editor) const override;
    int mapEditorSheet(int editor) const override;
    void showPage(int page) override;
    void selectMapEditorSheet(int editor, int sheet) override;
    void loadActivePage() override;
    void loadAllPages() override;
    void updateMonitor() override;
    void playerChanged() override;

private:
    MainWindow& window_;
};

// The update check's view of the main window.
class WindowUpdateHost : public UpdateCheckHost {
public:
    explicit WindowUpdateHost(MainWindow& window) : window_(window) {}

    void ShowUpdateStatus(const QString& text) override;
    int DeclinedUpdate() const override;
    void SetDeclinedUpdate(int number) override;
    QWidget& UpdateDialogOwner() override;

private:
    MainWindow& window_;
};

// What printing needs of the main window.
class WindowPrintHost : public FormPrintHost {
public:
    explicit WindowPrintHost(MainWindow& window) : window_(window) {}

    QWidget& printedForm() override;
    QWidget* statusBar() override;
    QTabWidget& pageControl() override;
    // Five slots exactly. They are pointers because an array cannot hold references.
    std::array<QWidget*, 5> toolControls() override;
    void focusProgramAfterChange() override;
    void loadAllPages() override;

private:
    MainWindow& window_;
};
