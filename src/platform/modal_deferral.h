#pragma once

#include <functional>

class QObject;

namespace platform {

// A modal box or dialog runs an event loop of its own, and Qt does not run a
// timer again while its slot is still running: one opened inside the main
// loop's tick would stop the tick for as long as it stays open. While a
// ModalDeferral lives (the tick), work that opens one is posted to the event
// loop instead and runs once the tick has returned. GUI thread only; nests.
class ModalDeferral {
public:
    ModalDeferral();
    ~ModalDeferral();
    ModalDeferral(const ModalDeferral&) = delete;
    ModalDeferral& operator=(const ModalDeferral&) = delete;
};

// Whether a ModalDeferral lives now.
bool ModalsDeferred();

// Runs `open` now, or, while modals are deferred, from the event loop later;
// posted work is dropped when `context` is destroyed before it runs.
void RunModal(QObject& context, std::function<void()> open);

} // namespace platform
