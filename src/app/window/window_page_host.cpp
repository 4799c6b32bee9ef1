/*
 * Forwards what the parameter pages ask to the undo ring, the device session, the link, the COM
 * menu and the tool bar. The one decision made here is to drop a recorded change while a playback
 * is live.
 */
#include "app/window/window_page_host.h"

#include "app/bars/com_menu.h"
#include "app/bars/main_tool_bar.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"

// Binds to the owners' pointer variables, not to what they point at, so it may run while they are
// still null. Those variables must outlive this host.
WindowPageHost::WindowPageHost(UndoRing& undo, const CCOMCOM& link, const MainToolBar& tools,
                               const std::unique_ptr<DeviceSession>& session,
                               const std::unique_ptr<MonitorRecorder>& recorder,
                               ComMenu* const& comMenu, std::function<void()> newParameters)
    : undo_(undo), link_(link), tools_(tools), session_(session), recorder_(recorder),
      comMenu_(comMenu), newParameters_(std::move(newParameters))
{
}

void WindowPageHost::recordParamChangeAndProgram()
{
    // During a playback the pages show the recording's set, which Stop
    // replaces by the tuner's: it must reach neither the undo ring nor the unit.
    if (recorder_->playbackLive()) {
        return;
    }
    undo_.RecordParamChangeAndProgram();
}

void WindowPageHost::updateMonitor()
{
    session_->UpdateMonitor();
}

void WindowPageHost::buildComMenu()
{
    comMenu_->UpdateComMenu();
}

void WindowPageHost::updateProgramAfterChangeColour()
{
    tools_.showProgramAfterChangeColour();
}

void WindowPageHost::focusProgramAfterChange()
{
    tools_.focusProgramAfterChange();
}

void WindowPageHost::newParametersWithoutAsking()
{
    newParameters_();
}

// Port number 0 stands for no connection.
bool WindowPageHost::connected() const
{
    return link_.connectedPort() != 0;
}

bool WindowPageHost::monitorLive() const
{
    return session_->monitorLive();
}

const MonitorLiveValues& WindowPageHost::liveValues() const
{
    return session_->liveValues();
}

// Hands out a mutable reference, so a page changes the object the session returned and not a copy.
TestCommandBits& WindowPageHost::testCommandBits()
{
    return session_->testCommandBits();
}
