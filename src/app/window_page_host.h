#pragma once

#include "app/pages/page_host.h"

#include <functional>

struct WindowParts;

// The parameter pages' view of the main window: the undo ring, the device
// session, the COM menu and the tool bar, each answering for itself.
class WindowPageHost : public PageHost {
public:
    // `newParameters`: the File/New command, without its question.
    WindowPageHost(WindowParts& parts, std::function<void()> newParameters);

    void recordParamChangeAndProgram() override;
    void updateMonitor() override;
    void buildComMenu() override;
    void updateProgramAfterChangeColour() override;
    void focusProgramAfterChange() override;
    void newParametersWithoutAsking() override;
    bool connected() const override;
    bool monitorLive() const override;
    const MonitorLiveValues& liveValues() const override;
    TestCommandBits& testCommandBits() override;

private:
    WindowParts& parts_;
    std::function<void()> newParameters_;
};
