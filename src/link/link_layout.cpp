#include "link/link_layout.h"

#include "link/ccomcom.h"
#include "link/monitor_frame.h"

namespace {

// The last test value word is the frame's highest word field.
constexpr int MONITOR_TEST_VALUES = 10;
constexpr int MONITOR_WORDS = MonitorFrame::SIZE / 2;

} // namespace

LinkLayout ProgramLinkLayout()
{
    LinkLayout layout;
    layout.monitorWordMargin = mon::MONW_TEST_VALUE_1 + MONITOR_TEST_VALUES - MONITOR_WORDS;
    layout.monitorByteMargin = mon::MONB_VERSION_MAJOR + 1 - MonitorFrame::SIZE;
    // The bit groups of the pick-up, input, fault and state bytes.
    layout.bitFieldWidths = {mon::PickupPolarityErrorBit(1) + 1, mon::INPUT_BIT_TACHO_LAMBDA + 1,
                             mon::SERVO_IN_ORDER + 1, mon::STATE_SERVO_PRESENT + 1};
    layout.linkBufferSize = CCOMCOM::JOB_BUFFER_SIZE;
    return layout;
}
