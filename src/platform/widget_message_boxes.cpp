/*
 * Presents the program's message boxes with QMessageBox. show() translates icon, buttons and
 * default answer into Qt's values, blocks in exec() and translates the pressed button back.
 * Nothing here takes effect until InstallWidgetMessageBoxes() has registered the presenter.
 */
#include "platform/widget_message_boxes.h"

#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

// The using declaration keeps the base's other show overloads callable, which the override would
// otherwise hide.
class QtMessageBoxPresenter : public MessageBoxPresenter {
public:
    using MessageBoxPresenter::show;

    MessageResult show(const std::string& caption, const std::string& text, MessageButtons buttons,
                       MessageIcon icon, MessageResult defaultButton) override
    {
        QMessageBox box(toQtIcon(icon), QString::fromStdString(caption),
                        QString::fromStdString(text), toQtButtons(buttons),
                        QApplication::activeWindow());
        // Qt ignores a default that is not among the box's buttons, so a mismatched defaultButton
        // does no harm.
        box.setDefaultButton(toQtButton(defaultButton));
        switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        // Cancel has no case of its own and lands here too, so its result depends only on which
        // button set was shown.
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
        // Reached for None and for a value outside the enumeration.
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
        // A value outside the enumeration still gets one button, so the user can answer the box.
        return QMessageBox::Ok;
    }
};

QtMessageBoxPresenter qtPresenter;

} // namespace

void InstallWidgetMessageBoxes()
{
    // The presenter has static storage, so it outlives this call.
    setWindowPresenter(qtPresenter);
}

} // namespace platform
