#pragma once

#include "common/colors.h"
#include "link/monitor_view.h"
#include "params/undo_compare.h"

#include <optional>
#include <string>

// A change of the progress gauge CGaugeProgram (range 0..100).
struct ProgressGauge {
    int position = 0;
    std::optional<TColor> color; // none: the colour stays
    bool show = false;           // make it visible; it is hidden with the result label
};

// What the device session needs of the main window besides the title and
// status slots of UnitComparisonHost. Everything the session shows or asks
// goes through these two, so that it runs without a window. No shared base,
// so that one window can implement every host.
class DeviceSessionHost {
public:
    virtual ~DeviceSessionHost() = default;
    // LabelCom: the port searched or connected.
    virtual void setComLabel(const std::string& text) = 0;
    virtual void setProgressGauge(const ProgressGauge& gauge) = 0;
    // A plain modal message box (UTF-8).
    virtual void showMessage(const std::string& text) = 0;
    // A numbered text of the message table in the current language.
    virtual std::string messageText(int number) const = 0;
    // LoadPages for the active page.
    virtual void loadActivePage() = 0;
    // RecordParamChange of the undo ring.
    virtual void recordParamChange() = 0;
    // A unit has connected: from here its copy comes from the unit alone.
    virtual void unitConnected() = 0;
    // A Read or a Program has left the unit holding `set`, the PC's set then.
    virtual void pcSetInUnit(const ParamImage& set) = 0;
    // A first read from a unit ends a new installation: clears the mark and
    // saves the settings when it is set.
    virtual void endNewInstallation() = 0;
    // The connection state or the unit's texts changed: the connection text
    // is due in status panel 4.
    virtual void connectionTextChanged() = 0;
    // The live values changed: the monitor labels show `view`.
    virtual void monitorChanged(const MonitorView& view) = 0;
    // The second pick-up's signal came or went: UpdatePagesVisibility.
    virtual void updatePagesVisibility() = 0;
    // A playback runs or is paused, so the monitor counts as live offline too.
    virtual bool playbackLive() const = 0;
    // TEST_ENABLE.
    virtual bool serviceMode() const = 0;
    // Tells the sibling calibration tool a newly measured dwell calibration value.
    virtual void postCalibrationValue(int value) = 0;
    // The texts after the port was lent or taken back (ApplyLanguage).
    virtual void applyLanguage() = 0;
};
