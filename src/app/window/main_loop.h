#pragma once

#include "common/tick_clock.h"

#include <QObject>
#include <functional>

class QTimer;

// Timer1: the 55 ms tick that drives the whole program. Every tick moves the
// clock on by one (LinkTimeMs = ticks x 50, so the link clock runs at 50/55
// of wall time); once the window is initialised it then runs the window's
// work in the order below. No step opens a modal box or dialog inside the
// tick: those are posted and open after it (platform/modal_deferral.h), so
// the loop keeps its pace under them. GUI thread only; tick() is public so
// that tests drive the loop by hand instead of starting the timer.
class MainLoop : public QObject {
    Q_OBJECT
public:
    static constexpr int TIMER1_INTERVAL_MS = 55;

    // The work of one tick, in the order it runs. An empty step is skipped.
    struct Steps {
        std::function<void()> deviceSessionStep;
        std::function<void()> updateComMenuWhenPortsChanged;
        std::function<void()> commitPendingControlChange;
        std::function<void()> pushMonitorToEditors;
        std::function<void()> expireStatusSlots;
        std::function<void()> updateBaseAdvanceIndicator;
        std::function<void()> updateCheckTick;
        std::function<void()> enableDeviceCommands;
        std::function<void()> applyRpmPulsesPickup;
        std::function<void()> playTick;
    };

    MainLoop(TickClock& clock, Steps steps, QObject* parent = nullptr);

    void start();
    void stop();
    bool running() const;

    // Timer1Timer.
    void tick();

    // Marks the window initialised: from now on ticks do their work. Never reset.
    void setInitialised() { initialised_ = true; }
    bool initialised() const { return initialised_; }

    // TickCount.
    std::uint32_t tickCount() const { return clock_.ticks(); }

private:
    TickClock& clock_;
    Steps steps_;
    QTimer* timer_ = nullptr;
    bool initialised_ = false;
    bool ticking_ = false;
};
