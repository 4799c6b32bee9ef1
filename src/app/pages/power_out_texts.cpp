/*
 * Supplies the caption tables of a page with two outputs as spans over constant arrays of static
 * lifetime, so a caller may keep them.
 */
#include "app/pages/power_out_texts.h"

namespace {

// Each shared caption gives English, German and Czech in that order.
constexpr CaptionText HYSTERESIS_CAPTION{"Hysteresis [RPM]", "Hysterese [U/min]",
                                         "Hystereze [ot/min]"};
constexpr CaptionText PULSE_CAPTION{"Pulse [ms]", "Impuls [ms]", "Pulz [ms]"};
constexpr CaptionText FREQUENCY_CAPTION{"Frequency [Hz]", "Frequenz [Hz]", "Frekvence [Hz]"};

// FillStep counts outputs from 0, while the label names count from 1.
const CaptionStep STEPS[] = {
    CaptionRow{"TabSheetPOut", {"Power out"}},
    FillStep{PageFill::PowerOutFunctions, 0},
    CaptionRow{"LabelPOutHysteresis1", HYSTERESIS_CAPTION},
    CaptionRow{"LabelPOutPulse1", PULSE_CAPTION},
    CaptionRow{"LabelPOutFrequency1", FREQUENCY_CAPTION},
    FillStep{PageFill::PowerOutFunctions, 1},
    CaptionRow{"LabelPOutHysteresis2", HYSTERESIS_CAPTION},
    CaptionRow{"LabelPOutPulse2", PULSE_CAPTION},
    CaptionRow{"LabelPOutFrequency2", FREQUENCY_CAPTION},
};

// One row names both labels, separated by a space.
const CaptionRow FIXED_TEXTS[] = {{"LabelPOutPwm1 LabelPOutPwm2", {"PWM [%]"}}};

} // namespace

std::span<const CaptionStep> PowerOutCaptionSteps()
{
    return STEPS;
}

std::span<const CaptionRow> PowerOutFixedTexts()
{
    return FIXED_TEXTS;
}
