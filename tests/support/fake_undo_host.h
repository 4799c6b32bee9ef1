/*
 * Plays the window for tests of the undo ring: queries answer from public fields that the test may
 * set, and calls are counted or have their arguments stored. Showing a page also moves the active
 * page, so the ring's next query sees the page it asked for.
 */
#pragma once

#include "params/undo_compare.h"
#include "params/undo_ring.h"

#include <vector>

// The window as the undo ring sees it: a page control, the undo controls and
// "program after change", with every call recorded.
class FakeUndoHost : public UndoHost, public UnitComparisonHost {
public:
    void updateWindowTitle() override { ++titleUpdates; }
    void showStatusText(int, std::optional<std::string_view>, int, TColor, TColor, int) override
    {
        // Counts the status texts shown; what they say is not kept.
        ++comparisons;
    }
    int activePageIndex() const override { return activePage; }
    void saveSettings() override { ++settingsSaves; }
    // Stores a copy per call, in call order.
    void recordPcImage(const ParamImage& image) override { recorded.push_back(image); }
    void loadActivePage() override { ++pageLoads; }
    void showPage(int page) override
    {
        shownPages.push_back(page);
        activePage = page;
    }
    void setUndoControls(bool undo, bool redo) override
    {
        // Just the latest pair is kept, with no count of calls.
        undoEnabled = undo;
        redoEnabled = redo;
    }
    bool programAfterChange() const override { return programAfterChangeChecked; }
    void focusProgramAfterChange() override { ++focusRequests; }
    void requestProgramChanged() override { ++programRequests; }

    int activePage = 0;
    bool programAfterChangeChecked = false;
    int titleUpdates = 0, comparisons = 0, settingsSaves = 0, pageLoads = 0, focusRequests = 0,
        programRequests = 0;
    std::vector<ParamImage> recorded;
    std::vector<int> shownPages;
    // Both start true, so a false shows that setUndoControls was called.
    bool undoEnabled = true, redoEnabled = true;
};
