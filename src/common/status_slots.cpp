/*
 * Keeps one record per slot and drives its label from it. InitStatusSlots comes first, as a slot
 * without a label ignores texts. ShowStatusText decides by priority whether a text gets in and
 * sets its expiry in ticks, which ExpireStatusSlots later compares with the clock. The text is
 * kept in all its languages, so that RefreshStatusTexts can pick again.
 */
#include "common/status_slots.h"

#include "common/language_text.h"
#include "common/tick_clock.h"

void StatusSlots::InitStatusSlots(StatusLabel* connection, StatusLabel* result,
                                  StatusControl* resultGauge, StatusLabel* congruence)
{
    slots_ = {};
    slots_[SLOT_CONNECTION].label = connection;
    slots_[SLOT_RESULT].label = result;
    slots_[SLOT_RESULT].hiddenWith = resultGauge;
    slots_[SLOT_CONGRUENCE].label = congruence;
    for (Slot& slot : slots_) {
        if (slot.label != nullptr) {
            hide(slot);
        }
    }
}

void StatusSlots::ShowStatusText(int slotNumber, std::optional<std::string_view> text,
                                 int durationMs, TColor fontColor, TColor backgroundColor,
                                 int priority)
{
    if (!isSlotNumber(slotNumber)) {
        return;
    }
    Slot& slot = slots_[slotNumber];
    if (slot.label == nullptr) {
        return;
    }

    // A slot that shows nothing takes any text.
    if (!slot.text || !slot.label->isVisible()) {
        slot.priority = -1;
    }
    // An equal priority replaces the text: while 2 shows, 1 is refused, but 2, 3 and -1 get in.
    if (priority >= 0 && priority < slot.priority) {
        return;
    }
    slot.priority = priority;
    slot.text.reset();

    if (!text) {
        hide(slot);
        return;
    }

    slot.label->setVisible(true);
    slot.text = std::string(*text);
    slot.label->setCaption(SelectLanguageText(*slot.text));
    if (fontColor != clNone) {
        slot.label->setFontColor(fontColor);
    }
    if (backgroundColor != clNone) {
        slot.label->setBackgroundColor(backgroundColor);
    }

    if (durationMs > 0) {
        // The division drops part ticks: 120 ms given at tick 100 is 2 ticks, so the expiry is
        // 102.
        const std::int64_t expiry =
            clock_.ticks() + static_cast<std::int64_t>(durationMs) / TickClock::MS_PER_TICK;
        // At tick 0 a short text would land on the "expired" mark and never go.
        slot.expiry = expiry > EXPIRED ? expiry : EXPIRED + 1;
    } else if (durationMs < 0) {
        slot.expiry = NO_EXPIRY;
    }
}

void StatusSlots::ExpireStatusSlots()
{
    const std::int64_t now = clock_.ticks();
    for (Slot& slot : slots_) {
        // The first test skips both special states, -1 and 0. The second is strict, so an expiry
        // of 102 hides the slot at tick 103.
        if (slot.expiry > EXPIRED && slot.expiry < now) {
            slot.expiry = EXPIRED;
            if (slot.label != nullptr) {
                // Text and priority stay behind; ShowStatusText resets the priority once it finds
                // the label hidden.
                hide(slot);
            }
        }
    }
}

void StatusSlots::RefreshStatusTexts()
{
    for (Slot& slot : slots_) {
        if (slot.label != nullptr && slot.text) {
            slot.label->setCaption(SelectLanguageText(*slot.text));
        }
    }
}

void StatusSlots::FreeStatusTexts()
{
    for (Slot& slot : slots_) {
        slot.text.reset();
    }
}

std::int64_t StatusSlots::expiry(int slot) const
{
    return isSlotNumber(slot) ? slots_[slot].expiry : NO_EXPIRY;
}

int StatusSlots::priority(int slot) const
{
    return isSlotNumber(slot) ? slots_[slot].priority : -1;
}

void StatusSlots::hide(Slot& slot)
{
    slot.label->setVisible(false);
    if (slot.hiddenWith != nullptr) {
        slot.hiddenWith->setVisible(false);
    }
}
