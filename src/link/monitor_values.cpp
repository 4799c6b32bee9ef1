/*
 * Turns a raw frame into named values and marks, and runs a small handshake for measured
 * calibration values. `live` carries state from call to call: a value handed out is remembered
 * until the frame's flash value equals it, so the same struct must be passed each time.
 */
#include "link/monitor_values.h"

#include <algorithm>

namespace {

using namespace mon;

constexpr int SENSOR_MODE_IAP = 2;
constexpr int CALIBRATION_MIN = 80;
constexpr int CALIBRATION_MAX = 250;
constexpr int CALIBRATION_EMPTY = 255; // an erased cell

CalibrationValue calibration(int value)
{
    if (value == 0 || value == CALIBRATION_EMPTY) {
        return {value, CALIBRATION_NONE};
    }
    if (value < CALIBRATION_MIN || value > CALIBRATION_MAX) {
        return {value, CALIBRATION_OUT_OF_RANGE};
    }
    return {value, CALIBRATION_VALID};
}

} // namespace

int UpdateLiveValues(const MonitorFrame& frame, bool serviceMode, MonitorLiveValues& live)
{
    live.unitBikeCode = frame.Monb(MONB_BIKE_CODE);
    live.rpm = frame.Monw(MONW_RPM);
    live.sensorVoltage = frame.Monw(MONW_SENSOR_MV);
    live.sensorMode = std::min<int>(frame.Monb(MONB_SENSOR_MODE), SENSOR_MODE_IAP);
    const int load = frame.Monw(MONW_LOAD);
    // One load word serves both sensors: a load of 45 gives throttle 450 and pressure -1 in mode
    // 1, but pressure 45 and throttle -1 in mode 2.
    live.throttleX10 = live.sensorMode < SENSOR_MODE_IAP ? load * 10 : -1;
    live.intakePressure = live.sensorMode == SENSOR_MODE_IAP ? load : -1;
    live.secondMap = frame.bit(MONB_INPUTS_ACTIVE, INPUT_BIT_SECOND_MAP);

    live.ee = calibration(frame.Monb(MONB_CALIBRATION_EE));
    live.flash = calibration(frame.Monb(MONB_CALIBRATION_FLASH));
    live.measured = calibration(frame.Monb(MONB_CALIBRATION_NEW));
    live.dwellCalibrationError =
        live.ee.mark != CALIBRATION_VALID && live.flash.mark != CALIBRATION_VALID;
    // A reported value stays outstanding until the unit has stored it.
    if (live.flash.value != 0 && live.reportedCalibration != 0) {
        if (live.flash.value == live.reportedCalibration) {
            live.reportedCalibration = 0;
        } else {
            live.dwellCalibrationError = true;
            live.flash.mark = CALIBRATION_OUT_OF_RANGE;
            live.measured.mark = CALIBRATION_OUT_OF_RANGE;
        }
    }
    // With flash 120 and measured 130, the first call returns 130 and later ones 0. Once flash
    // reads 130, the slot is free for another value.
    if (serviceMode && live.reportedCalibration == 0 && live.measured.value != 0 &&
        live.measured.value != live.flash.value) {
        live.reportedCalibration = live.measured.value;
        return live.reportedCalibration;
    }
    return 0;
}
