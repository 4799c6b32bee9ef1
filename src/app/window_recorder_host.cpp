/*
 * Answers the recorder's questions about the window and carries out what a playback asks of it.
 * Page and map editor calls go to the page dispatcher, connection data comes from the link and the
 * session, and the screen layout comes from Qt. Nothing is cached, so each answer reflects the
 * moment of the call.
 */
#include "app/window_recorder_host.h"

#include "app/build_stamp.h"
#include "app/pages/page_dispatcher.h"
#include "app/player_panel.h"
#include "app/status_texts.h"
#include "app/window_parts.h"
#include "link/ccomcom.h"
#include "link/device_session.h"

#include <QGuiApplication>
#include <QScreen>

std::string WindowRecorderHost::versionText() const
{
    return BuildVersionText(CompileDate());
}

std::string WindowRecorderHost::connectionText() const
{
    return parts_.connectionText();
}

int WindowRecorderHost::connectedPort() const
{
    return parts_.link->connectedPort();
}

std::array<ScreenBox, IGNLOG_MONITOR_COUNT> WindowRecorderHost::screens() const
{
    // The braces zero the array, so entries without a screen stay all zero instead of holding
    // random values.
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> boxes{};
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Both bounds are needed: screens beyond the array are left out, and a short screen list is
    // not read past its end.
    for (int i = 0; i < IGNLOG_MONITOR_COUNT && i < screens.size(); ++i) {
        const QRect area = screens[i]->geometry();
        // The order is x, width, y, height, not Qt's x, y, width, height. A 1920 by 1080 screen at
        // the origin becomes {0, 1920, 0, 1080}.
        boxes[i] = {area.x(), area.width(), area.y(), area.height()};
    }
    return boxes;
}

int WindowRecorderHost::activePageIndex() const
{
    return parts_.pages->activePageIndex();
}

int WindowRecorderHost::mapEditorCount() const
{
    return parts_.pages->mapEditors().editorCount();
}

int WindowRecorderHost::mapEditorOwnerTag(int editor) const
{
    return parts_.pages->mapEditors().editorOwnerTag(editor);
}

int WindowRecorderHost::mapEditorSheet(int editor) const
{
    return parts_.pages->mapEditors().editorSheet(editor);
}

void WindowRecorderHost::showPage(int page)
{
    parts_.pages->ShowPage(page);
}

void WindowRecorderHost::selectMapEditorSheet(int editor, int sheet)
{
    parts_.pages->mapEditors().selectEditorSheet(editor, sheet);
}

void WindowRecorderHost::loadActivePage()
{
    parts_.pages->LoadPages(false);
}

void WindowRecorderHost::loadAllPages()
{
    parts_.pages->LoadPages(true);
    // At once, not on the next tick: a sheet tab clicked meanwhile would take
    // the recording's lines back into the image.
    parts_.pages->mapEditors().PushLimits(LIMITS_REDRAW);
}

void WindowRecorderHost::updateMonitor()
{
    parts_.session->UpdateMonitor();
}

void WindowRecorderHost::playerChanged()
{
    parts_.playerPanel->UpdatePlayerControls();
}
