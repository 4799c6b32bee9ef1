#pragma once

// Key codes of the map editor: a character for the typing keys, 256 x the
// virtual-key code for the navigation keys.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_COPY = 3;   // Ctrl+C
constexpr int KEY_PASTE = 22; // Ctrl+V
constexpr int KEY_PAGE_UP = 0x2100;
constexpr int KEY_PAGE_DOWN = 0x2200;
constexpr int KEY_END = 0x2300;
constexpr int KEY_HOME = 0x2400;
constexpr int KEY_LEFT = 0x2500;
constexpr int KEY_UP = 0x2600;
constexpr int KEY_RIGHT = 0x2700;
constexpr int KEY_DOWN = 0x2800;
constexpr int KEY_INSERT = 0x2D00;
constexpr int KEY_DELETE = 0x2E00;

// The virtual-key code of a Qt key that the editor treats as a key rather
// than a character (Tab, Enter, Space, the navigation keys, Insert,
// Delete); 0 for the others.
int VirtualKeyOf(int qtKey);
