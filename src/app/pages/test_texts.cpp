#include "app/pages/test_texts.h"

namespace {

constexpr CaptionText kIgnition{"&Ignition", "&Zündung", "&Zapalování"};

const CaptionStep kSteps[] = {
    CaptionRow{"TabSheet_Ladeni", {"Test"}},
    CaptionRow{"ButtonTestIgn1", kIgnition, " 1"},
    CaptionRow{"ButtonTestIgn2", kIgnition, " 2"},
    CaptionRow{"ButtonTestIgn3", kIgnition, " 3"},
    CaptionRow{"ButtonTestIgn4", kIgnition, " 4"},
    CaptionRow{"GroupBoxTestIgn", kIgnition},
    CaptionRow{"GroupBoxTestRpm",
               {"Tachometer output", "Drehzahlmesserausgang", "Výstup otáčkoměru"}},
    CaptionRow{"LabelTestRpm",
               {"Test rpm [rpm]", "Testdrehzahl [U/min]", "Testovací otáčky [ot/min]"}},
    CaptionRow{"GroupBoxTestServo", {"Servo"}},
    CaptionRow{"LabelTestServo", {"Time [ms]", "Zeit [ms]", "Čas [ms]"}},
    CaptionRow{"GroupBoxProprietary",
               {"###Proprietary settings##Proprietäre Einstellungen##Proprietární nastavení"}},
};

const CaptionRow kFixed[] = {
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
    return kSteps;
}

std::span<const CaptionRow> TestFixedTexts()
{
    return kFixed;
}
