/*
 * Joins parts of the window that have to act together: the session's state becomes one connection
 * text, and one monitor view reaches two displays. The methods work through the member pointers,
 * so those have to be set before the first call.
 */
#include "app/window_parts.h"

#include "app/com_menu.h"
#include "app/link_com_menu_host.h"
#include "app/main_status_bar.h"
#include "app/monitor_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/test_page.h"
#include "app/status_texts.h"
#include "app/window_caption.h"
#include "app/window_settings.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"

WindowParts::WindowParts() = default;
WindowParts::~WindowParts() = default;

std::string WindowParts::connectionText() const
{
    // Built anew at each call. The status panel and the recorder host both take the text from
    // here, which keeps their wording the same.
    return BuildConnectionText(session->connectionState(), session->identityTexts(),
                               session->unitVersionText());
}

void WindowParts::showConnectionText() const
{
    statusBar->setPanelText(MainStatusBar::PANEL_CONNECTION,
                            QString::fromStdString(connectionText()));
}

void WindowParts::showMonitorView(const MonitorView& view) const
{
    monitorPanel->apply(view);
    pages->testPage().ShowMonitorView(view);
}
