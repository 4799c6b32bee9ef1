#include "app/window/main_loop.h"

#include "platform/modal_deferral.h"

#include <QTimer>

MainLoop::MainLoop(TickClock& clock, Steps steps, QObject* parent)
    : QObject(parent), clock_(clock), steps_(std::move(steps)), timer_(new QTimer(this))
{
    timer_->setInterval(TIMER1_INTERVAL_MS);
    connect(timer_, &QTimer::timeout, this, &MainLoop::tick);
}

void MainLoop::start()
{
    timer_->start();
}

void MainLoop::stop()
{
    timer_->stop();
}

bool MainLoop::running() const
{
    return timer_->isActive();
}

void MainLoop::tick()
{
    clock_.advance();
    // A step that lets events run must not start the steps over.
    if (!initialised_ || ticking_) {
        return;
    }
    ticking_ = true;
    // Boxes and dialogs of the steps open after the tick, so that it goes on
    // every 55 ms while they are open.
    const platform::ModalDeferral deferral;
    for (const std::function<void()>* step :
         {&steps_.deviceSessionStep, &steps_.updateComMenuWhenPortsChanged,
          &steps_.commitPendingControlChange, &steps_.pushMonitorToEditors,
          &steps_.expireStatusSlots, &steps_.updateBaseAdvanceIndicator, &steps_.updateCheckTick,
          &steps_.enableDeviceCommands, &steps_.applyRpmPulsesPickup, &steps_.playTick}) {
        if (*step) {
            (*step)();
        }
    }
    ticking_ = false;
}
