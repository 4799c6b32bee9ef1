/*
 * Answers the recorder's and the player's questions about the window and carries out their
 * requests on it. The page and map editor sheets are both read and set through the page
 * dispatcher, while the link and the session answer for the connection.
 */
#include "app/window/window_recorder_host.h"

#include "app/about/build_stamp.h"
#include "app/languages/status_texts.h"
#include "app/pages/page_dispatcher.h"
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
    return SessionConnectionText(session_);
}

int WindowRecorderHost::connectedPort() const
{
    return link_.connectedPort();
}

// Takes the screens in Qt's order. Those beyond IGNLOG_MONITOR_COUNT are left out, and boxes
// without a screen stay as initialised.
std::array<ScreenBox, IGNLOG_MONITOR_COUNT> WindowRecorderHost::screens() const
{
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> boxes{};
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < IGNLOG_MONITOR_COUNT && i < screens.size(); ++i) {
        const QRect area = screens[i]->geometry();
        // Position and width come first, then position and height: a 1920 by 1080 screen at the
        // origin gives {0, 1920, 0, 1080}.
        boxes[i] = {area.x(), area.width(), area.y(), area.height()};
    }
    return boxes;
}

int WindowRecorderHost::activePageIndex() const
{
    return pages_.activePageIndex();
}

int WindowRecorderHost::mapEditorCount() const
{
    return pages_.mapEditors().editorCount();
}

int WindowRecorderHost::mapEditorOwnerTag(int editor) const
{
    return pages_.mapEditors().editorOwnerTag(editor);
}

int WindowRecorderHost::mapEditorSheet(int editor) const
{
    return pages_.mapEditors().editorSheet(editor);
}

void WindowRecorderHost::showPage(int page)
{
    pages_.ShowPage(page);
}

void WindowRecorderHost::selectMapEditorSheet(int editor, int sheet)
{
    pages_.mapEditors().selectEditorSheet(editor, sheet);
}

void WindowRecorderHost::loadActivePage()
{
    pages_.LoadPages(false);
}

void WindowRecorderHost::loadAllPages()
{
    pages_.LoadPages(true);
}

void WindowRecorderHost::updateMonitor()
{
    session_.UpdateMonitor();
}

void WindowRecorderHost::playerChanged()
{
    // The callback must be set, since calling an empty std::function throws.
    playerChanged_();
}
