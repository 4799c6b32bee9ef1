#pragma once

#include "link/monitor_poll.h"
#include "link/monitor_values.h"

// What the parameter pages and their dispatcher need of the main window.
// The window implements it; tests use a fake.
class PageHost {
public:
    virtual ~PageHost() = default;

    // RecordParamChangeAndProgram of the undo ring: snapshot, settings files
    // and, with "program after change" on, programming of the changed bytes.
    virtual void recordParamChangeAndProgram() = 0;
    // UpdateMonitor: the live labels from the monitor frame and the image.
    virtual void updateMonitor() = 0;
    virtual void buildComMenu() = 0;
    // CheckBoxProgHned: red while checked, the button face otherwise.
    virtual void updateProgramAfterChangeColour() = 0;
    virtual void focusProgramAfterChange() = 0;
    // NewParameters for all pages without asking: every page gets its
    // defaults, the pages are reloaded and committed, the file name cleared.
    virtual void newParametersWithoutAsking() = 0;

    // A unit is connected now (a playback does not count).
    virtual bool connected() const = 0;
    // Monitor values come in: a unit is connected or a recording plays.
    virtual bool monitorLive() const = 0;
    // The values of the last monitor frame.
    virtual const MonitorLiveValues& liveValues() const = 0;
    // The Test page's commands, sent with the next monitor request.
    virtual TestCommandBits& testCommandBits() = 0;
};
