/*
 * Lets tests run a MonitorRecorder without a window or real time. The clock returns whatever the
 * test last stored, and the host answers queries from public fields while it counts or logs the
 * calls made on it. Showing a page or selecting a sheet also writes the field that the matching
 * query reads, so the recorder sees the effect of its own requests. The rig joins these around one
 * frame, which the host reads back whenever the monitor is updated.
 */
#pragma once

#include "common/recorder_clock.h"
#include "link/monitor_frame.h"
#include "link/monitor_recorder.h"
#include "link/recorder_host.h"
#include "params/undo_compare.h"

#include <cstdint>
#include <string>
#include <vector>

// A clock the test steps by hand.
class FakeRecorderClock : public RecorderClock {
public:
    std::int64_t steadyMs() const override { return steady; }
    std::int64_t unixSeconds() const override { return unix; }

    // The two times are independent: stepping one leaves the other where it was, so a test that
    // needs both to pass must move both.
    std::int64_t steady = 100000;
    std::int64_t unix = 1600000000; // 2020-09-13 12:26:40 UTC
};

// A window with a page control and map editors that remembers what the
// recorder asked of it.
class FakeRecorderHost : public RecorderHost, public UnitComparisonHost {
public:
    struct Editor {
        int ownerTag = 0;
        int sheet = 0;
    };

    // The frame is borrowed and must outlive the host. Without one, every monitor update is logged
    // as 0.
    explicit FakeRecorderHost(const MonitorFrame* frame = nullptr) : frame_(frame) {}

    std::string versionText() const override { return version; }
    std::string connectionText() const override { return connection; }
    int connectedPort() const override { return port; }
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> screens() const override { return monitors; }
    int activePageIndex() const override { return page; }
    int mapEditorCount() const override { return static_cast<int>(editors.size()); }
    // at() throws std::out_of_range for an editor index outside the list, negative ones included.
    int mapEditorOwnerTag(int editor) const override { return editors.at(editor).ownerTag; }
    int mapEditorSheet(int editor) const override { return editors.at(editor).sheet; }
    void showPage(int shown) override
    {
        page = shown;
        // Counts requests, not changes: asking for the page already on show counts as well.
        ++pageSwitches;
    }
    void selectMapEditorSheet(int editor, int sheet) override
    {
        editors.at(editor).sheet = sheet;
        ++sheetSelections;
    }
    void loadActivePage() override { ++pageLoads; }
    void loadAllPages() override { ++allPageLoads; }
    // Remembers byte 1 of each frame shown: tests number their frames there.
    void updateMonitor() override
    {
        shownFrames.push_back(frame_ != nullptr ? frame_->Monb(1) : 0);
    }
    void playerChanged() override { ++playerChanges; }
    void updateWindowTitle() override { ++titleUpdates; }
    void showStatusText(int slot, std::optional<std::string_view> text, int, TColor, TColor,
                        int) override
    {
        // A missing text is logged as an empty one, so the log cannot tell the two apart. The
        // arguments after the text are dropped.
        statusTexts.emplace_back(slot, text.value_or(""));
    }

    std::string version = "VEXA4   RSKEY=96.00   COMPILE=2026_12_17";
    std::string connection = "not connected";
    int port = 1;
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> monitors{
        {{0, 1920, 0, 1080}, {1920, 1280, 0, 1024}}};
    int page = 0;
    std::vector<Editor> editors{{0, 0}, {1, 0}, {41, 0}};

    int pageSwitches = 0;
    int sheetSelections = 0;
    int pageLoads = 0;
    int allPageLoads = 0;
    int playerChanges = 0;
    int titleUpdates = 0;
    std::vector<int> shownFrames;
    std::vector<std::pair<int, std::string>> statusTexts;

private:
    const MonitorFrame* frame_;
};

// A recorder on a hand-stepped clock and a fake window.
struct RecorderRig {
    // Members are built in this order and destroyed in reverse. The recorder is given the other
    // four, so it has to stay last.
    FakeRecorderClock clock;
    ParamState params;
    MonitorFrame frame;
    FakeRecorderHost host{&frame};
    MonitorRecorder recorder{params, frame, host, host, clock};
};
