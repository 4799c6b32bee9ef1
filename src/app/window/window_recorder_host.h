#pragma once

#include "link/recorder_host.h"

#include <functional>
#include <utility>

class CCOMCOM;
class DeviceSession;
class PageDispatcher;

// The monitor recorder's and player's view of the main window: the page
// dispatcher and its map editors answer for the view state, the session and
// the status bar for the connection, the player panel for its controls.
class WindowRecorderHost : public RecorderHost {
public:
    // `playerChanged`: the player panel follows the recorder.
    WindowRecorderHost(PageDispatcher& pages, const CCOMCOM& link, DeviceSession& session,
                       std::function<void()> playerChanged)
        : pages_(pages), link_(link), session_(session), playerChanged_(std::move(playerChanged))
    {
    }

    std::string versionText() const override;
    std::string connectionText() const override;
    int connectedPort() const override;
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> screens() const override;
    int activePageIndex() const override;
    int mapEditorCount() const override;
    int mapEditorOwnerTag(int editor) const override;
    int mapEditorSheet(int editor) const override;
    void showPage(int page) override;
    void selectMapEditorSheet(int editor, int sheet) override;
    void loadActivePage() override;
    void loadAllPages() override;
    void updateMonitor() override;
    void playerChanged() override;

private:
    PageDispatcher& pages_;
    const CCOMCOM& link_;
    DeviceSession& session_;
    std::function<void()> playerChanged_;
};
