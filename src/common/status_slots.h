#pragma once

#include "common/colors.h"
#include "common/tick_clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A control a status slot shows and hides. Visibility here means "not hidden
// by the program", whether or not the window is on screen.
class StatusControl {
public:
    virtual ~StatusControl() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

// The label of a status slot.
class StatusLabel : public StatusControl {
public:
    virtual void setCaption(const std::string& text) = 0; // UTF-8
    virtual void setFontColor(TColor color) = 0;
    virtual void setBackgroundColor(TColor color) = 0;
};

// The main window's timed status messages. Slots 1..4: the connection label,
// the result label (its progress gauge is hidden together with it), a slot
// without a label whose texts are dropped, and the comparison label.
// A text of higher priority blocks lower, non-negative ones until it goes;
// expiry counts the ticks of the clock given.
class StatusSlots {
public:
    static constexpr int SLOT_CONNECTION = 1;
    static constexpr int SLOT_RESULT = 2;
    static constexpr int SLOT_DROPPED = 3;
    static constexpr int SLOT_CONGRUENCE = 4;

    // Expiry states besides a tick number.
    static constexpr std::int64_t NO_EXPIRY = -1;
    static constexpr std::int64_t EXPIRED = 0;

    explicit StatusSlots(const TickClock& clock = programClock()) : clock_(clock) {}

    // Binds the controls (any may be null), clears every expiry and hides
    // the bound controls.
    void InitStatusSlots(StatusLabel* connection, StatusLabel* result, StatusControl* resultGauge,
                         StatusLabel* congruence);

    // text: a MultiLanguageText, or nullopt to hide the slot.
    // durationMs > 0 shows the text that long, < 0 until replaced, 0 keeps the
    // slot's expiry as it was. Colours left at clNone stay as they are.
    // A negative priority is always accepted.
    void ShowStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                        TColor fontColor = clNone, TColor backgroundColor = clNone,
                        int priority = -1);

    // Hides every slot whose time has run out; called on every timer tick.
    void ExpireStatusSlots();

    // Re-picks every kept text in the current language after a language
    // switch. Visibility, expiry and priority stay as they are.
    void RefreshStatusTexts();

    // Forgets the texts kept for the slots (shut-down).
    void FreeStatusTexts();

    std::int64_t expiry(int slot) const;
    int priority(int slot) const;

private:
    struct Slot {
        StatusLabel* label = nullptr;
        StatusControl* hiddenWith = nullptr;
        std::int64_t expiry = NO_EXPIRY;
        std::optional<std::string> text;
        int priority = -1;
    };

    static bool isSlotNumber(int slot) { return slot >= 1 && slot < SLOT_COUNT; }
    static void hide(Slot& slot);

    static constexpr int SLOT_COUNT = 5;
    const TickClock& clock_;
    std::array<Slot, SLOT_COUNT> slots_{};
};
