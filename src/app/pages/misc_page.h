#pragma once

#include "app/pages/parameter_page.h"

#include <array>

class QGroupBox;
class TTab;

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

    // The two-point calibration curves of the load sensors: TPS voltage at
    // 0 % and 100 % throttle (words 0, 1); IAP pressure and voltage at two
    // points (words 2..5). Every read and load carries them, shown or not.
    TTab& tpsEditor() const { return *tpsEditor_; }
    TTab& iapEditor() const { return *iapEditor_; }

    // BitBtnTps0Click / BitBtnTps100Click: the live sensor voltage becomes
    // the TPS point (0 or 1) and is committed. Refused while no unit is
    // connected, when there is no live voltage to take.
    void TakeTpsPoint(int point);

private:
    // A group of spin boxes, each with its label.
    QGroupBox* buildSpinBoxGroup(const char* name, std::span<const LabelledSpinBinding> rows);
    QGroupBox* buildDwell();
    QWidget* buildSensor();
    QLayout* buildSensorEditors();
    TTab* createSensorEditor(int ownerId, const char* name, QSize size);
    QWidget* buildInputs();

    std::array<QRadioButton*, 4> dwellModes_{};
    RadioGroup* sensor_ = nullptr;
    QPushButton* tps0_ = nullptr;
    QPushButton* tps100_ = nullptr;
    std::array<RadioGroup*, 2> inputs_{};
    std::array<QCheckBox*, 2> inverse_{};
    TTab* tpsEditor_ = nullptr;
    TTab* iapEditor_ = nullptr;
    TTab* lambdaEditor_ = nullptr; // never shown, bound to nothing
};
