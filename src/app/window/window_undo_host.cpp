#include "app/window/window_undo_host.h"

#include "app/bars/main_menu.h"
#include "app/bars/main_tool_bar.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/different_bike_question.h"
#include "app/window/window_settings.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "link/session_codes.h"
#include "params/param_fields.h"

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
    // A playback's set is the recording's: there is nothing to undo in it.
    const bool open = !recorder_->playbackLive();
    menu_.setUndoEnabled(undoEnabled && open, redoEnabled && open);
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
    // The changed bytes go without a Program's identity read, but not
    // without its question when they would change the unit's bike.
    const bool writesBike = state_.changedMarks.test(field::BikeCode.address);
    if (ProgramMayChangeBike(state_.image, writesBike, session_->liveValues().unitBikeCode)) {
        session_->PostRequest(SESSION_PROGRAM_CHANGED);
    }
}
