#pragma once

#include <span>

// A screen rectangle; right and bottom lie just outside it, so the width is
// right - left.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

// Moves and shrinks a saved window rectangle onto the monitor it sticks out
// of least (the first one on a tie), so that a window saved on a monitor that
// is gone comes back fully visible. A rectangle that already fits a monitor,
// or an empty monitor list, leaves it as it is.
ScreenRect FitRectToMonitor(ScreenRect rect, std::span<const ScreenRect> monitors);
