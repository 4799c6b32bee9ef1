#pragma once

#include "app/pages/page_host.h"

#include <functional>
#include <memory>

class CCOMCOM;
class ComMenu;
class DeviceSession;
struct MainToolBar;
class MonitorRecorder;
class UndoRing;

// The parameter pages' view of the main window: the undo ring, the device
// session, the COM menu and the tool bar, each answering for itself.
class WindowPageHost : public PageHost {
public:
    // The session and the recorder are built after the pages they serve,
    // the COM menu with the layout: their owners' pointers are asked only
    // once the window is up. `newParameters`: the File/New command, without
    // its question.
    WindowPageHost(UndoRing& undo, const CCOMCOM& link, const MainToolBar& tools,
                   const std::unique_ptr<DeviceSession>& session,
                   const std::unique_ptr<MonitorRecorder>& recorder, ComMenu* const& comMenu,
                   std::function<void()> newParameters);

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
    UndoRing& undo_;
    const CCOMCOM& link_;
    const MainToolBar& tools_;
    const std::unique_ptr<DeviceSession>& session_;
    const std::unique_ptr<MonitorRecorder>& recorder_;
    ComMenu* const& comMenu_;
    std::function<void()> newParameters_;
};
