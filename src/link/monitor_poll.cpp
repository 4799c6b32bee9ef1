/*
 * Builds the next monitor request in the link's transmit buffer: one-shot test bits plus, while a
 * calibration is pending, a two-byte value picked from a small step table. The step counter in
 * byte 0 belongs to the caller and moves on with each frame built, so two polls in a row carry
 * first the guard and then the command.
 */
#include "link/monitor_poll.h"

#include "link/ccomcom.h"
#include "link/device_types.h"

#include <algorithm>

namespace {

using Field = std::array<std::uint8_t, 2>;

// The unit's own two-byte values: each command is accepted only right after
// its guard.
constexpr Field DWELL_GUARD = {0x3C, 0xC3};
constexpr Field DWELL_COMMAND = {0x44, 0x57};
constexpr Field SPA_GUARD = {0x3C, 0xC5};
constexpr Field SPA_COMMAND = {0x53, 0x50};

struct CalibrationStep {
    std::uint8_t counter;
    Field field;
    std::uint8_t next;
};

constexpr CalibrationStep CALIBRATION_STEPS[] = {
    {CALIBRATE_DWELL, DWELL_GUARD, CALIBRATE_DWELL - 1},
    {CALIBRATE_DWELL - 1, DWELL_COMMAND, 0},
    {CALIBRATE_SPA, SPA_GUARD, CALIBRATE_SPA - 1},
    {CALIBRATE_SPA - 1, SPA_COMMAND, 0},
};

} // namespace

void BuildTestCommandFrame(TestCommandBits& bits,
                           std::span<std::uint8_t, TEST_COMMAND_FRAME_SIZE> frame)
{
    std::fill(frame.begin(), frame.end(), 0);
    std::copy(bits.begin() + 1, bits.end(), frame.begin() + TEST_COMMAND_BITS_AT);
    frame[TEST_DEVICE_TYPE_AT] = OWN_DEVICE_TYPE;
    for (const CalibrationStep& step : CALIBRATION_STEPS) {
        if (bits[0] == step.counter) {
            std::copy(step.field.begin(), step.field.end(), frame.begin() + TEST_CALIBRATION_AT);
            bits[0] = step.next;
            // Without the break, a counter just lowered from 2 to 1 would match the next entry,
            // and its command would overwrite the guard in this same frame.
            break;
        }
    }
    std::fill(bits.begin() + 1, bits.end(), 0);
}

void StartMonitorPoll(CCOMCOM& link, TestCommandBits& bits)
{
    BuildTestCommandFrame(bits, link.txData().first<TEST_COMMAND_FRAME_SIZE>());
    link.StartJob(JOB_MONITOR, 0, TEST_COMMAND_FRAME_SIZE, JOB_FLAG_MARK | JOB_FLAG_SINGLE_TRY);
}
