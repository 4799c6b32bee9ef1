#pragma once

#include "app/pages/parameter_page.h"

class QCheckBox;
class QLabel;
class TTab;

// The Servo page: the exhaust-servo map (servo position over rpm, load or
// both) in one map editor whose sheet check box is the servo enable, shown
// in volts or in percent, with the servo's hysteresis and off position.
class ServoPage : public ParameterPage {
    Q_OBJECT
public:
    explicit ServoPage(const PageContext& context, QWidget* parent = nullptr);

    void Create() override;
    void Read() override;
    void Load() override;
    void UpdateVisibility() override; // the servo's settings while it is enabled

    // The map into the image after an edit in the editor.
    void StoreServoMap();
    // The load axis by the sensor (0 none, 1 TPS, 2 IAP) and the map mode
    // (0 rpm only, 1 load only, 2 both).
    void SetServoLoadAxis(int sensor, int mode);

    TTab* editor() const { return editor_; }

private:
    // The map mode and, for an IAP, the pressure points from the axes.
    void storeMapMode();
    void storeCells();
    // The value axis in volts (0.02 V steps) or in percent.
    void showValueForm(bool percent);

    TTab* editor_ = nullptr;
    QCheckBox* enable_ = nullptr;
    QCheckBox* percent_ = nullptr;
};
