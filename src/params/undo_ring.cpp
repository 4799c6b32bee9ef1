/*
 * Keeps the history of parameter images in a circular array, where current_ moves between oldest_
 * and newest_. Recording compares the live image with the current slot, and if they differ it
 * advances one slot and stores there. Undo and Redo move current_ and copy that slot back into the
 * live image. InitUndo has to run first, since the other calls compare against the slot it fills.
 */
#include "params/undo_ring.h"

namespace {

int nextSlot(int slot)
{
    return (slot + 1) % UNDO_SLOT_COUNT;
}

int previousSlot(int slot)
{
    // The added count keeps the left operand from going negative: slot 0 gives 199, where -1 % 200
    // would give -1.
    return (slot + UNDO_SLOT_COUNT - 1) % UNDO_SLOT_COUNT;
}

// Marks every byte in which the two images differ; returns whether any did.
bool markDifferences(const ParamImage& a, const ParamImage& b, ChangedMarks& marks)
{
    bool any = false;
    for (int i = 0; i < RS_LEN_EXE; ++i) {
        if (a.bytes[i] != b.bytes[i]) {
            marks.set(i);
            any = true;
        }
    }
    return any;
}

} // namespace

UndoRing::UndoRing(ParamState& state, UndoHost& host, UnitComparisonHost& statusHost)
    : state_(state), host_(host), statusHost_(statusHost),
      slots_(std::make_unique<std::array<Slot, UNDO_SLOT_COUNT>>())
{
}

void UndoRing::InitUndo()
{
    oldest_ = current_ = newest_ = 0;
    StoreUndoSnapshot();
    UpdateUndoButtons();
    state_.changedMarks.reset();
}

void UndoRing::RecordParamChange()
{
    changed_ = markDifferences(state_.image, (*slots_)[current_].image, state_.changedMarks);
    if (!changed_) {
        return;
    }
    host_.recordPcImage(state_.image);
    CompareUnitAndPc(state_, statusHost_);
    current_ = nextSlot(current_);
    // Ends the redo range here: with current_ 3 and newest_ 5, recording writes slot 4, and slot 5
    // can no longer be reached.
    newest_ = current_;
    // The ring is full, so the oldest snapshot gives way: stepping from 199 to 0 with oldest_ 0
    // makes oldest_ 1.
    if (oldest_ == current_) {
        oldest_ = nextSlot(oldest_);
    }
    StoreUndoSnapshot();
    UpdateUndoButtons();
}

void UndoRing::RecordParamChangeAndProgram()
{
    RecordParamChange();
    programIfChanged();
}

void UndoRing::Undo()
{
    if (!canUndo()) {
        return;
    }
    const int source = current_;
    current_ = previousSlot(current_);
    ApplyUndoSnapshot(source);
    host_.focusProgramAfterChange();
}

void UndoRing::Redo()
{
    if (!canRedo()) {
        return;
    }
    current_ = nextSlot(current_);
    ApplyUndoSnapshot(std::nullopt);
    host_.focusProgramAfterChange();
}

void UndoRing::UpdateUndoButtons()
{
    host_.setUndoControls(canUndo(), canRedo());
}

void UndoRing::StoreUndoSnapshot()
{
    Slot& slot = (*slots_)[current_];
    slot.image = state_.image;
    slot.page = host_.activePageIndex();
    host_.saveSettings();
}

void UndoRing::ApplyUndoSnapshot(std::optional<int> source)
{
    const Slot& slot = (*slots_)[current_];
    // Has to come before the copy below, after which the images no longer differ. The new marks
    // add to those already set.
    changed_ = markDifferences(state_.image, slot.image, state_.changedMarks);
    state_.image = slot.image;
    host_.loadActivePage();
    // Undo shows the page where the undone change was made, Redo the page of
    // the change it brings again.
    const int page = source ? (*slots_)[*source].page : slot.page;
    if (page != host_.activePageIndex()) {
        host_.showPage(page);
        host_.loadActivePage();
    }
    UpdateUndoButtons();
    programIfChanged();
    CompareUnitAndPc(state_, statusHost_);
}

void UndoRing::programIfChanged()
{
    if (host_.programAfterChange() && changed_) {
        host_.requestProgramChanged();
    }
}
