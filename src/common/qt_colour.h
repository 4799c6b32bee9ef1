#pragma once

#include "common/colors.h"

#include <QColor>
#include <QPalette>
#include <QRgb>

// The one way a program colour reaches Qt. A plain 0x00BBGGRR colour becomes
// its RGB (Qt keeps red in the high byte); the high byte of a plain colour
// is ignored. A system colour becomes the palette's colour of the matching
// role: clBtnFace the window (and button) face, clBackground the highlight,
// as Qt has no desktop colour; any other system colour the window face.
QColor QtColour(TColor colour, const QPalette& palette);

// The same against the application's palette (Qt's default palette before a
// QGuiApplication exists).
QColor QtColour(TColor colour);

// QtColour as a pixel value, as a Format_RGB32 scan line stores it. Inline:
// the 3D surface asks for thousands a frame.
inline QRgb QtRgb(TColor colour)
{
    if (IsSystemColor(colour)) {
        return QtColour(colour).rgb();
    }
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Whether the palette has the colour in that role in every colour group, as
// QPalette::setColor (role, colour) leaves it.
bool HasColourInEveryGroup(const QPalette& palette, QPalette::ColorRole role, const QColor& colour);
