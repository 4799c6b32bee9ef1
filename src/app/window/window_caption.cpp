/*
 * Passes timed status texts to the shared slots and words the main window's title from the
 * parameter file and link state. update() gathers the current state for show(), which keeps a copy
 * so that refresh() can word the same title again.
 */
#include "app/window/window_caption.h"

#include "link/ccomsearch.h"
#include "params/param_state.h"

#include <QWidget>

WindowCaption::WindowCaption(QWidget& window, const ParamState& state, const CCOMSEARCH& link,
                             StatusSlots& slots)
    : window_(window), state_(state), link_(link), slots_(slots)
{
}

void WindowCaption::update()
{
    show({state_.currentFile, state_.sameAsFile, link_.linkEnabled()});
}

void WindowCaption::show(const WindowTitleState& state)
{
    shown_ = state;
    window_.setWindowTitle(QString::fromStdString(WindowTitle(state)));
}

void WindowCaption::showStatusText(int slot, std::optional<std::string_view> text, int durationMs,
                                   TColor fontColor, TColor backgroundColor, int priority)
{
    slots_.ShowStatusText(slot, text, durationMs, fontColor, backgroundColor, priority);
}
