#pragma once

#include "app/live/monitor_controls.h"
#include "app/pages/parameter_page.h"

#include <array>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QGroupBox;
class QLabel;

// The Test page: single test actions on the connected unit, sent as bits
// with the next monitor request, the test rpm and servo time, five
// proprietary values, and the unit's test values and hour meter.
class TestPage : public ParameterPage {
    Q_OBJECT
public:
    explicit TestPage(const PageContext& context, QWidget* parent = nullptr);

    void Read() override;
    void Load() override;
    void UpdateVisibility() override;

    // Shows the calibration buttons and the unit's test values; for service
    // mode only.
    void setServiceMode(bool serviceMode);

    // ButtonTestClick: adds the button's bits to the commands of the next
    // monitor request. Without a connected unit nothing is queued, so that
    // no test fires when a unit connects later.
    void ButtonTestClick(const QAbstractButton& button);

    // The page's monitor labels and the power-output button captions from
    // the same view as the live panel.
    void ShowMonitorView(const MonitorView& view) const;

private:
    // A row of test buttons, with the spin box of its value when it has one.
    QGroupBox* buildTestGroup(const char* name, std::initializer_list<const char*> buttons,
                              const char* label = nullptr, const SpinBinding* binding = nullptr);
    QWidget* buildProprietary();
    QWidget* buildTestValues();
    QPushButton* addTestButton(QWidget* parent, const char* name);

    bool serviceMode_ = false;
    // LabelTest1..10.
    std::array<QLabel*, 10> testValues_{};
    // InitMonitorLabels: the controls the monitor writes on this page.
    std::optional<MonitorControls> monitorLabels_;
};
