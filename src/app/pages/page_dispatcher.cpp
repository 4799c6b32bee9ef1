/*
 * Connects the parameter pages to the parameter image and the main window. Pages are reached
 * through a table indexed by tab position, so reading, loading and visibility updates can address
 * the active page or all of them. A user change runs through CommitPageChanges: controls to image,
 * validation, reload, then recording by the host. BuildPageControl has to come first, since the
 * other routines use the pages and the page control it sets; InitParameterPages then runs the
 * pages' Create routines.
 */
#include "app/pages/page_dispatcher.h"

#include "app/pages/advance_page.h"
#include "app/pages/bike_page.h"
#include "app/pages/misc_page.h"
#include "app/pages/page_table.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/power_out_page.h"
#include "app/pages/servo_page.h"
#include "app/pages/test_page.h"
#include "params/param_validation.h"

#include <QApplication>
#include <QTabWidget>

// Both the control changes and the map editors end in the same commit. Their callbacks hold this
// object's address, so it must stay where it was built.
PageDispatcher::PageDispatcher(ParamState& state, PageHost& host, const TickClock& clock)
    : state_(state), host_(host), changes_(clock, [this] { CommitPageChanges(); }),
      editors_(state, host, [this] { CommitPageChanges(); })
{
}

PageDispatcher::~PageDispatcher() = default;

void PageDispatcher::BuildPageControl(QTabWidget& pageControl)
{
    pageControl_ = &pageControl;
    const PageContext context{state_, host_, changes_, editors_};
    misc_ = new MiscPage(context);
    bike_ = new BikePage(context);
    advance_ = new AdvancePage(context);
    powerOut_ = new PowerOutPage(context);
    servo_ = new ServoPage(context);
    test_ = new TestPage(context);
    routines_[PAGE_MISC] = misc_;
    // Two indices share one page object, so a pass over all pages calls its Load and
    // UpdateVisibility twice; both must bear repeating.
    routines_[PAGE_SENSORS] = misc_;
    routines_[PAGE_BIKE] = bike_;
    routines_[PAGE_ADVANCE] = advance_;
    routines_[PAGE_POWER_OUT] = powerOut_;
    routines_[PAGE_SERVO] = servo_;
    routines_[PAGE_TEST] = test_;
    std::array<QWidget*, PAGE_COUNT> sheets{};
    // PAGE_SENSORS stays null here, because one widget cannot sit in two tabs; FillPageControl
    // gives it an empty sheet.
    sheets[PAGE_MISC] = misc_;
    sheets[PAGE_BIKE] = bike_;
    sheets[PAGE_ADVANCE] = advance_;
    sheets[PAGE_POWER_OUT] = powerOut_;
    sheets[PAGE_SERVO] = servo_;
    sheets[PAGE_TEST] = test_;
    FillPageControl(pageControl, sheets);
    // Connected only after the tabs are in: adding the first tab already changes the current index
    // and would load a page before its Create has run.
    QObject::connect(&pageControl, &QTabWidget::currentChanged, &pageControl,
                     [this] { LoadPages(false); });
}

int PageDispatcher::activePageIndex() const
{
    // Gives -1 when there is no current widget, which is why callers check the range or compare
    // with an index.
    return pageControl_->indexOf(pageControl_->currentWidget());
}

void PageDispatcher::ShowPage(int page)
{
    // A hidden sheet would show as an empty page with no tab selected.
    if (page >= 0 && page < pageControl_->count() && pageControl_->isTabVisible(page)) {
        // Turning to another page emits currentChanged, which loads it; a page already in front is
        // not reloaded.
        pageControl_->setCurrentIndex(page);
    }
}

void PageDispatcher::ConnectLanguageHooks(LanguageHooks& hooks)
{
    hooks.fillInputFunctionGroups = [this] { misc_->FillInputFunctionGroups(); };
    hooks.fillBikeCombo = [this] { bike_->FillBikeCombo(); };
    hooks.fillSynchroCombos = [this] { bike_->FillSynchroCombos(); };
    hooks.fillPowerOutFunctions = [this](int output) { powerOut_->FillPowerOutFunctions(output); };
}

