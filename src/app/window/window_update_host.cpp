/*
 * Shows the update check's state in the status bar's hint panel and keeps the declined update
 * number through the settings.
 */
#include "app/window/window_update_host.h"

#include "app/bars/main_status_bar.h"
#include "app/window/window_settings.h"

void WindowUpdateHost::ShowUpdateStatus(const QString& text)
{
    statusBar_.setPanelText(MainStatusBar::PANEL_HINT, text);
}

int WindowUpdateHost::DeclinedUpdate() const
{
    return settings_.app().declinedUpdate;
}

void WindowUpdateHost::SetDeclinedUpdate(int number)
{
    settings_.setDeclinedUpdate(number);
}
