#include "params/undo_compare.h"

#include "common/status_slots.h"

namespace {

constexpr int kComparisonPriority = 10;
constexpr int kIdenticalShownMs = 4000;
constexpr int kUntilReplaced = -1;
constexpr int kKeepExpiry = 0;

} // namespace

void CompareUnitAndPc(ParamState& state, UnitComparisonHost& host)
{
    state.sameAsFile = state.savedImage == state.image;
    host.updateWindowTitle();

    if (!state.unitImage.valid) {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, std::nullopt, kKeepExpiry, clNone, clNone,
                            kComparisonPriority);
        return;
    }
    if (state.unitImage.image == state.image) {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, UNIT_AND_PC_IDENTICAL_TEXT,
                            kIdenticalShownMs, clNone, clLime, kComparisonPriority);
    } else {
        host.showStatusText(StatusSlots::SLOT_CONGRUENCE, UNIT_AND_PC_DIFFERENT_TEXT,
                            kUntilReplaced, clNone, clYellow, kComparisonPriority);
    }
}
