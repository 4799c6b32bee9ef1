#pragma once

#include "link/device_session_host.h"

#include <functional>
#include <string>

struct WindowParts;

// The device session's view of the main window: the COM label and the gauge
// of the status row, the pages, the undo ring, the settings, the live
// display and the recorder, each answering for itself.
class WindowSessionHost : public DeviceSessionHost {
public:
    // `settingsFolder`: where the calibration tool's socket lives.
    // `applyLanguage`: every text of the window in the current language.
    WindowSessionHost(WindowParts& parts, std::string settingsFolder,
                      std::function<void()> applyLanguage);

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
    WindowParts& parts_;
    std::string settingsFolder_;
    std::function<void()> applyLanguage_;
};
