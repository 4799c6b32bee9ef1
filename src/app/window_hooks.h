#pragma once

#include "params/param_image.h"

#include <functional>

// Calls from the main window into its parts that are classes of their own.
// Each does nothing until its part is wired in, so the window runs without it.

// The monitor recorder and player.
struct PlayerCalls {
    std::function<void()> initPlayer = [] {};
    // One step of a running playback.
    std::function<void()> playTick = [] {};
    // Writes and closes a running recording, ends a playback.
    std::function<void()> stopPlayRecord = [] {};
    // A playback runs (PlayerState 2) ...
    std::function<bool()> playing = [] { return false; };
    // ... or runs or is paused while playing (PlayerState & 3 = 2).
    std::function<bool()> playbackLive = [] { return false; };
    // LogParamImage of the PC image into a running recording.
    std::function<void(const ParamImage&)> recordPcImage = [](const ParamImage&) {};
    // GroupBoxPlayer shown or hidden.
    std::function<void(bool visible)> showPanel = [](bool) {};
};

// The once-per-start update check.
struct UpdateCheckCalls {
    // StartUpdateThread: unless the command line said "nopatchcheck".
    std::function<void(bool noPatchCheck)> start = [](bool) {};
    std::function<void()> stop = [] {};
    std::function<void()> tick = [] {};
};
