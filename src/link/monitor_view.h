#pragma once

#include "common/colors.h"
#include "link/identity_texts.h"
#include "link/monitor_frame.h"
#include "link/monitor_values.h"
#include "params/param_state.h"

#include <array>
#include <functional>
#include <string>

// One monitor label as the display shows it; `color` is its background.
struct MonitorLabel {
    std::string caption;
    TColor color = clBtnFace;
    bool visible = true;
    bool enabled = true;

    bool operator==(const MonitorLabel&) const = default;
};

struct MonitorGauge {
    int position = 0;
    int maximum = 100;
    TColor color = clBtnFace;
};

// Everything the monitor labels and gauges of the main window show, one
// member per control.
struct MonitorView {
    MonitorLabel rpm;                          // LabelRpm
    MonitorGauge rpmGauge;                     // CGaugeRpm: the rpm in % of the limiter
    MonitorLabel loadSensor;                   // LabelTpsMon
    MonitorGauge loadGauge;                    // CGaugeTps
    std::array<MonitorLabel, 2> pickups;       // LabelMonSnimac1, LabelMonSnimac2
    MonitorLabel supplyVoltage;                // LabelNapeti
    std::array<MonitorLabel, 4> advance;       // LabelAdvance1..4 (MonitorLabels 0..3)
    MonitorLabel dwell;                        // LabelDwell
    bool dwellCalibrationErrorVisible = false; // LabelDwellCalibError
    // LabelCalibratedValueEE, ...FLASH, ...NEW; shown in service mode only.
    std::array<MonitorLabel, 3> calibration;
    MonitorLabel killSwitch;                       // LabelKillSwitch
    MonitorLabel blocking;                         // LabelBlocking
    MonitorLabel quickshift;                       // LabelClutchMon
    MonitorLabel retard;                           // LabelMonRetard
    MonitorLabel secondMap;                        // Label2ndAdv
    MonitorLabel startLimiter;                     // LabelMonStartLimiterOut
    MonitorLabel limiter;                          // LabelMonLimiterOut
    bool dataErrorVisible = false;                 // LabelEeDataErr
    std::array<std::string, 10> testValues;        // LabelTest1..10 (MonitorLabels 4..13)
    std::array<MonitorLabel, 2> inputPins;         // LabelMonInput1In, LabelMonInput2In
    MonitorLabel programmings;                     // LabelPocetProgramovani
    std::array<std::string, 3> unitTexts;          // LabelVerze1..3
    MonitorLabel servo;                            // LabelServo
    std::array<MonitorLabel, 2> powerOutputs;      // LabelMonPOut1, 2 (3 and 4 stay hidden)
    std::array<std::string, 4> powerOutputButtons; // ButtonTest01..04 captions
    MonitorLabel hourMeter;                        // LabelHourMeter
};

// What the display needs besides the frame.
struct MonitorContext {
    bool live = false;      // a unit is connected, or a playback runs or is paused
    bool connected = false; // a unit is connected
    bool serviceMode = false;
    const ParamState& params; // offline the image and input flags say what is fitted
    const IdentityTexts& unitTexts;
    // A numbered text of the message table in the current language.
    std::function<std::string(int)> message;
};

// Turns a frame into the captions, colours and states of every monitor
// label. Offline every value reads "---" and the colours fall back to the
// button face.
MonitorView DescribeMonitor(const MonitorFrame& frame, const MonitorLiveValues& live,
                            const MonitorContext& context);
