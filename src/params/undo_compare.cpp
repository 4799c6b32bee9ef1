/*
 * Compares the current image with the saved one for the window title and with the unit's for a
 * status slot, passing both results on through the host.
 */
#include "params/undo_compare.h"

#include "common/status_slots.h"

namespace {

constexpr int COMPARISON_PRIORITY = 10;
constexpr int IDENTICAL_SHOWN_MS = 4000;
constexpr int SHOW_UNTIL_REPLACED = -1;
constexpr int KEEP_EXPIRY = 0;

} // namespace

void CompareUnitAndPc(ParamState& state, UnitComparisonHost& host)
{
    state.sameAsFile = state.savedImage == state.image;
    // Follows the assignment because the title is built from sameAsFile.
    host.updateWindowTitle();

    // Without a valid unit image there is nothing to compare, so the slot gets no text.
    if (!state.unitImage.valid) {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, std::nullopt, KEEP_EXPIRY, clNone, clNone,
                            COMPARISON_PRIORITY);
        return;
    }
    if (state.unitImage.image == state.image) {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, UNIT_AND_PC_IDENTICAL_TEXT,
                            IDENTICAL_SHOWN_MS, clNone, clLime, COMPARISON_PRIORITY);
    } else {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, UNIT_AND_PC_DIFFERENT_TEXT,
                            SHOW_UNTIL_REPLACED, clNone, clYellow, COMPARISON_PRIORITY);
    }
}
