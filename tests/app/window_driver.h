#pragma once

#include "app/main_window.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "support/link_driver.h"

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
    }

    void tick()
    {
        window_.mainLoop().tick();
        link_.settle();
        link_.waitWhileJobWorks();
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

    // Until the session has taken the request waiting and is idle again.
    bool finishRequest(int maxTicks = 300)
    {
        return tickUntil([&] { return window_.session().pendingRequest() == 0 && idle(); },
                         maxTicks);
    }

    bool idle() const { return window_.session().sessionState() == SESSION_IDLE; }

private:
    MainWindow& window_;
    LinkDriver link_;
};
