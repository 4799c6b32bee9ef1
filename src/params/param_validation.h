#pragma once

#include "params/param_image.h"
#include "params/param_state.h"

// Modes of LimitByteTable and LimitWordTable.
inline constexpr int LIMIT_CONSTANT = 0;
inline constexpr int LIMIT_RISING = 1;

// Brings the image, the language and the two port choices back into their
// legal ranges.
void ValidateParams(ParamState& state);

// Clamps count bytes from byte base + offset: each into [min, max]
// (LIMIT_CONSTANT), or strictly rising inside [min, max] (LIMIT_RISING).
void LimitByteTable(ParamImage& image, int mode, int base, int offset, int min, int max, int count);

// The same on count words from word base + offset, rising by at least step.
void LimitWordTable(ParamImage& image, int mode, int base, int offset, int min, int max, int count,
                    int step);

// Trigger-type groups, used to choose the pick-up lines the monitor shows.
bool IsTriggerGroup1(int triggerType);
bool IsTriggerGroup2(int triggerType);
bool IsTriggerGroup3(int triggerType);

// Recomputes state.inputFunctionFlags from the image.
void UpdateInputFunctionFlags(ParamState& state);

// Channel count 0 becomes 1, above CHANNELS_MAX becomes CHANNELS_MAX.
void ClampChannelCount(ParamImage& image);
