#include "params/fit_rect.h"

#include <algorithm>
#include <cstdint>

namespace {

// Wide arithmetic: the rectangle may come from a hand-edited settings file.
std::int64_t overhang(const ScreenRect& rect, const ScreenRect& monitor)
{
    auto beyond = [](std::int64_t amount) { return std::max<std::int64_t>(amount, 0); };
    return beyond(std::int64_t{monitor.left} - rect.left) +
           beyond(std::int64_t{rect.right} - monitor.right) +
           beyond(std::int64_t{monitor.top} - rect.top) +
           beyond(std::int64_t{rect.bottom} - monitor.bottom);
}

// Shifts the span [low, high) into [min, max), then cuts its high end.
// Only a span no wider than [min, max) is passed, so the results fit an int.
void fitSpan(int& low, int& high, int min, int max)
{
    std::int64_t lo = low;
    std::int64_t hi = high;
    if (hi > max) {
        lo -= hi - max;
        hi = max;
    }
    if (lo < min) {
        hi += min - lo;
        lo = min;
    }
    low = static_cast<int>(lo);
    high = static_cast<int>(std::min<std::int64_t>(hi, max));
}

} // namespace

ScreenRect FitRectToMonitor(ScreenRect rect, std::span<const ScreenRect> monitors)
{
    // No cap on the overhang: a window saved however far away must come back.
    const ScreenRect* best = nullptr;
    std::int64_t bestOverhang = INT64_MAX;
    for (const ScreenRect& monitor : monitors) {
        const std::int64_t amount = overhang(rect, monitor);
        if (amount < bestOverhang) {
            bestOverhang = amount;
            best = &monitor;
        }
    }
    if (best == nullptr || bestOverhang == 0) {
        return rect;
    }

    if (std::int64_t{best->width()} < std::int64_t{rect.right} - rect.left) {
        rect.left = best->left;
        rect.right = best->right;
    }
    if (std::int64_t{best->height()} < std::int64_t{rect.bottom} - rect.top) {
        rect.top = best->top;
        rect.bottom = best->bottom;
    }
    fitSpan(rect.left, rect.right, best->left, best->right);
    fitSpan(rect.top, rect.bottom, best->top, best->bottom);
    return rect;
}
