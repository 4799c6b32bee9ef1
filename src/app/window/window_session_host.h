#pragma once

#include "link/device_session_host.h"

#include <functional>
#include <memory>
#include <string>

class DeviceSession;
class MainStatusBar;
class MonitorPanel;
class MonitorRecorder;
class PageDispatcher;
class QLabel;
class QProgressBar;
class UndoRing;
class WindowSettings;

// The device session's view of the main window: the COM label and the gauge
// of the status row, the pages, the undo ring, the settings, the live
// display and the recorder, each answering for itself.
class WindowSessionHost : public DeviceSessionHost {
public:
    // The session and the recorder are built after this host, the status
    // widgets and the monitor panel with the layout: their owners' pointers
    // are asked only once the window is up.
    struct LateParts {
        const std::unique_ptr<DeviceSession>& session;
        const std::unique_ptr<MonitorRecorder>& recorder;
        QLabel* const& comLabel;
        QProgressBar* const& gauge;
        MainStatusBar* const& statusBar;
        MonitorPanel* const& monitorPanel;
    };
    // `settingsFolder`: where the calibration tool's socket lives.
    // `applyLanguage`: every text of the window in the current language.
    WindowSessionHost(PageDispatcher& pages, UndoRing& undo, WindowSettings& settings,
                      const LateParts& late, std::string settingsFolder,
                      std::function<void()> applyLanguage);

    // The monitor panel and the Test page show `view`.
    void showMonitorView(const MonitorView& view);

    void setComLabel(const std::string& text) override;
    void setProgressGauge(const ProgressGauge& gauge) override;
    void showMessage(const std::string& text) override;
    std::string messageText(int number) const override;
    void loadActivePage() override;
    void recordParamChange() override;
    void unitConnected() override;
    void pcSetInUnit(const ParamImage& set) override;
    void endNewInstallation() override;
    void connectionTextChanged() override;
    void monitorChanged(const MonitorView& view) override;
    void updatePagesVisibility() override;
    bool playbackLive() const override;
    bool serviceMode() const override;
    void postCalibrationValue(int value) override;
    void applyLanguage() override;

private:
    PageDispatcher& pages_;
    UndoRing& undo_;
    WindowSettings& settings_;
    LateParts late_;
    std::string settingsFolder_;
    std::function<void()> applyLanguage_;
};
