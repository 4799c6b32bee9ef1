#pragma once

#include "link/monitor_frame.h"

// How a dwell calibration value the unit reports stands.
constexpr int CALIBRATION_VALID = 0;        // within 80..250
constexpr int CALIBRATION_OUT_OF_RANGE = 1; // shown in red
constexpr int CALIBRATION_NONE = 2;         // 0 or 255: the unit holds none

struct CalibrationValue {
    int value = 0;
    int mark = CALIBRATION_NONE;
};

// What the rest of the program reads of the last monitor frame.
struct MonitorLiveValues {
    int unitBikeCode = -1; // -1 until the first frame
    int rpm = 0;
    int sensorVoltage = 0;   // mV
    int sensorMode = 0;      // 0 none, 1 TPS, 2 IAP
    int throttleX10 = -1;    // -1 unless the mode is 0 or 1
    int intakePressure = -1; // kPa; -1 unless the mode is 2
    bool secondMap = false;
    CalibrationValue ee;
    CalibrationValue flash;
    CalibrationValue measured; // the newly measured value
    bool dwellCalibrationError = false;
    int reportedCalibration = 0; // last value reported to the sibling tool, 0 none
};

// Derives the live values from the frame, with the calibration marks. In
// service mode a newly measured calibration value that the unit has not
// stored yet is reported once, until the unit's stored value follows it:
// the value to report is returned, 0 when there is none.
int UpdateLiveValues(const MonitorFrame& frame, bool serviceMode, MonitorLiveValues& live);
