#pragma once

#include "app/window/main_window.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "support/link_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

// Runs a main window's Timer1 by hand: every tick is the window's own tick,
// after which the driver waits until the line is quiet and the job the
// session started has ended or waits for a reply that only time can bring.
class WindowDriver {
public:
    WindowDriver(MainWindow& window, TickClock& clock)
        : window_(window), link_(window.link(), clock)
    {
    }

    void tick()
    {
        window_.mainLoop().tick();
        settle();
    }

    // What follows a tick: the line quiet, the job ended or waiting, the
    // window's events handled.
    void settle()
    {
        link_.settle();
        waitForJob();
        QCoreApplication::processEvents();
    }

    bool tickUntil(const std::function<bool()>& done, int maxTicks)
    {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            tick();
        }
        return done();
    }

    // Until a unit is connected and its image read.
    bool connect(int maxTicks = 600)
    {
        return tickUntil([&] { return idle() && window_.paramState().unitImage.valid; }, maxTicks);
    }

    // Connects, reads the unit's image into the window and turns "program
    // after change" on: from here every change goes to the unit.
    bool connectReadAndProgramChanges()
    {
        if (!connect()) {
            return false;
        }
        window_.findChild<QAction*>(QStringLiteral("MenuRead"))->trigger();
        if (!finishRequest()) {
            return false;
        }
        window_.findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->setChecked(true);
        return true;
    }

    // Until the session has taken the request waiting and is idle again.
    bool finishRequest(int maxTicks = 300)
    {
        return tickUntil([&] { return window_.session().pendingRequest() == 0 && idle(); },
                         maxTicks);
    }

    bool idle() const { return window_.session().sessionState() == SESSION_IDLE; }

private:
    // Until the job the tick started has ended, or the worker has stood
    // still a while: waiting for a reply that does not come, or for a port
    // that opens only as the clock moves (after a port hand-over). Either
    // way only the next tick can help.
    void waitForJob()
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        int lastState = -1;
        int lastIndex = -1;
        auto unchangedSince = std::chrono::steady_clock::now();
        const CCOMCOM& link = window_.link();
        while (IsJobCode(link.jobWord()) && std::chrono::steady_clock::now() < deadline) {
            const int state = link.workerState();
            const int index = link.currentIndex();
            if (state != lastState || index != lastIndex) {
                lastState = state;
                lastIndex = index;
                unchangedSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - unchangedSince > 30ms) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    MainWindow& window_;
    LinkDriver link_;
};
