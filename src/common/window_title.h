#pragma once

#include <string>

// What the main window's caption shows.
struct WindowTitleState {
    std::string currentFile;
    bool sameAsFile = false; // the image matches currentFile
    bool linkEnabled = true; // false while the boot loader has the port
};

// "  VEXA4 (v96)       " followed by the file while the image matches it and
// the boot-loader note while the port is lent out.
std::string WindowTitle(const WindowTitleState& state);
