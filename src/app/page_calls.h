#pragma once

#include "params/page_flags.h"
#include "params/param_state.h"

class QTabWidget;
class UndoRing;

// The hidden pages of PageControl1 besides PAGE_SENSORS.
inline constexpr int PAGE_GEAR = 6;
inline constexpr int PAGE_RACE = 7;
inline constexpr int PAGE_N2O = 8;

// Every call of the main window into its parameter pages: the page control
// with its tab sheets and the page routines. The tab sheets are empty and
// the routines hold only what the window's commands rely on until the pages
// themselves are plugged in here.
class PageCalls {
public:
    PageCalls(ParamState& state, UndoRing& undo) : state_(state), undo_(undo) {}

    // PageControl1 with its ten tab sheets, named and captioned in tab order.
    QTabWidget* BuildPageControl();

    // ActivePageIndex: the page the user works on.
    int activePageIndex() const;
    void setActivePageIndex(int page);

    void InitParameterPages() {}
    // Controls from the image: every page (all) or the active one.
    void LoadPages(bool all);
    // The active page's controls into the image.
    void ReadActivePage() {}
    void UpdatePagesVisibility(bool all);
    // Reads the active page, clamps the image, reloads the page and records
    // the change (programming it when "program after change" is on).
    void CommitPageChanges();
    // A change still waiting in a control is committed now.
    void CommitChangesNow() {}
    // Commits an up-down change whose delay has run out (each tick).
    void CommitPendingControlChange() {}
    // LabelBaseAdv lime while the live rpm is below the advance map's first point.
    void UpdateBaseAdvanceIndicator() {}
    // The live operating point and limiter lines into every map editor.
    void PushMonitorToEditors() {}
    // EditRpmPulsu "-1"/"-2" become "pickup 1"/"pickup 2".
    void ApplyRpmPulsesPickup() {}
    // Advance -/+: a step of the focused map editor's selection.
    void StepFocusedMapEditor(int /*step*/) {}
    // Start-up set-up of the pages' controls: limits of the up-downs, the
    // controls this unit type does not have, the service-mode controls, and
    // every map editor flagged for a full redraw.
    void SetUpFixedControls(bool /*serviceMode*/) {}

private:
    ParamState& state_;
    UndoRing& undo_;
    QTabWidget* pageControl_ = nullptr;
};
