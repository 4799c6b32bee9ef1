#pragma once

#include "common/colors.h"

#include <QImage>

#include <string_view>

// The colour the button-bar pictures are drawn on (0x00BBGGRR); their owner
// swaps it for the system's button face.
constexpr TColor BUTTON_PICTURE_BACKGROUND = 0xCCD2D4;

// Draws the program's picture of that name: the clipboard, view and switch
// buttons of the map editor and its check marks. A null image for a name
// the program has no picture of.
QImage DrawButtonPicture(std::string_view name);
