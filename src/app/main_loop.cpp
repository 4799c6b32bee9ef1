/*
 * Runs the periodic work from one repeating timer: each tick advances the clock, then calls the
 * steps one after another in a fixed order.
 */
#include "app/main_loop.h"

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
    // Advanced before the check, so the clock also runs while the steps are still held back.
    clock_.advance();
    if (!initialised_) {
        return;
    }
    for (const std::function<void()>* step :
         {&steps_.deviceSessionStep, &steps_.updateComMenuWhenPortsChanged,
          &steps_.commitPendingControlChange, &steps_.pushMonitorToEditors,
          &steps_.expireStatusSlots, &steps_.updateBaseAdvanceIndicator, &steps_.updateCheckTick,
          &steps_.enableDeviceCommands, &steps_.applyRpmPulsesPickup, &steps_.playTick}) {
        // A step may be left unset; calling an empty std::function would throw.
        if (*step) {
            (*step)();
        }
    }
}
