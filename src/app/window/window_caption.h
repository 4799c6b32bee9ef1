#pragma once

#include "common/status_slots.h"
#include "common/window_title.h"
#include "params/undo_compare.h"

class CCOMSEARCH;
class QWidget;
struct ParamState;

// The main window's caption and its timed status slots: where the undo ring,
// the device session and the recorder tell the user of the file, the link
// and the comparison with the unit.
class WindowCaption : public UnitComparisonHost {
public:
    WindowCaption(QWidget& window, const ParamState& state, const CCOMSEARCH& link,
                  StatusSlots& slots);

    // The caption from the file and link state.
    void update();
    void show(const WindowTitleState& state);
    // The caption last shown, in the language now chosen.
    void refresh() { show(shown_); }

    void updateWindowTitle() override { update(); }
    void showStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                        TColor fontColor, TColor backgroundColor, int priority) override;

private:
    QWidget& window_;
    const ParamState& state_;
    const CCOMSEARCH& link_;
    StatusSlots& slots_;
    WindowTitleState shown_;
};