void PageDispatcher::InitParameterPages()
{
    ValidateParams(state_);
    host_.buildComMenu();
    // Goes through the page objects, not the index table, so the page listed there twice is
    // created once.
    for (ParameterPage* page :
         {static_cast<ParameterPage*>(misc_), static_cast<ParameterPage*>(bike_),
          static_cast<ParameterPage*>(advance_), static_cast<ParameterPage*>(powerOut_),
          static_cast<ParameterPage*>(servo_), static_cast<ParameterPage*>(test_)}) {
        page->Create();
    }
}

void PageDispatcher::SetUpFixedControls(bool serviceMode)
{
    test_->setServiceMode(serviceMode);
}

void PageDispatcher::ReadActivePage()
{
    const int active = activePageIndex();
    if (active >= 0 && active < PAGE_COUNT && routines_[active] != nullptr) {
        routines_[active]->TakeTypedText();
        routines_[active]->Read();
    }
}

void PageDispatcher::LoadPages(bool all)
{
    const auto refresh = [this] {
        ControlChanges::Updating updating(changes_);
        RefreshFormState();
    };
    // The input flags are derived from the image before any page loads, and the form state is
    // refreshed again afterwards.
    refresh();
    {
        ControlChanges::Updating updating(changes_);
        const int active = activePageIndex();
        for (int index = 0; index < PAGE_COUNT; ++index) {
            if (routines_[index] != nullptr && (all || index == active)) {
                routines_[index]->Load();
            }
        }
    }
    refresh();
    // The limiter and base-advance lines are the Miscellaneous and Advance
    // pages' values shown in every editor, whichever page was loaded.
    editors_.FollowImageLines();
    if (all) {
        editors_.RequestAxisCopy();
    }
}

void PageDispatcher::UpdatePagesVisibility(bool all)
{
    const int active = activePageIndex();
    for (int index = 0; index < PAGE_COUNT; ++index) {
        if (routines_[index] != nullptr && (all || index == active)) {
            routines_[index]->UpdateVisibility();
        }
    }
    RefreshFormState();
}

void PageDispatcher::CommitPageChanges()
{
    // The order matters: validation may alter what was just read, the reload brings the controls
    // into line with the result, and recording comes last so that it takes the validated image.
    ReadActivePage();
    ValidateParams(state_);
    LoadPages(false);
    host_.recordParamChangeAndProgram();
}

void PageDispatcher::RefreshFormState()
{
    // UpdateMonitor can come back here through UpdatePagesVisibility.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    UpdateInputFunctionFlags(state_);
    host_.updateProgramAfterChangeColour();
    host_.updateMonitor();
    refreshing_ = false;
}

void PageDispatcher::UpdateBaseAdvanceIndicator()
{
    if (activePageIndex() == PAGE_ADVANCE) {
        advance_->UpdateBaseAdvanceLabelColor();
    }
}

void PageDispatcher::CommitPendingControlChange()
{
    changes_.CommitPendingControlChange();
}

void PageDispatcher::CommitChangesNow()
{
    // A map step still within its delay is the tuner's latest change too.
    editors_.CommitPendingEdits();
    changes_.CommitChangesNow();
}

void PageDispatcher::CommitWaitingChanges()
{
    editors_.CommitPendingEdits();
    // Typing happens in the box with the focus; any other box took its
    // text as the focus left it.
    const auto* box = qobject_cast<const ParamSpinBox*>(QApplication::focusWidget());
    // The cast gives null when nothing has the focus or the focused widget is another kind, so
    // only the pending change counts then.
    if (changes_.pending() || (box != nullptr && box->hasTypedText())) {
        changes_.CommitChangesNow();
    }
}

void PageDispatcher::SetEditable(bool editable)
{
    for (QWidget* page : {static_cast<QWidget*>(misc_), static_cast<QWidget*>(bike_),
                          static_cast<QWidget*>(advance_), static_cast<QWidget*>(powerOut_),
                          static_cast<QWidget*>(servo_)}) {
        page->setEnabled(editable);
    }
}

void PageDispatcher::RoundTripThroughBikePage(ParamImage& image)
{
    // The caller's image must not be state_.image itself: restoring the kept copy would overwrite
    // the result.
    const ParamImage kept = state_.image;
    {
        ControlChanges::Updating updating(changes_);
        state_.image = image;
        bike_->Load();
        bike_->Read();
        image = state_.image;
        state_.image = kept;
        // Puts the page's controls back to the restored image.
        bike_->Load();
    }
    RefreshFormState();
}
