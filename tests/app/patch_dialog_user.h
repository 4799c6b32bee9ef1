#pragma once

#include "app/update/patch_form.h"

#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

// Plays the user of the update dialog: as soon as a dialog owned by `owner`
// is shown, notes what it shows and clicks the named buttons in turn while
// it stays open; a dialog still open after the last click is closed. Stops watching when
// destroyed.
class PatchDialogUser {
public:
    PatchDialogUser(QWidget& owner, std::vector<const char*> buttons)
        : owner_(owner), buttons_(std::move(buttons))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(5);
    }

    bool shown = false;
    QString title;
    QString text;
    QRect place; // frame position, client size
    // Whether the dialog was still open after each click.
    std::vector<bool> openAfterClick;

private:
    void look()
    {
        auto* form = owner_.findChild<TFormPatch*>();
        if (form == nullptr || !form->isVisible()) {
            return;
        }
        poll_.stop();
        shown = true;
        title = form->windowTitle();
        text = form->findChild<QTextEdit*>(QStringLiteral("RichEditPatch"))->toPlainText();
        place = QRect(form->pos(), form->size());
        for (const char* name : buttons_) {
            if (!form->isVisible()) {
                break;
            }
            form->findChild<QPushButton*>(QString::fromLatin1(name))->click();
            openAfterClick.push_back(form->isVisible());
        }
        if (form->isVisible()) {
            form->reject();
        }
    }

    QWidget& owner_;
    std::vector<const char*> buttons_;
    QTimer poll_;
};
