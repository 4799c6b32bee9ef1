#pragma once

#include <QIcon>

// The pictures of the main tool bar's buttons, drawn by the program.
enum class ToolPicture { New, Open, Save, Print, Undo, Redo };

QIcon DrawToolPicture(ToolPicture picture);
