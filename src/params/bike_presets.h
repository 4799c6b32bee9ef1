#pragma once

#include "params/param_state.h"

// Writes the trigger set-up of the bike in byte 140 into the image, as far
// as the page flags allow, then keeps the channel count within 1..4.
void ApplyBikePreset(ParamState& state);
