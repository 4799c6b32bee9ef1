#include "app/window/window_undo_host.h"

#include "app/bars/main_menu.h"
#include "app/bars/main_tool_bar.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/window_settings.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "link/session_codes.h"

int WindowUndoHost::activePageIndex() const
{
    return pages_->activePageIndex();
}

void WindowUndoHost::saveSettings()
{
    settings_.save();
}

void WindowUndoHost::recordPcImage(const ParamImage& /*image*/)
{
    // The recorder logs the window's image, which is the one recorded.
    recorder_->LogParamImage(0);
}

void WindowUndoHost::loadActivePage()
{
    pages_->LoadPages(false);
}

void WindowUndoHost::showPage(int page)
{
    pages_->ShowPage(page);
}

void WindowUndoHost::setUndoControls(bool undoEnabled, bool redoEnabled)
{
    menu_.setUndoEnabled(undoEnabled, redoEnabled);
}

bool WindowUndoHost::programAfterChange() const
{
    return tools_.programAfterChange();
}

void WindowUndoHost::focusProgramAfterChange()
{
    tools_.focusProgramAfterChange();
}

void WindowUndoHost::requestProgramChanged()
{
    session_->PostRequest(SESSION_PROGRAM_CHANGED);
}
