#pragma once

#include "link/monitor_view.h"
#include "params/param_image.h"

#include <functional>
#include <string>
#include <vector>

// Calls from the main window into its parts that are classes of their own.
// Each does nothing until its part is wired in, so the window runs without it.

// The live monitor panel, the COM menu and the recent files.
struct PanelCalls {
    // Shows the monitor labels and gauges.
    std::function<void(const MonitorView&)> updateMonitorDisplay = [](const MonitorView&) {};
    // UpdateComMenu: the COM menu from the ports present now.
    std::function<void()> rebuildComMenu = [] {};
    // Once per tick: rebuilds the COM menu when the port list changed (and
    // clears the link's flag). Unwired, the window only clears the flag.
    std::function<void()> rebuildComMenuIfPortsChanged;
    // UpdateHistoryMenu: the recent-file items from the history the settings hold.
    std::function<void(const std::vector<std::string>& history)> showHistory =
        [](const std::vector<std::string>&) {};
    // The recent files into the settings' history, before they are saved.
    std::function<void(std::vector<std::string>& history)> keepHistory =
        [](std::vector<std::string>&) {};
    // AddToHistory / RemoveFromHistory; the empty path stands for the unnamed set.
    std::function<void(const std::string& path)> addToHistory = [](const std::string&) {};
    std::function<void(const std::string& path)> removeFromHistory = [](const std::string&) {};
};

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
