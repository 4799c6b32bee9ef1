/*
 * Writes a colour into a widget's palette only when the one it holds differs, so that repeated
 * calls with the same colour stay cheap.
 */
#include "app/widgets/palette_colour.h"

#include "common/qt_colour.h"

#include <QWidget>

void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    if (HasColourInEveryGroup(widget.palette(), role, colour)) {
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}
