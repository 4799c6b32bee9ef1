#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Gives the widget's palette the colour in that role, in every colour group
// as QPalette::setColor does, unless it has it already: a palette set anew
// costs a copy and a resolve against the parents', and a repaint.
void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);
