/*
 * Builds the page control with its empty tab sheets and carries out the window's calls into the
 * pages on the shared ParamState. A commit reads the page, validates the image, reloads and only
 * then records the change, so the undo ring gets the validated values.
 */
#include "app/page_calls.h"

#include "params/param_validation.h"
#include "params/undo_ring.h"

#include <QTabWidget>

namespace {

struct TabSheet {
    const char* name;
    const char* caption;
};

// The position is the page index used by activePageIndex and the PAGE_ constants, for example 6
// for PAGE_GEAR.
const TabSheet TAB_SHEETS[PAGE_COUNT] = {
    {"TabSheetRuzne", "Miscellaneous"},
    {"TabSheetBike", "Bike"},
    {"TabSheetSensors", "Sensors"},
    {"TabSheetAdvance", "Advance Map"},
    {"TabSheetPOut", "Power out"},
    {"TabSheetServo", "Servo"},
    {"TabSheet_Gear", "Gear"},
    {"TabSheet_Race", "Race"},
    {"TabSheet_N2O", "N2O"},
    {"TabSheet_Ladeni", "Test"},
};

} // namespace

QTabWidget* PageCalls::BuildPageControl()
{
    // Made without a parent: the caller has to place it in a window, which then owns it.
    pageControl_ = new QTabWidget;
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    for (const TabSheet& sheet : TAB_SHEETS) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(sheet.name));
        pageControl_->addTab(page, QString::fromLatin1(sheet.caption));
    }
    return pageControl_;
}

int PageCalls::activePageIndex() const
{
    return pageControl_->currentIndex();
}

void PageCalls::setActivePageIndex(int page)
{
    // An index outside the table is ignored and the current page stays.
    if (page >= 0 && page < PAGE_COUNT) {
        pageControl_->setCurrentIndex(page);
    }
}

void PageCalls::LoadPages(bool /*all*/)
{
    UpdateInputFunctionFlags(state_);
}

void PageCalls::UpdatePagesVisibility(bool /*all*/)
{
    UpdateInputFunctionFlags(state_);
}

void PageCalls::CommitPageChanges()
{
    ReadActivePage();
    ValidateParams(state_);
    LoadPages(false);
    undo_.RecordParamChangeAndProgram();
}
