#pragma once

#include "app/bars/main_menu.h"
#include "app/bars/main_tool_bar.h"
#include "common/status_slots.h"

#include <memory>
#include <string>

class CCOMCOM;
class ComMenu;
class DeviceSession;
class LinkComMenuHost;
class MainStatusBar;
class MonitorPanel;
class MonitorRecorder;
class PageDispatcher;
class PlayerPanel;
class QLabel;
class QProgressBar;
class QTabWidget;
class UndoRing;
class WindowCaption;
class WindowSettings;

// The parts the main window is made of, each the owner of what it keeps or
// shows. The window builds them in this order and wires them together; each
// of the window's hosts is handed only the parts it asks. A host reaches a
// part only once the window is up, so a part may serve one built before it.
struct WindowParts {
    WindowParts();
    ~WindowParts();
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;

    // The timed messages: connection, result (with CGaugeProgram) and
    // comparison labels.
    StatusSlots statusSlots;
    std::unique_ptr<CCOMCOM> link;
    std::unique_ptr<WindowCaption> caption;
    std::unique_ptr<WindowSettings> settings;
    std::unique_ptr<UndoRing> undo;
    std::unique_ptr<PageDispatcher> pages;
    std::unique_ptr<DeviceSession> session;
    std::unique_ptr<LinkComMenuHost> comHost;
    std::unique_ptr<MonitorRecorder> recorder;

    // The controls, built with the layout and owned by the window.
    MainMenu menu;
    MainToolBar tools;
    QTabWidget* pageControl = nullptr;
    QLabel* comLabel = nullptr;
    QProgressBar* gauge = nullptr;
    MainStatusBar* statusBar = nullptr;
    MonitorPanel* monitorPanel = nullptr;
    PlayerPanel* playerPanel = nullptr;
    ComMenu* comMenu = nullptr;
};
