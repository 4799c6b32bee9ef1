/*
 * Converts colour values between byte orders and looks up system colours in the running palette.
 * QtRgb tells a system colour from a plain one, and QtColour builds on it, so both resolve a value
 * alike.
 */
#include "mapedit/qt_colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// A system colour: 0x80000000 plus the index of the platform's colour.
constexpr TColor SYSTEM_COLOUR = 0x80000000;
constexpr TColor SYSTEM_COLOUR_MASK = 0xFF000000;
constexpr int SYSTEM_WINDOW = 5;
constexpr int SYSTEM_WINDOW_TEXT = 8;
constexpr int SYSTEM_HIGHLIGHT = 13;
constexpr int SYSTEM_HIGHLIGHT_TEXT = 14;
constexpr int SYSTEM_BUTTON_FACE = 15;
constexpr int SYSTEM_BUTTON_TEXT = 18;

// The colour of the running style that stands for the platform's colour.
QRgb systemRgb(int index)
{
    // The palette belongs to the running application, so without one a fixed grey is given.
    if (QGuiApplication::instance() == nullptr) {
        return qRgb(0xF0, 0xF0, 0xF0); // the usual button face
    }
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case SYSTEM_WINDOW:
        return palette.color(QPalette::Base).rgb();
    case SYSTEM_WINDOW_TEXT:
        return palette.color(QPalette::Text).rgb();
    case SYSTEM_HIGHLIGHT:
        return palette.color(QPalette::Highlight).rgb();
    case SYSTEM_HIGHLIGHT_TEXT:
        return palette.color(QPalette::HighlightedText).rgb();
    case SYSTEM_BUTTON_TEXT:
        return palette.color(QPalette::ButtonText).rgb();
    case SYSTEM_BUTTON_FACE:
    // Indexes not listed above also take the button colour.
    default:
        return palette.color(QPalette::Button).rgb();
    }
}

int red(TColor colour)
{
    return static_cast<int>(colour & 0xFF);
}

int green(TColor colour)
{
    return static_cast<int>((colour >> 8) & 0xFF);
}

int blue(TColor colour)
{
    return static_cast<int>((colour >> 16) & 0xFF);
}

} // namespace

QRgb QtRgb(TColor colour)
{
    // 0x8000000F has the high byte 0x80, so its low byte 15 picks the button face; 0x000000FF is
    // plain red.
    if ((colour & SYSTEM_COLOUR_MASK) == SYSTEM_COLOUR) {
        return systemRgb(static_cast<int>(colour & 0xFF));
    }
    return qRgb(red(colour), green(colour), blue(colour));
}

QColor QtColour(TColor colour)
{
    return QColor(QtRgb(colour));
}

TColor ColourFromRgbValue(std::uint32_t rgb)
{
    // Red and blue change places and the high byte is dropped: 0x112233 becomes 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
