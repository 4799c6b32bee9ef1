/*
 * Moves the mouse pointer through QCursor while a GUI application runs, behind a seam that
 * setCursorWarp can point at another implementation and cursorWarp() asks on each call.
 */
#include "platform/cursor_warp.h"

#include "platform/running_application.h"
#include "platform/seam.h"

#include <QCursor>

namespace platform {
namespace {

class QtCursorWarp : public CursorWarp {
public:
    void warpTo(int globalX, int globalY) override
    {
        if (guiApplicationRunning()) {
            QCursor::setPos(globalX, globalY);
        }
    }
};

QtCursorWarp defaultWarp;
Seam<CursorWarp> warpInForce(defaultWarp);

} // namespace

CursorWarp& cursorWarp()
{
    return warpInForce.get();
}

CursorWarp* setCursorWarp(CursorWarp* warp)
{
    return warpInForce.set(warp);
}

} // namespace platform
