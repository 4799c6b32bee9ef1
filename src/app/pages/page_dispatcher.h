#pragma once

#include "app/languages/language_switch.h"
#include "app/pages/control_changes.h"
#include "app/pages/map_editors.h"
#include "app/pages/page_host.h"
#include "params/page_flags.h"
#include "params/param_state.h"

#include <array>

class AdvancePage;
class BikePage;
class MiscPage;
class ParameterPage;
class PowerOutPage;
class ServoPage;
class QTabWidget;
class TestPage;

// Owns the parameter pages of PageControl1 and dispatches their Create,
// Read, Load and Visibility routines by page index; every user change of a
// parameter ends in CommitPageChanges.
class PageDispatcher {
public:
    PageDispatcher(ParamState& state, PageHost& host, const TickClock& clock);
    ~PageDispatcher();
    PageDispatcher(const PageDispatcher&) = delete;
    PageDispatcher& operator=(const PageDispatcher&) = delete;

    // Builds the ten tab sheets into the window's page control, pages
    // included, and hides the tabs the user never sees. A page brought to
    // the front is loaded from the image (PageControl1Change).
    void BuildPageControl(QTabWidget& pageControl);
    // ActivePageIndex: the page the user works on, the sheet the page control
    // shows. While the page control turns, the page turned away stays on show
    // until it has hidden, so that a commit started by the turn itself (a box
    // losing the focus as its page goes) still reads the page it belongs to.
    int activePageIndex() const;
    // Brings a page of the page control to the front; ignores one it does not
    // have or does not show.
    void ShowPage(int page);
    // The pages' list refills at their places in the language switch.
    void ConnectLanguageHooks(LanguageHooks& hooks);

    // Once at start: clamps the image, builds the COM menu, runs the pages'
    // Create routines.
    void InitParameterPages();
    // Once at start, after the settings: the controls shown only in service mode.
    void SetUpFixedControls(bool serviceMode);
    // The active page's controls into the image, text still being typed
    // included.
    void ReadActivePage();
    // Every page (all) or the active page from the image.
    void LoadPages(bool all);
    void UpdatePagesVisibility(bool all);
    // Read, clamp, reload and record: the end of every parameter change.
    void CommitPageChanges();
    // Input flags, the "program after change" colour and the live display.
    void RefreshFormState();
    // Every tick: the base-advance colour of the Advance page.
    void UpdateBaseAdvanceIndicator();
    // Every tick: commits an arrow step whose delay has run out.
    void CommitPendingControlChange();
    // Commits whatever the controls and the map editors hold, at once
    // (before a command reads the image).
    void CommitChangesNow();
    // Commits only what still waits: text typed into the focused box, an
    // arrow step or a map edit within its delay, a map cell being typed. A
    // page with nothing waiting is not read, so that the page's own reading
    // of the image is never recorded as a change (before Undo and Redo).
    void CommitWaitingChanges();

    // Whether the parameter pages and their map editors take edits: not
    // while a recording plays, whose set they show. They stay on show,
    // disabled as Qt draws it; the Test page sends commands, not edits.
    void SetEditable(bool editable);

    // Loads `image` into the Bike page and reads it back, as the page would
    // store it; the window's image and the page are left as they were.
    void RoundTripThroughBikePage(ParamImage& image);

    ControlChanges& changes() { return changes_; }
    // The map editors of the pages; the window drives them every tick.
    MapEditors& mapEditors() { return editors_; }
    MiscPage& miscPage() { return *misc_; }
    BikePage& bikePage() { return *bike_; }
    AdvancePage& advancePage() { return *advance_; }
    PowerOutPage& powerOutPage() { return *powerOut_; }
    ServoPage& servoPage() { return *servo_; }
    TestPage& testPage() { return *test_; }

private:
    ParamState& state_;
    PageHost& host_;
    ControlChanges changes_;
    MapEditors editors_;
    MiscPage* misc_ = nullptr;
    BikePage* bike_ = nullptr;
    AdvancePage* advance_ = nullptr;
    PowerOutPage* powerOut_ = nullptr;
    ServoPage* servo_ = nullptr;
    TestPage* test_ = nullptr;
    // The routines of each page index; none for the pages without parameters.
    std::array<ParameterPage*, PAGE_COUNT> routines_{};
    QTabWidget* pageControl_ = nullptr;
    bool refreshing_ = false;
};
