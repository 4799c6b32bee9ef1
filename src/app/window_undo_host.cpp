/*
 * Lets the undo ring act on the window: it loads and switches pages, saves the settings, sets the
 * menu's undo and redo state and has the recorder log an image. Programming the unit is not done
 * here but requested from the device session.
 */
#include "app/window_undo_host.h"

#include "app/pages/page_dispatcher.h"
#include "app/window_parts.h"
#include "app/window_settings.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "link/session_codes.h"

int WindowUndoHost::activePageIndex() const
{
    return parts_.pages->activePageIndex();
}

void WindowUndoHost::saveSettings()
{
    parts_.settings->save();
}

void WindowUndoHost::recordPcImage(const ParamImage& /*image*/)
{
    // The recorder logs the window's image, which is the one recorded.
    parts_.recorder->LogParamImage(0);
}

void WindowUndoHost::loadActivePage()
{
    parts_.pages->LoadPages(false);
}

void WindowUndoHost::showPage(int page)
{
    parts_.pages->ShowPage(page);
}

void WindowUndoHost::setUndoControls(bool undoEnabled, bool redoEnabled)
{
    parts_.menu.setUndoEnabled(undoEnabled, redoEnabled);
}

bool WindowUndoHost::programAfterChange() const
{
    return parts_.tools.programAfterChange();
}

void WindowUndoHost::focusProgramAfterChange()
{
    parts_.tools.focusProgramAfterChange();
}

void WindowUndoHost::requestProgramChanged()
{
    // Only a request code is posted; no result comes back to the undo ring from this call.
    parts_.session->PostRequest(SESSION_PROGRAM_CHANGED);
}
