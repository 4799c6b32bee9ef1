#pragma once

class QString;
class QWidget;

// What the update check needs of the main window.
class UpdateCheckHost {
public:
    virtual ~UpdateCheckHost() = default;

    // Writes status-bar panel 0.
    virtual void ShowUpdateStatus(const QString& text) = 0;

    // DeclinedUpdate: the update number the user chose not to be reminded of
    // (0 when none). Setting it keeps it in the settings and saves them, so
    // that it stays declined after a restart.
    virtual int DeclinedUpdate() const = 0;
    virtual void SetDeclinedUpdate(int number) = 0;

    // The window the update dialog is centred on, and which a download closes.
    virtual QWidget& UpdateDialogOwner() = 0;
};
