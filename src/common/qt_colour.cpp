#include "common/qt_colour.h"

#include <QGuiApplication>

QColor QtColour(TColor colour, const QPalette& palette)
{
    if (IsSystemColor(colour)) {
        return palette.color(colour == clBackground ? QPalette::Highlight : QPalette::Window);
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QColor QtColour(TColor colour)
{
    return QtColour(colour, QGuiApplication::palette());
}

QRgb QtRgb(TColor colour)
{
    return QtColour(colour).rgb();
}
