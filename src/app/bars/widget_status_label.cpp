/*
 * Passes the status slots' calls on to widgets of the window. The template handles showing and
 * hiding for both interfaces, and WidgetStatusLabel adds the text and colours. The widgets are
 * held by reference and must outlive these objects.
 */
#include "app/bars/widget_status_label.h"

#include "common/qt_colour.h"

#include <QLabel>
#include <QPalette>

template <typename Interface> void WidgetStatusControlOf<Interface>::setVisible(bool visible)
{
    widget_.setVisible(visible);
}

template <typename Interface> bool WidgetStatusControlOf<Interface>::isVisible() const
{
    // isVisible() of the widget would also be false while its window is not shown.
    return !widget_.isHidden();
}

// The template's bodies are known only here, so each interface in use needs its instantiation.
template class WidgetStatusControlOf<StatusControl>;
template class WidgetStatusControlOf<StatusLabel>;

WidgetStatusLabel::WidgetStatusLabel(QLabel& label)
    : WidgetStatusControlOf<StatusLabel>(label), label_(label)
{
}

void WidgetStatusLabel::setCaption(const std::string& text)
{
    label_.setText(QString::fromStdString(text));
}

void WidgetStatusLabel::setFontColor(TColor color)
{
    // Changing one role in a copy of the current palette keeps the other colour.
    QPalette palette = label_.palette();
    palette.setColor(QPalette::WindowText, QtColour(color));
    label_.setPalette(palette);
}

void WidgetStatusLabel::setBackgroundColor(TColor color)
{
    QPalette palette = label_.palette();
    palette.setColor(QPalette::Window, QtColour(color));
    label_.setPalette(palette);
    // A label paints no background of its own otherwise.
    label_.setAutoFillBackground(true);
}
