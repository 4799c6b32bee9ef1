#pragma once

#include <array>

// Parameter pages in the tab order of the page control.
inline constexpr int PAGE_ALL = -1;
inline constexpr int PAGE_MISC = 0;
inline constexpr int PAGE_BIKE = 1;
// Hidden page; its flag marks the sensor settings and follows PAGE_MISC.
inline constexpr int PAGE_SENSORS = 2;
inline constexpr int PAGE_ADVANCE = 3;
inline constexpr int PAGE_POWER_OUT = 4;
inline constexpr int PAGE_SERVO = 5;
inline constexpr int PAGE_TEST = 9;
inline constexpr int PAGE_COUNT = 10;

// One flag per page index: which pages the defaults, the presets and the
// file reader may write.
using PageFlags = std::array<bool, PAGE_COUNT>;

// All flags for PAGE_ALL; otherwise only the page's own flag, plus the sensor
// flag for PAGE_MISC. PAGE_SENSORS itself, or any unknown page, sets none.
void SetPageFlags(PageFlags& flags, int page);
