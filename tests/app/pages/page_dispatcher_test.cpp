/*
 * Covers what the dispatcher does for all pages: building the sheets, choosing which page is read
 * and loaded, and deciding when a change is committed. A commit reads the active page into the
 * image, limits the values, loads the page again and records the result, so the host's counters
 * show whether one took place. Which page is in front matters, and most tests therefore call
 * showPage before touching a control. Delayed commits need both the clock moved on and
 * CommitPendingControlChange called.
 */
#include "app/languages/message_table.h"
#include "app/pages/page_table.h"
#include "app/pages/radio_group.h"
#include "page_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using Dispatcher = PageTest;

TEST_F(Dispatcher, PageControlHoldsTheTenSheetsInTabOrder)
{
    // ASSERT, because the loop below would otherwise ask for sheets that do not exist.
    ASSERT_EQ(pageControl->count(), PAGE_COUNT);
    for (int index = 0; index < PAGE_COUNT; ++index) {
        EXPECT_EQ(pageControl->widget(index)->objectName(),
                  QString::fromLatin1(PAGE_SHEETS[index].name));
        // Hidden sheets keep their place in the control, so page numbers remain valid as tab
        // indexes.
        EXPECT_EQ(pageControl->isTabVisible(index), !PAGE_SHEETS[index].hidden);
    }
    EXPECT_EQ(host.comMenuBuilds, 1);
}

TEST_F(Dispatcher, CommitReadsClampsReloadsAndRecords)
{
    showPage(PAGE_MISC);
    spin("EditLimiter").setValue(12000);
    // Byte 156 belongs to the Bike page. Reading the active page leaves the 9 in place, and it is
    // the limiting step that brings it to 4.
    byte(156) = 9; // a channel count the clamping brings back to 4
    dispatcher->CommitPageChanges();
    EXPECT_EQ(byte(172), 120);
    EXPECT_EQ(byte(156), 4);
    EXPECT_EQ(host.recorded, 1);
}

TEST_F(Dispatcher, ArrowStepsOnABoxCommitAfterFiveQuietTicks)
{
    showPage(PAGE_MISC);
    ParamSpinBox& box = spin("EditLimiter");
    const int before = byte(172);
    for (int click = 0; click < 3; ++click) {
        box.stepUp();
        // Steps come at ticks 0, 2 and 4, so no pause reaches five ticks. The last advance below
        // ends on tick 9, five after the last step.
        clock.advance(2);
        dispatcher->CommitPendingControlChange();
    }
    EXPECT_EQ(host.recorded, 0);
    EXPECT_EQ(byte(172), before);
    clock.advance(3);
    dispatcher->CommitPendingControlChange();
    EXPECT_EQ(host.recorded, 1);
    // Each step is one stored unit, so three steps add 3 to the byte.
    EXPECT_EQ(byte(172), before + 3);
}

TEST_F(Dispatcher, EnterCommitsAtOnceAndLeavesNoCharacterInTheBox)
{
    showPage(PAGE_MISC);
    pageControl->show();
    ParamSpinBox& box = spin("EditDwellMaxTime");
    box.setFocus();
    typeInto(box, QStringLiteral("5000"));
    // The event carries "\r" as its text, as a real key press does; an edit that took it as input
    // would end up with a stray character.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(byte(183), 50);
    EXPECT_EQ(host.recorded, 1);
    QLocale grouped = box.locale();
    grouped.setNumberOptions({});
    EXPECT_EQ(box.text(), grouped.toString(5000));
}

TEST_F(Dispatcher, LeavingABoxThePageHidCommitsNothing)
{
    showPage(PAGE_MISC);
    byte(179) = 3; // Auto: the dwell time box is hidden
    dispatcher->LoadPages(false);
    ParamSpinBox& box = spin("EditDwellTime");
    ASSERT_TRUE(box.isHidden());
    // Emitted by hand to stand for the box losing focus as it is hidden.
    Q_EMIT box.edited();
    EXPECT_EQ(host.recorded, 0);
    // The same signal from a visible box does commit, so the silence above comes from the box
    // being hidden.
    Q_EMIT spin("EditDwellMaxTime").edited();
    EXPECT_EQ(host.recorded, 1);
}

TEST_F(Dispatcher, ProgramWritesIntoControlsCommitNothing)
{
    dispatcher->LoadPages(true);
    // A different value makes the next load really change the box; loading equal values would emit
    // no signal and prove nothing.
    state.image.Adrb(172) = 90;
    dispatcher->LoadPages(true);
    EXPECT_EQ(host.recorded, 0);
    EXPECT_FALSE(dispatcher->changes().pending());
}

TEST_F(Dispatcher, PagesWithoutRoutinesReadAndLoadNothing)
{
    for (int page : {6, 7, 8}) {
        showPage(page);
        // Gives a control a value the image lacks, so that a page read by mistake would show up as
        // a difference.
        spin("EditLimiter").setValue(5000);
        const ParamImage before = state.image;
        dispatcher->ReadActivePage();
        EXPECT_EQ(state.image, before);
        const int updates = host.monitorUpdates;
        dispatcher->LoadPages(false);
        EXPECT_EQ(host.monitorUpdates, updates + 2); // the form state, before and after
    }
}

TEST_F(Dispatcher, SensorsPageUsesTheMiscellaneousRoutines)
{
    showPage(PAGE_SENSORS);
    // The box belongs to the Miscellaneous page, yet it is read while the Sensors page is in
    // front.
    spin("EditRetard").setValue(12);
    dispatcher->CommitPageChanges();
    EXPECT_EQ(byte(178), 12);
}

TEST_F(Dispatcher, RefreshFromInsideTheMonitorUpdateReturnsAtOnce)
{
    int reentered = 0;
    host.onUpdateMonitor = [&] {
        ++reentered;
        // Calls back into the refresh that is still running. Without a guard this would recurse;
        // with it the monitor is updated just once.
        dispatcher->UpdatePagesVisibility(false);
    };
    dispatcher->RefreshFormState();
    EXPECT_EQ(reentered, 1);
}

TEST_F(Dispatcher, ALanguageSwitchRefillsTheListsKeepingTheirCodes)
{
    LanguageHooks hooks;
    // Must come before ApplyLanguage, which reaches the pages' lists through these hooks.
    dispatcher->ConnectLanguageHooks(hooks);
    MessageTable messages;
    showPage(PAGE_BIKE);
    SetLanguageIndex(LANGUAGE_GERMAN);
    ApplyLanguage(*pageControl, messages, hooks);
    dispatcher->LoadPages(false);
    auto& synchro = control<QComboBox>("ComboBoxSynchro");
    // Refilling a list clears its selection, so the chosen entry has to be found again by its
    // code, not by its text.
    EXPECT_EQ(synchro.currentData().toInt(), byte(154));
    EXPECT_EQ(synchro.itemText(2), QString::fromUtf8("Längere Leitstück"));
    EXPECT_EQ(control<QComboBox>("ComboBoxBike").currentData().toInt(), 20);
    EXPECT_EQ(control<RadioGroup>("RadioGroupInput1").items().first(), QStringLiteral("Aus"));
    EXPECT_EQ(pageControl->tabText(PAGE_MISC), QStringLiteral("Verschiedenes"));
    // These two tabs read as the unit's own English words in every language.
    EXPECT_EQ(pageControl->tabText(PAGE_POWER_OUT), QStringLiteral("Power out"));
    EXPECT_EQ(pageControl->tabText(PAGE_SERVO), QStringLiteral("Servo"));
    EXPECT_EQ(host.recorded, 0);
}

} // namespace
