#pragma once

#include "link/ignlog_file.h"

#include <array>
#include <string>

// What the monitor recorder and player need of the main window besides the
// title and status slots of UnitComparisonHost. No shared base, so that one
// window can implement every host.
class RecorderHost {
public:
    virtual ~RecorderHost() = default;
    // The status bar's version text (BuildVersionText) for a new recording.
    virtual std::string versionText() const = 0;
    // The status bar's connection text (BuildConnectionText).
    virtual std::string connectionText() const = 0;
    // The connected port (COMn), 0 when none.
    virtual int connectedPort() const = 0;
    // The first four display monitors; boxes without a monitor stay 0.
    virtual std::array<ScreenBox, IGNLOG_MONITOR_COUNT> screens() const = 0;

    // The view state: the active page (ActivePageIndex) and the map editors
    // in MapEditors order.
    virtual int activePageIndex() const = 0;
    virtual int mapEditorCount() const = 0;
    virtual int mapEditorOwnerTag(int editor) const = 0;
    virtual int mapEditorSheet(int editor) const = 0; // CurrentSheetIndex
    // A replayed view: PageControl1 shows the page and ActivePageIndex follows.
    // A page the window does not have is ignored.
    virtual void showPage(int page) = 0;
    // TTab::SelectSheet of the editor; a sheet it does not have is ignored.
    virtual void selectMapEditorSheet(int editor, int sheet) = 0;

    // LoadPages for the active page after the image was replaced.
    virtual void loadActivePage() = 0;
    // A playback gave the tuner's images back: every page and every map
    // editor, its limiter and base-advance lines included, shows them again.
    virtual void loadAllPages() = 0;
    // UpdateMonitor after the monitor frame was replaced or playback ended.
    virtual void updateMonitor() = 0;
    // The recorder's state or position changed: UpdatePlayerControls.
    virtual void playerChanged() = 0;
};
