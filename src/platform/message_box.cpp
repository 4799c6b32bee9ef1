#include "platform/message_box.h"

#include "platform/modal_deferral.h"
#include "platform/running_application.h"
#include "platform/seam.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace platform {

MessageResult SafeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageResult::Cancel;
    }
    return MessageResult::Cancel;
}

namespace {

class QtMessageBoxPresenter : public MessageBoxPresenter {
public:
    using MessageBoxPresenter::show;

    MessageResult show(const std::string& caption, const std::string& text, MessageButtons buttons,
                       MessageIcon icon, MessageResult defaultButton) override
    {
        if (!widgetApplicationRunning()) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return SafeAnswer(buttons);
        }
        QMessageBox box(toQtIcon(icon), QString::fromStdString(caption),
                        QString::fromStdString(text), toQtButtons(buttons),
                        QApplication::activeWindow());
        box.setDefaultButton(toQtButton(defaultButton));
        switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            return SafeAnswer(buttons);
        }
    }

private:
    static QMessageBox::Icon toQtIcon(MessageIcon icon)
    {
        switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }

    static QMessageBox::StandardButton toQtButton(MessageResult answer)
    {
        switch (answer) {
        case MessageResult::Ok:
            return QMessageBox::Ok;
        case MessageResult::Cancel:
            return QMessageBox::Cancel;
        case MessageResult::Yes:
            return QMessageBox::Yes;
        case MessageResult::No:
            return QMessageBox::No;
        }
        return QMessageBox::NoButton;
    }

    static QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
    {
        switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        }
        return QMessageBox::Ok;
    }
};

QtMessageBoxPresenter defaultPresenter;
Seam<MessageBoxPresenter> presenterInForce(defaultPresenter);

// Hands every box to the presenter in force, at once, or, while modals are
// deferred (inside the main loop's tick), from the event loop after the tick.
class DeferringPresenter : public MessageBoxPresenter {
public:
    using MessageBoxPresenter::show;

    MessageResult show(const std::string& caption, const std::string& text, MessageButtons buttons,
                       MessageIcon icon, MessageResult defaultButton) override
    {
        QObject* application = QCoreApplication::instance();
        if (!ModalsDeferred() || application == nullptr) {
            return presenterInForce.get().show(caption, text, buttons, icon, defaultButton);
        }
        // A question needs its answer now, which the tick cannot wait for.
        Q_ASSERT_X(buttons == MessageButtons::Ok, "messageBoxes", "a question inside the tick");
        if (buttons != MessageButtons::Ok) {
            return SafeAnswer(buttons);
        }
        RunModal(*application, [caption, text, icon] {
            presenterInForce.get().show(caption, text, MessageButtons::Ok, icon, MessageResult::Ok);
        });
        return MessageResult::Ok;
    }
};

DeferringPresenter deferringPresenter;

} // namespace

MessageBoxPresenter& messageBoxes()
{
    return deferringPresenter;
}

MessageBoxPresenter& messageBoxPresenter()
{
    return presenterInForce.get();
}

MessageBoxPresenter* setMessageBoxes(MessageBoxPresenter* presenter)
{
    return presenterInForce.set(presenter);
}

} // namespace platform
