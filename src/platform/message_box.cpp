#include "platform/message_box.h"

#include "platform/modal_deferral.h"
#include "platform/running_application.h"
#include "platform/seam.h"

#include <QCoreApplication>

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

MessageBoxPresenter* windowPresenter = nullptr;

// Shows a box as a window while a QApplication runs and the widget adapters
// are linked in; otherwise writes it to stderr and answers as a closed box
// would, so that command-line tools and plain tests never block.
class ProgramPresenter : public MessageBoxPresenter {
public:
    using MessageBoxPresenter::show;

    MessageResult show(const std::string& caption, const std::string& text, MessageButtons buttons,
                       MessageIcon icon, MessageResult defaultButton) override
    {
        if (windowPresenter == nullptr || !widgetApplicationRunning()) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return SafeAnswer(buttons);
        }
        return windowPresenter->show(caption, text, buttons, icon, defaultButton);
    }
};

ProgramPresenter defaultPresenter;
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

void setWindowPresenter(MessageBoxPresenter& presenter)
{
    windowPresenter = &presenter;
}

} // namespace platform
