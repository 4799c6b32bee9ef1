#pragma once

#include <string>

// One entry of the map editor's popup menu: a caption in the current
// language, the command it runs and its check mark. A separator has the
// command POPUP_SEPARATOR and no caption.
struct PopupMenuItem {
    std::string Caption;
    int Command = 0;
    bool Checked = false;

    bool operator==(const PopupMenuItem&) const = default;
};

// Popup commands beyond the TAB_CMD_ codes that some items run directly.
constexpr int POPUP_SEPARATOR = -1;
constexpr int POPUP_INSERT_ROW = 2001;
constexpr int POPUP_INSERT_COLUMN = 2002;
constexpr int POPUP_DELETE_ROWS = 2003;
constexpr int POPUP_DELETE_COLUMNS = 2004;
constexpr int POPUP_AUTOSCROLL_ON = 2005;
constexpr int POPUP_AUTOSCROLL_OFF = 2006;
constexpr int POPUP_QUALITY = 2010;      // + the 3D quality 0..5
constexpr int POPUP_VALUE_LABELS = 2020; // + the 3D value-label mode 0..3
