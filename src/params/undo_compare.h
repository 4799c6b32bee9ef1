#pragma once

#include "common/colors.h"
#include "params/param_state.h"

#include <optional>
#include <string_view>

// What the unit/PC comparison needs of the main window.
class UnitComparisonHost {
public:
    virtual ~UnitComparisonHost() = default;
    // Rebuilds the caption from the file name, SameAsFile and the link state.
    virtual void updateWindowTitle() = 0;
    // StatusSlots::ShowStatusText of the main window.
    virtual void showStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                                TColor fontColor, TColor backgroundColor, int priority) = 0;
};

inline constexpr std::string_view UNIT_AND_PC_IDENTICAL_TEXT =
    "###Unit and PC settings are identical##Einrichten des Einheit und der PC ist die gleichen"
    "##Nastavení v jednotce a PC je shodné";
inline constexpr std::string_view UNIT_AND_PC_DIFFERENT_TEXT =
    "###Unit and PC settings are different##Einrichten der Einheit und der PC sind anders"
    "##Nastavení v jednotce a PC se liší";

// Recomputes SameAsFile against the saved image, refreshes the title, and
// shows in the comparison slot whether the image equals the unit's (lime for
// 4 s) or not (yellow until replaced); hides the slot while no unit image is
// known.
void CompareUnitAndPc(ParamState& state, UnitComparisonHost& host);
