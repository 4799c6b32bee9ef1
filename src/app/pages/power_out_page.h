#pragma once

#include "app/pages/parameter_page.h"
#include "params/param_fields.h"

#include <array>

class QLabel;
class RadioGroup;
class TTab;

// The Power out page: the function of each of the unit's two switched power
// outputs and, by function, its on/off grid over rpm and load with a
// hysteresis, its PWM duty map with a frequency, or its pulse map.
class PowerOutPage : public ParameterPage {
    Q_OBJECT
public:
    explicit PowerOutPage(const PageContext& context, QWidget* parent = nullptr);

    void Create() override;
    void Read() override;
    void Load() override;
    // Shows each output's editor and settings for its function and labels
    // the load axes for the sensor. An output whose function and sensor are
    // as at the last call is left alone.
    void UpdateVisibility() override;

    // The output's function list in the current language, the item of the
    // image's function selected.
    void FillPowerOutFunctions(int output);
    // Both editors of the output from the image, and back.
    void LoadPowerOutMaps(int output);
    void StorePowerOutMaps(int output);
    // The user picked a function: the output takes that function's defaults,
    // and the change is recorded at once.
    void RadioGroupPOutClick(int output);

    TTab* onOffEditor(int output) const { return outputs_[output].onOff; }
    TTab* pwmEditor(int output) const { return outputs_[output].pwm; }

private:
    // The settings under an output's editors, each an edit with its label.
    enum Setting { HYSTERESIS, FREQUENCY, PULSE, PWM_DUTY, SETTING_COUNT };

    struct Output {
        RadioGroup* functions = nullptr;
        TTab* onOff = nullptr;
        TTab* pwm = nullptr;
        std::array<QWidget*, SETTING_COUNT> edits{};
        std::array<QLabel*, SETTING_COUNT> labels{};
    };

    QWidget* buildOutput(int output);
    void defineOnOffEditor(int output);
    void definePwmEditor(int output);
    void showFunction(int output, int function, bool sensorChanged);
    // The hysteresis in rpm, marked around the on/off grid's rpm lines.
    void markHysteresis(int output);

    std::array<Output, POWER_OUT_COUNT> outputs_;
    // What the last visibility pass saw; -1 before the first one, so that it
    // always sets every output up.
    int seenSensor_ = -1;
    std::array<int, POWER_OUT_COUNT> seenFunctions_{-1, -1};
};
