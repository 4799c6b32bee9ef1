#pragma once

#include "params/param_image.h"
#include "params/param_state.h"

// Levels of SetPowerOutDefaults.
inline constexpr int POWER_OUT_LEVEL_GRID = 0;   // only the on/off grid (from the clamping)
inline constexpr int POWER_OUT_LEVEL_FULL = 1;   // full defaults
inline constexpr int POWER_OUT_LEVEL_PICKED = 2; // the user picked a mode on the Power out page

// The defaults of one page, or of every page with PAGE_ALL: sets the page
// flags, the general defaults, the channel reset and the bike preset, and
// tells the map editors to take the new limiter lines.
void SetDefaultParams(ParamState& state, int page);

// The defaults that the current page flags allow.
void SetGeneralDefaults(ParamState& state);

// Clears the channel bytes (Bike flag) and the ignitions-per-revolution code
// (Miscellaneous flag); nothing for BIKE_SPECIAL.
void ResetChannelDefaults(ParamState& state);

void SetCompensationDefault(ParamImage& image);

// Both power outputs to their default modes and maps, whatever the flags.
void SetAllPowerOutDefaults(ParamImage& image);

// The on/off map of one output (0 or 1) by its mode, at one of the levels
// above; any other output does nothing.
void SetPowerOutDefaults(ParamImage& image, int output, int level);
