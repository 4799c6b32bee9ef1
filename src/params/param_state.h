#pragma once

#include "params/page_flags.h"
#include "params/param_image.h"

#include <array>
#include <string>

// Flags derived from the image that tell the Miscellaneous page and the
// monitor labels which input functions are in use (indices below).
inline constexpr int INPUT_FLAG_COUNT = 12;
using InputFunctionFlags = std::array<bool, INPUT_FLAG_COUNT>;
inline constexpr int INPUT_FLAG_SPECIAL_BIKE = 0;
inline constexpr int INPUT_FLAG_NEUTRAL_SIDE_STAND = 1;
inline constexpr int INPUT_FLAG_KILL_SWITCH = 2;
inline constexpr int INPUT_FLAG_BLOCKING = 3;
inline constexpr int INPUT_FLAG_QUICKSHIFT = 4;
inline constexpr int INPUT_FLAG_RETARD = 5;
inline constexpr int INPUT_FLAG_START_LIMITER = 6;
inline constexpr int INPUT_FLAG_SECOND_MAP = 7;
inline constexpr int INPUT_FLAG_TACHO_LAMBDA = 11;

// LimitsChanged bits (ParamState::limitsChanged): the map editors must take
// the new limiter and base-advance lines. They are handed on as the editors'
// own repaint bits: redraw only, or lay out again as well.
enum LimitsChangedBits : int {
    LIMITS_REDRAW = 0x1,
    LIMITS_RELAYOUT = 0x2,
};

// The parameter state the main window owns and the parameter routines work
// on: the image, its companion copies and the flags around them.
struct ParamState {
    ParamImage image;
    SavedImage savedImage;
    // The image still equals savedImage.
    bool sameAsFile = false;
    UnitImage unitImage;
    ChangedMarks changedMarks;
    PageFlags pageFlags{};
    // The parameter file last opened or saved.
    std::string currentFile;
    int limitsChanged = 0;
    InputFunctionFlags inputFunctionFlags{};
    // Port choices of the serial link, kept here because the settings store
    // them and the clamping checks them: -1 offline, 0 automatic search,
    // n = COMn; and the port where the automatic search starts.
    int comPort = 0;
    int comPortAuto = 1;
};
