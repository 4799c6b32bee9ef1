#pragma once

#include "app/update/update_check_host.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// Stands in for the main window: records panel 0 and keeps the declined
// update; its window is where the update dialog is centred.
class FakeUpdateHost : public UpdateCheckHost {
public:
    void ShowUpdateStatus(const QString& text) override { statusTexts.append(text); }
    int DeclinedUpdate() const override { return declined; }
    void SetDeclinedUpdate(int number) override { declined = number; }
    QWidget& UpdateDialogOwner() override { return window; }

    QStringList statusTexts;
    int declined = 0;
    QWidget window;
};
