#pragma once

#include "common/colors.h"

#include <QColor>

class QWidget;

// The one place where a colour of the pages reaches Qt: plain colours by
// value, system colours (high bit set) by the palette role they stand for.
QColor PageColour(TColor colour);

// The widget's text colour (its WindowText and ButtonText roles).
void SetPageTextColour(QWidget& widget, TColor colour);
