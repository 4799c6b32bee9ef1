#pragma once

#include <functional>

// Calls from the main window into its parts that are classes of their own.
// Each does nothing until its part is wired in, so the window runs without it.

// The once-per-start update check.
struct UpdateCheckCalls {
    // StartUpdateThread: unless the command line said "nopatchcheck".
    std::function<void(bool noPatchCheck)> start = [](bool) {};
    std::function<void()> stop = [] {};
    std::function<void()> tick = [] {};
};
