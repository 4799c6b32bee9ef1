#pragma once

#include "params/param_state.h"
#include "params/undo_ring.h"

#include <memory>

class DeviceSession;
struct MainMenu;
struct MainToolBar;
class MonitorRecorder;
class PageDispatcher;
class WindowSettings;

// The undo ring's view of the main window: the page dispatcher answers for
// the pages, the menu and the tool bar for their undo and "program after
// change" controls.
class WindowUndoHost : public UndoHost {
public:
    // The pages, the recorder and the session are built after the undo ring
    // they serve: their owners' pointers are asked only once the window is up.
    WindowUndoHost(const ParamState& state, const std::unique_ptr<PageDispatcher>& pages,
                   WindowSettings& settings, const std::unique_ptr<MonitorRecorder>& recorder,
                   const std::unique_ptr<DeviceSession>& session, const MainMenu& menu,
                   const MainToolBar& tools)
        : state_(state), pages_(pages), settings_(settings), recorder_(recorder), session_(session),
          menu_(menu), tools_(tools)
    {
    }

    int activePageIndex() const override;
    void saveSettings() override;
    void recordPcImage(const ParamImage& image) override;
    void loadActivePage() override;
    void showPage(int page) override;
    void setUndoControls(bool undoEnabled, bool redoEnabled) override;
    bool programAfterChange() const override;
    void focusProgramAfterChange() override;
    void requestProgramChanged() override;

private:
    const ParamState& state_;
    const std::unique_ptr<PageDispatcher>& pages_;
    WindowSettings& settings_;
    const std::unique_ptr<MonitorRecorder>& recorder_;
    const std::unique_ptr<DeviceSession>& session_;
    const MainMenu& menu_;
    const MainToolBar& tools_;
};
