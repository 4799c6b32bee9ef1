#include "app/panel_colour.h"

#include "link/monitor_view.h"
#include "mapedit/qt_colour.h"

QColor PanelColour(TColor colour, const QPalette& palette)
{
    switch (colour) {
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clBackground:
        // The desktop colour has no place in a Qt palette; the accent colour
        // plays its part.
        return palette.color(QPalette::Highlight);
    default:
        return QtColour(colour);
    }
}
