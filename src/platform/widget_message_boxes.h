#pragma once

namespace platform {

// From here on the program's message boxes are shown as Qt message boxes.
// A program with a window calls it once as it starts.
void InstallWidgetMessageBoxes();

} // namespace platform
