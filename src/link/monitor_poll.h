#pragma once

#include <array>
#include <cstdint>
#include <span>

class CCOMCOM;

// The Test page's commands for the unit, sent with the next monitor request.
// Byte 0 is the calibration step counter; bytes 1..3 hold the test bits
// (ignition channels and calibration starts; power and rpm outputs; servo).
using TestCommandBits = std::array<std::uint8_t, 4>;

// Values of the calibration step counter: a calibration goes out as two
// monitor requests, a guard and then the command.
constexpr std::uint8_t CALIBRATE_DWELL = 2; // set by "Calibration of Dwell"
constexpr std::uint8_t CALIBRATE_SPA = 22;  // set by "Calibration of SPA"

// Positions in the test-command frame.
constexpr int TEST_COMMAND_BITS_AT = 20; // bytes 1..3 of TestCommandBits
constexpr int TEST_CALIBRATION_AT = 137; // two bytes: guard or command
constexpr int TEST_DEVICE_TYPE_AT = 149;
constexpr int TEST_COMMAND_FRAME_SIZE = 150;

// Writes the test-command frame into `frame` (150 bytes), moves the
// calibration step counter on and clears the test bits, which are sent once.
void BuildTestCommandFrame(TestCommandBits& bits,
                           std::span<std::uint8_t, TEST_COMMAND_FRAME_SIZE> frame);

// StartMonitorPoll: the test-command frame into the link's TX data, then a
// single-try monitor job over 0..149. The caller makes sure that the job
// word is free.
void StartMonitorPoll(CCOMCOM& link, TestCommandBits& bits);
