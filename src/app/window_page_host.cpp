/*
 * Carries the parameter pages' requests to the undo ring, device session, COM menu and tool bar
 * reached through the shared WindowParts. Apart from recording a change, which is dropped during a
 * playback, the calls are plain forwards. Answers are fetched from the parts at each call, so no
 * copy here can go stale.
 */
#include "app/window_page_host.h"

#include "app/com_menu.h"
#include "app/window_parts.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"

WindowPageHost::WindowPageHost(WindowParts& parts, std::function<void()> newParameters)
    : parts_(parts), newParameters_(std::move(newParameters))
{
}

void WindowPageHost::recordParamChangeAndProgram()
{
    // During a playback the pages show the recording's set, which Stop
    // replaces by the tuner's: it must reach neither the undo ring nor the unit.
    if (parts_.recorder->playbackLive()) {
        return;
    }
    parts_.undo->RecordParamChangeAndProgram();
}

void WindowPageHost::updateMonitor()
{
    parts_.session->UpdateMonitor();
}

void WindowPageHost::buildComMenu()
{
    parts_.comMenu->UpdateComMenu();
}

void WindowPageHost::updateProgramAfterChangeColour()
{
    parts_.tools.showProgramAfterChangeColour();
}

void WindowPageHost::focusProgramAfterChange()
{
    parts_.tools.focusProgramAfterChange();
}

void WindowPageHost::newParametersWithoutAsking()
{
    // An empty std::function throws std::bad_function_call when called, so the constructor has to
    // be given a real target.
    newParameters_();
}

bool WindowPageHost::connected() const
{
    // Port 0 means no connection: 3 gives true, 0 gives false.
    return parts_.link->connectedPort() != 0;
}

bool WindowPageHost::monitorLive() const
{
    return parts_.session->monitorLive();
}

const MonitorLiveValues& WindowPageHost::liveValues() const
{
    return parts_.session->liveValues();
}

TestCommandBits& WindowPageHost::testCommandBits()
{
    return parts_.session->testCommandBits();
}
