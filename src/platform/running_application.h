#pragma once

namespace platform {

// Whether the process runs a QGuiApplication (clipboard, cursor) or a
// QApplication (dialogs). The defaults of the seams do nothing harmful
// without one, so that command-line tools and plain tests never block.
bool guiApplicationRunning();
bool widgetApplicationRunning();

} // namespace platform
