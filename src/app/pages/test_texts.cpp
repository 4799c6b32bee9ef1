/*
 * Holds the Test page's captions in two constant tables and hands them out as read-only spans.
 * Each row ties a control's name to its text, in one language or in three. The spans view arrays
 * with static storage, so callers get no copy and may keep them.
 */
#include "app/pages/test_texts.h"

namespace {

// Shared by the group box and the four ignition buttons, whose rows pair it with " 1" to " 4"; a
// change here reaches all five rows.
constexpr CaptionText IGNITION_CAPTION{"&Ignition", "&Zündung", "&Zapalování"};

// The last row packs its three languages into one string, so its ### and ## marks must survive an
// edit.
const CaptionStep STEPS[] = {
    CaptionRow{"TabSheet_Ladeni", {"Test"}},
    CaptionRow{"ButtonTestIgn1", IGNITION_CAPTION, " 1"},
    CaptionRow{"ButtonTestIgn2", IGNITION_CAPTION, " 2"},
    CaptionRow{"ButtonTestIgn3", IGNITION_CAPTION, " 3"},
    CaptionRow{"ButtonTestIgn4", IGNITION_CAPTION, " 4"},
    CaptionRow{"GroupBoxTestIgn", IGNITION_CAPTION},
    CaptionRow{"GroupBoxTestRpm",
               {"Tachometer output", "Drehzahlmesserausgang", "Výstup otáčkoměru"}},
    CaptionRow{"LabelTestRpm",
               {"Test rpm [rpm]", "Testdrehzahl [U/min]", "Testovací otáčky [ot/min]"}},
    CaptionRow{"GroupBoxTestServo", {"Servo"}},
    CaptionRow{"LabelTestServo", {"Time [ms]", "Zeit [ms]", "Čas [ms]"}},
    CaptionRow{"GroupBoxProprietary",
               {"###Proprietary settings##Proprietäre Einstellungen##Proprietární nastavení"}},
};

const CaptionRow FIXED_TEXTS[] = {
    {"GroupBoxTestSmes", {"Power out"}},
    {"ButtonTest01", {"Power Out 1"}},
    {"ButtonTest02", {"Power Out 2"}},
    {"ButtonTest03", {"Power Out 3"}},
    {"ButtonTest04", {"Power Out 4"}},
    {"ButtonTestN2O", {"N2O"}},
    {"ButtonTestRpm", {"Rpm"}},
    {"ButtonTestServoPlus", {"Servo plus"}},
    {"ButtonTestServoMinus", {"Servo minus"}},
    {"GroupCalibDwell", {"Calibration"}},
    {"ButtonCalibDwell", {"Calibration of Dwell"}},
    {"ButtonCalibSPA", {"Calibration of SPA"}},
    {"LabelProp1", {"$1"}},
    {"LabelProp2", {"$2"}},
    {"LabelProp3", {"$3"}},
    {"LabelProp4", {"$4"}},
    {"LabelProp5", {"$5"}},
};

} // namespace

std::span<const CaptionStep> TestCaptionSteps()
{
    return STEPS;
}

std::span<const CaptionRow> TestFixedTexts()
{
    return FIXED_TEXTS;
}
