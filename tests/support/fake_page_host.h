#pragma once

#include "app/pages/page_host.h"

#include <functional>

// The window as the pages see it: answers from fields the test sets and
// counts what the pages ask of it.
class FakePageHost : public PageHost {
public:
    // During a playback the set on show is the recording's.
    void recordParamChangeAndProgram() override
    {
        if (!playing) {
            ++recorded;
        }
    }
    void updateMonitor() override
    {
        ++monitorUpdates;
        if (onUpdateMonitor) {
            onUpdateMonitor();
        }
    }
    void buildComMenu() override { ++comMenuBuilds; }
    void updateProgramAfterChangeColour() override { ++colourUpdates; }
    void focusProgramAfterChange() override { ++focusRequests; }
    void newParametersWithoutAsking() override { ++newParameters; }
    bool connected() const override { return unitConnected; }
    bool monitorLive() const override { return unitConnected || playing; }
    const MonitorLiveValues& liveValues() const override { return live; }
    TestCommandBits& testCommandBits() override { return bits; }

    bool unitConnected = true;
    bool playing = false;
    MonitorLiveValues live;
    TestCommandBits bits{};
    int recorded = 0;
    int monitorUpdates = 0;
    int comMenuBuilds = 0;
    int colourUpdates = 0;
    int focusRequests = 0;
    int newParameters = 0;
    std::function<void()> onUpdateMonitor;
};
