/*
 * Turns the pages' colour values into Qt colours: a value with the high bit set is looked up in
 * the application palette, any other is converted directly.
 */
#include "app/pages/page_colour.h"

#include "mapedit/qt_colour.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

constexpr TColor SYSTEM_COLOUR = 0x80000000;

QPalette::ColorRole systemRole(TColor colour)
{
    // Only the low byte selects the role: 0x80000012 gives 0x12, hence ButtonText.
    switch (colour & 0xFF) {
    case 0x05: // clWindow
        return QPalette::Base;
    case 0x08: // clWindowText
        return QPalette::WindowText;
    case 0x12: // clBtnText
        return QPalette::ButtonText;
    default: // clBtnFace and the rest of the face colours
        return QPalette::Button;
    }
}

} // namespace

QColor PageColour(TColor colour)
{
    if ((colour & SYSTEM_COLOUR) != 0) {
        return QApplication::palette().color(systemRole(colour));
    }
    return QtColour(colour);
}

void SetPageTextColour(QWidget& widget, TColor colour)
{
    // Starting from the widget's own palette keeps its other roles.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, PageColour(colour));
    palette.setColor(QPalette::ButtonText, PageColour(colour));
    widget.setPalette(palette);
}
