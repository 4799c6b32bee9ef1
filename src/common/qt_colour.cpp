#include "common/qt_colour.h"

#include <QGuiApplication>

namespace {

QColor plainColour(TColor colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

QColor QtColour(TColor colour, const QPalette& palette)
{
    if (IsSystemColor(colour)) {
        return palette.color(colour == clBackground ? QPalette::Highlight : QPalette::Window);
    }
    return plainColour(colour);
}

// A plain colour needs no palette: copying the application's palette would
// cost more than the rest, and the 3D surface asks for thousands a frame.
QColor QtColour(TColor colour)
{
    if (IsSystemColor(colour)) {
        return QtColour(colour, QGuiApplication::palette());
    }
    return plainColour(colour);
}

bool HasColourInEveryGroup(const QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    return palette.color(QPalette::Active, role) == colour &&
           palette.color(QPalette::Inactive, role) == colour &&
           palette.color(QPalette::Disabled, role) == colour;
}
