#pragma once

#include <algorithm>
#include <initializer_list>

// Value codes of the coded image fields.

// True when code is one of codes.
constexpr bool CodeIn(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Bike code (byte 140). 255 means no preset; the retired code 22 is read
// from files as 255.
inline constexpr int BIKE_SPECIAL = 255;
inline constexpr int BIKE_RETIRED = 22;

// TriggerType (byte 154): the pick-up pattern.
inline constexpr int TRIGGER_ONE_LOBE = 0;
inline constexpr int TRIGGER_INSERTED_LOBE = 1;
inline constexpr int TRIGGER_WIDE_LOBE = 2;
inline constexpr int TRIGGER_MISSING_LOBE = 3;
inline constexpr int TRIGGER_TWO_PICKUPS_MISSING_LOBE = 4;
inline constexpr int TRIGGER_TWO_INSERTED_LOBES = 5;
inline constexpr int TRIGGER_CAM = 6;
inline constexpr int TRIGGER_HARLEY = 7;
inline constexpr int TRIGGER_MISSING_LOBE_48_2 = 8;
inline constexpr int TRIGGER_MORE_PICKUPS = 9;
inline constexpr int TRIGGER_INSERTED_LOBE_KICK_START = 10;
inline constexpr int TRIGGER_HONDA_CAM = 11;
inline constexpr int TRIGGER_MISSING_LOBE_CAM = 12;
inline constexpr int TRIGGER_KEIHIN_18 = 13;
inline constexpr int TRIGGER_MISSING_LOBE_60_2_CAM = 14;
inline constexpr int TRIGGER_NARROW_LOBE = 15;
inline constexpr int TRIGGER_DISTRIBUTOR = 16;
inline constexpr int TRIGGER_HONDA_NSR_250 = 17;
inline constexpr int TRIGGER_HONDA_CRM_250 = 18;
inline constexpr int TRIGGER_START_OF_LOBE = 19;
inline constexpr int TRIGGER_TYPE_COUNT = 20;

// Lobes per revolution of the trigger wheel (byte 155).
inline constexpr int LOBES_MAX = 58;
inline constexpr int LOBES_MAX_60_2 = 120;

// Ignition channels (byte 156).
inline constexpr int CHANNELS_MAX = 4;

// Ignitions per revolution (byte 157, GEBER_MODE): lobes per revolution,
// or one lobe per two revolutions (camshaft).
inline constexpr int GEBER_MODE_CAMSHAFT = 0;
inline constexpr int GEBER_MODE_ONE_PER_REVOLUTION = 1;

// Pick-up polarity (bytes 142, 143).
inline constexpr int POLARITY_PLUS = 0;
inline constexpr int POLARITY_MINUS = 1;
inline constexpr int POLARITY_AUTO = 2;

// Rpm output pulses (byte 152): values that make the output follow a pick-up.
inline constexpr int RPM_PULSES_PICKUP_1 = 255;
inline constexpr int RPM_PULSES_PICKUP_2 = 254;

// Dwell mode (byte 179).
inline constexpr int DWELL_SHORT = 0;
inline constexpr int DWELL_LONG = 1;
inline constexpr int DWELL_MANUAL = 2;
inline constexpr int DWELL_AUTO = 3;

// Load sensor (byte 186).
inline constexpr int LOAD_SENSOR_NONE = 0;
inline constexpr int LOAD_SENSOR_TPS = 1;
inline constexpr int LOAD_SENSOR_IAP = 2;

// InputFunction (bytes 189..194).
inline constexpr int INPUT_OFF = 0;
inline constexpr int INPUT_KILL_SWITCH = 1;
inline constexpr int INPUT_BLOCKING = 2;
inline constexpr int INPUT_QUICKSHIFT = 3;
// Older code, turned into INPUT_QUICKSHIFT plus the input's inversion bit.
inline constexpr int INPUT_QUICKSHIFT_INVERTED = 4;
inline constexpr int INPUT_RETARD = 5;
inline constexpr int INPUT_START_LIMITER = 6;
inline constexpr int INPUT_SECOND_MAP = 7;
inline constexpr int INPUT_GEAR = 8;
inline constexpr int INPUT_SPEED = 9;
inline constexpr int INPUT_N2O = 10;
inline constexpr int INPUT_TACHO_LAMBDA = 11;

// PowerOutMode (bytes 214, 215).
inline constexpr int POWER_OUT_OFF = 0;
inline constexpr int POWER_OUT_FUEL_PUMP = 1;
inline constexpr int POWER_OUT_SHIFT_LIGHT = 2;
inline constexpr int POWER_OUT_SPECIAL_PULSE = 253;
inline constexpr int POWER_OUT_SPECIAL_PWM = 254;
inline constexpr int POWER_OUT_SPECIAL = 255;
