#pragma once

namespace platform {

// Moves the mouse pointer, as the 2D graph and the on/off grid do while dragging.
class CursorWarp {
public:
    virtual ~CursorWarp() = default;
    // Screen coordinates in device-independent pixels.
    virtual void warpTo(int globalX, int globalY) = 0;
};

// The warp in force. The default uses QCursor::setPos; without a
// QGuiApplication it does nothing.
CursorWarp& cursorWarp();

// Installs a warp (tests); nullptr restores the default. Returns the one it
// replaced.
CursorWarp* setCursorWarp(CursorWarp* warp);

} // namespace platform
