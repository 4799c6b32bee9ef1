#pragma once

#include <array>
#include <cstdint>
#include <span>

// The unit's live values as its reply to a monitor request left them. Byte 0
// is unused; bytes 1..150 are the reply's data 0..149, so that the byte
// numbers below are the ones the unit's documentation of the frame uses.
class MonitorFrame {
public:
    static constexpr int SIZE = 151;
    static constexpr int DATA_SIZE = 150;

    // Single bytes (Monb); numbers outside the frame read 0.
    std::uint8_t Monb(int byte) const
    {
        return byte >= 0 && byte < SIZE ? bytes[static_cast<std::size_t>(byte)] : 0;
    }
    bool bit(int byte, int bit) const { return (Monb(byte) >> bit & 1) != 0; }
    // Little-endian word n = bytes 2n and 2n + 1 (Monw); numbers outside read 0.
    std::uint16_t Monw(int word) const
    {
        return static_cast<std::uint16_t>(Monb(2 * word) | Monb(2 * word + 1) << 8);
    }

    // Bytes 1..150 = the reply's data; a short reply leaves the rest 0.
    void setReply(std::span<const std::uint8_t> data)
    {
        bytes.fill(0);
        for (std::size_t i = 0; i < data.size() && i < DATA_SIZE; ++i) {
            bytes[i + 1] = data[i];
        }
    }
    void clear() { bytes.fill(0); }

    std::array<std::uint8_t, SIZE> bytes{};
};

// Where the frame keeps each value: MONB_ names a byte, MONW_ a word.
namespace mon {
constexpr int MONB_BIKE_CODE = 1;
constexpr int MONW_RPM = 1;
constexpr int MONW_SENSOR_MV = 2; // load sensor voltage
constexpr int MONW_LOAD = 3;      // throttle % (modes 0, 1) or intake pressure kPa (mode 2)
constexpr int MONW_SUPPLY_MV = 4;
constexpr int MONW_SERVO_1_MV = 5;
constexpr int MONW_SERVO_2_MV = 6;
constexpr int MONW_PROGRAMMINGS = 7;
constexpr int MONW_SAVING_MS = 8;      // storing time still needed, 0 when idle
constexpr int MONW_MAX_ADVANCE_1 = 9;  // channels 1..4 in words 9..12, degrees
constexpr int MONW_OPTIMAL_DWELL = 13; // 0.1 ms
constexpr int MONW_DWELL = 14;         // 0.1 ms
constexpr int MONW_HOURS_LOW = 15;     // hour meter, minutes, low 16 bits
constexpr int MONW_TEST_VALUE_1 = 16;  // test values 1..10 in words 16..25
constexpr int MONB_SENSOR_MODE = 100;  // 0 none, 1 TPS, 2 IAP (larger counts as 2)
constexpr int MONB_ADVANCE_1 = 105;    // channels 1..4, degrees + 100, 0 = none
constexpr int MONB_OUTPUTS = 109;      // bit n: power output n + 1 on
constexpr int MONB_OUTPUT_1_FUNCTION = 110;
constexpr int MONB_OUTPUT_2_FUNCTION = 111;
constexpr int MONB_CALIBRATION_EE = 114; // dwell calibration value in EEPROM
constexpr int MONB_HOURS_HIGH = 115;     // hour meter bits 16..23
constexpr int MONB_SERVO_1_PERCENT = 116;
constexpr int MONB_SERVO_2_PERCENT = 117;
constexpr int MONB_TRIGGER_TYPE = 118;
constexpr int MONB_CHANNEL_COUNT = 119;
constexpr int MONB_CALIBRATION_FLASH = 123;
constexpr int MONB_CALIBRATION_NEW = 124; // newly measured
constexpr int MONB_PICKUPS = 140;
constexpr int MONB_INPUTS_ACTIVE = 141;
constexpr int MONB_INPUT_PINS = 142;
constexpr int MONB_INPUTS_CONFIGURED = 143;
constexpr int MONB_FAULTS = 144;
constexpr int MONB_STATE = 145;
constexpr int MONB_VERSION_MINOR = 149;
constexpr int MONB_VERSION_MAJOR = 150;

// Bits of MONB_PICKUPS, for pick-up n = 0, 1.
constexpr int PickupSignalBit(int n)
{
    return n;
}
constexpr int PickupSystemErrorBit(int n)
{
    return 2 + n;
}
constexpr int PickupNegativeBit(int n)
{
    return 4 + n;
}
constexpr int PickupPolarityErrorBit(int n)
{
    return 6 + n;
}

// Bits of MONB_INPUTS_ACTIVE and MONB_INPUTS_CONFIGURED.
constexpr int INPUT_BIT_KILL_SWITCH = 0;
constexpr int INPUT_BIT_BLOCKING = 1;
constexpr int INPUT_BIT_QUICKSHIFT = 2;
constexpr int INPUT_BIT_RETARD = 3;
constexpr int INPUT_BIT_START_LIMITER = 4;
constexpr int INPUT_BIT_SECOND_MAP = 5;
constexpr int INPUT_BIT_TACHO_LAMBDA = 6;

// Bits of MONB_FAULTS.
constexpr int FAULT_DATA = 0;
constexpr int FAULT_IAP = 1;
constexpr int FAULT_TPS = 2;
constexpr int FAULT_DWELL = 3;
constexpr int SERVO_IN_ORDER = 4; // clear = servo fault

// Bits of MONB_STATE.
constexpr int STATE_LIMITER = 0;
constexpr int STATE_START_LIMITER_READY = 2;
constexpr int STATE_SERVO_PERCENT = 4;
constexpr int STATE_SERVO_PRESENT = 5;
} // namespace mon
