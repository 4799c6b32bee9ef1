/*
 * Shows the update check's text in the status bar's hint panel and keeps the declined update's
 * number in the window settings.
 */
#include "app/window_update_host.h"

#include "app/main_status_bar.h"
#include "app/window_parts.h"
#include "app/window_settings.h"

void WindowUpdateHost::ShowUpdateStatus(const QString& text)
{
    parts_.statusBar->setPanelText(MainStatusBar::PANEL_HINT, text);
}

int WindowUpdateHost::DeclinedUpdate() const
{
    return parts_.settings->app().declinedUpdate;
}

void WindowUpdateHost::SetDeclinedUpdate(int number)
{
    parts_.settings->setDeclinedUpdate(number);
}
