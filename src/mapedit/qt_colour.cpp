#include "mapedit/qt_colour.h"

namespace {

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
    return qRgb(red(colour), green(colour), blue(colour));
}

QColor QtColour(TColor colour)
{
    return QColor(QtRgb(colour));
}

TColor ColourFromRgbValue(std::uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
