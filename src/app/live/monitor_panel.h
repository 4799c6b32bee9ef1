#pragma once

#include "app/live/monitor_controls.h"

#include <QWidget>
#include <optional>

// The live monitor panel of the main window: rpm and load gauges, supply
// voltage, pick-ups, advance per channel, dwell, inputs, outputs, fault marks,
// the unit's identity and, in service mode, the dwell calibration values.
// Each control carries the name the monitor table knows it by; the texts and
// colours come whole from DescribeMonitor.
class MonitorPanel : public QWidget {
    Q_OBJECT
public:
    explicit MonitorPanel(QWidget* parent = nullptr);

    // Shows `view` (DeviceSession::monitorView after each UpdateMonitor).
    void apply(const MonitorView& view);

private:
    std::optional<MonitorControls> controls_;
};
