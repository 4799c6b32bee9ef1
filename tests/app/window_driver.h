#pragma once

#include "app/window/main_window.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "support/link_driver.h"
#include "support/unit_on_pseudo_terminal.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <functional>

// Runs a main window's Timer1 by hand: every tick is the window's own tick,
// after which the driver waits until the line is quiet and the job the
// session started has ended or waits for a reply that only time can bring.
class WindowDriver {
public:
    WindowDriver(MainWindow& window, TickClock& clock)
        : window_(window), link_(window.link(), clock)
    {
        link_.setLineBusy(
            [&link = window.link()] { return UnitOnPseudoTerminal::AnyLineBusy(link); });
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
    // Until the job the tick started has ended, or it waits for a reply that
    // nothing on the line is bringing, or for a port that opens only as the
    // clock moves (after a port hand-over): then only the next tick can help.
    void waitForJob() { link_.waitWhileJobWorks(); }

    MainWindow& window_;
    LinkDriver link_;
};
