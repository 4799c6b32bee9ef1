#pragma once

#include "params/page_flags.h"

#include <array>

class QTabWidget;
class QWidget;

// One tab sheet of PageControl1, in tab order (the page index).
struct PageSheet {
    const char* name;
    // The tab's caption as the form gives it; the language switch rewrites
    // those its table names.
    const char* caption;
    // Hidden from the user: its settings live on another page, or the unit
    // type has no such feature.
    bool hidden;
};

inline constexpr std::array<PageSheet, PAGE_COUNT> PAGE_SHEETS = {{
    {"TabSheetRuzne", "Miscellaneous", false},
    {"TabSheetBike", "Bike", false},
    {"TabSheetSensors", "Sensors", true},
    {"TabSheetAdvance", "Advance Map", false},
    {"TabSheetPOut", "Power out", false},
    {"TabSheetServo", "Servo", false},
    {"TabSheet_Gear", "Gear", true},
    {"TabSheet_Race", "Race", true},
    {"TabSheet_N2O", "N2O", true},
    {"TabSheet_Ladeni", "Test", false},
}};

// Adds the ten sheets to `pageControl` in tab order: `sheets[i]` where given,
// else an empty sheet named from the table; hides the hidden ones.
void FillPageControl(QTabWidget& pageControl, const std::array<QWidget*, PAGE_COUNT>& sheets);
