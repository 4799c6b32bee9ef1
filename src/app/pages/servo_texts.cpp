/*
 * Lists the captions as a constant table of static lifetime, with texts in the order English,
 * German, Czech where a row has three.
 */
#include "app/pages/servo_texts.h"

namespace {

const CaptionStep STEPS[] = {
    CaptionRow{"TabSheetServo", {"Servo"}},
    CaptionRow{"CheckBoxServoEnable", {"Servo enable", "Servo aktiv", "Servo zapnuto"}},
    CaptionRow{"CheckBoxServoProcenta", {"Percent", "Prozent", "Procenta"}},
    CaptionRow{"LabelServoHyster", {"1/P [mV]"}},
    CaptionRow{"LabelServoNo", {"Off [mV]", "Aus [mV]", "Vyp. [mV]"}},
};

} // namespace

std::span<const CaptionStep> ServoCaptionSteps()
{
    return STEPS;
}
