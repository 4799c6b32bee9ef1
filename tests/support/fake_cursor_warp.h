#pragma once

#include "platform/cursor_warp.h"
#include "support/installed_fake.h"

#include <vector>

// Records where the code under test moves the mouse pointer. Installs itself
// for its lifetime.
class FakeCursorWarp : public InstalledFake<platform::CursorWarp, &platform::setCursorWarp> {
public:
    struct Point {
        int x;
        int y;
        bool operator==(const Point&) const = default;
    };

    void warpTo(int globalX, int globalY) override { warps.push_back({globalX, globalY}); }

    std::vector<Point> warps;
};
