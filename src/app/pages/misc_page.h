#pragma once

#include "app/pages/parameter_page.h"

#include <array>

class QGroupBox;

// The sensor calibration points the page's two calibration editors show:
// TPS voltage at 0 % and 100 % throttle (mV); two IAP points of pressure
// (kPa) and voltage (mV). Every read and load carries them, whether or not
// an editor is shown.
struct SensorCalibration {
    std::array<int, 2> tpsVoltage{};
    std::array<int, 2> iapPressure{};
    std::array<int, 2> iapVoltage{};
};

// The Miscellaneous page: limiters, quickshift, retard, dwell, the load
// sensor with its calibration, and the two multifunction inputs. The hidden
// Sensors page uses the same routines.
class MiscPage : public ParameterPage {
    Q_OBJECT
public:
    explicit MiscPage(const PageContext& context, QWidget* parent = nullptr);

    void Create() override;
    void Read() override;
    void Load() override;
    void UpdateVisibility() override;

    // Refills both input groups in the current language, keeping their
    // selections, enabled and visible states.
    void FillInputFunctionGroups();

    // What the calibration editors edit; the page reads it into words 0..5.
    SensorCalibration& sensorCalibration() { return calibration_; }

    // BitBtnTps0Click / BitBtnTps100Click: the live sensor voltage becomes
    // the TPS point (0 or 1) and is committed. Refused while no unit is
    // connected, when there is no live voltage to take.
    void TakeTpsPoint(int point);

private:
    // A group of spin boxes, each with its label.
    QGroupBox* buildSpinBoxGroup(const char* name, std::span<const SpinBinding> bindings,
                                 std::span<const char* const> labels);
    QGroupBox* buildDwell();
    QWidget* buildSensor();
    QWidget* buildInputs();

    std::array<QRadioButton*, 4> dwellModes_{};
    RadioGroup* sensor_ = nullptr;
    QPushButton* tps0_ = nullptr;
    QPushButton* tps100_ = nullptr;
    std::array<RadioGroup*, 2> inputs_{};
    std::array<QCheckBox*, 2> inverse_{};
    std::array<QLabel*, 2> inputMonitors_{};
    SensorCalibration calibration_;
};
