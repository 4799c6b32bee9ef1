#pragma once

#include "app/update/update_check_host.h"

class MainStatusBar;
class WindowSettings;

// The update check's view of the main window: the status bar shows its
// state, the settings keep the declined update.
class WindowUpdateHost : public UpdateCheckHost {
public:
    // `owner`: the window the update dialog is centred on.
    WindowUpdateHost(WindowSettings& settings, MainStatusBar& statusBar, QWidget& owner)
        : settings_(settings), statusBar_(statusBar), owner_(owner)
    {
    }

    void ShowUpdateStatus(const QString& text) override;
    int DeclinedUpdate() const override;
    void SetDeclinedUpdate(int number) override;
    QWidget& UpdateDialogOwner() override { return owner_; }

private:
    WindowSettings& settings_;
    MainStatusBar& statusBar_;
    QWidget& owner_;
};
