#pragma once

#include "common/colors.h"

#include <QColor>
#include <QPalette>

// The colour a control shows for `colour`: the system colours the monitor
// uses (clBtnFace, clBackground) follow the palette, named colours are
// converted as they are.
QColor PanelColour(TColor colour, const QPalette& palette);
