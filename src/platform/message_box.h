#pragma once

#include <string>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No };

// The answer that changes nothing: Ok for a notice, else Cancel or No. It is
// what a closed box answers, and the default of a question that names none.
MessageResult SafeAnswer(MessageButtons buttons);

// Everything that asks the user through a modal box goes through this seam,
// so that tests can answer instead of a person.
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // caption and text are UTF-8; Enter answers `defaultButton`.
    virtual MessageResult show(const std::string& caption, const std::string& text,
                               MessageButtons buttons, MessageIcon icon,
                               MessageResult defaultButton) = 0;
    // A box whose default is the safe answer.
    MessageResult show(const std::string& caption, const std::string& text, MessageButtons buttons,
                       MessageIcon icon)
    {
        return show(caption, text, buttons, icon, SafeAnswer(buttons));
    }
};

// Where the program shows its boxes: the presenter in force, at once or,
// while modals are deferred (modal_deferral.h), a notice once the tick has
// returned, the caller getting Ok at once.
MessageBoxPresenter& messageBoxes();

// The presenter in force. The default one shows the box through the window
// presenter; without a QApplication, or before the widget message boxes
// are installed, it writes the text to stderr and answers as a closed box
// would (Cancel, No or Ok).
MessageBoxPresenter& messageBoxPresenter();

// Installs a presenter (tests); nullptr restores the default. Returns the
// presenter it replaced.
MessageBoxPresenter* setMessageBoxes(MessageBoxPresenter* presenter);

// Called by InstallWidgetMessageBoxes (widget_message_boxes.h) with the
// presenter that shows a box as a Qt message box.
void setWindowPresenter(MessageBoxPresenter& presenter);

} // namespace platform
