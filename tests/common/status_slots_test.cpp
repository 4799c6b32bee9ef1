/*
 * Checks the status slots, which show short texts on labels for a limited time and by priority.
 * The fixture binds three recording labels and a fake gauge to a StatusSlots object that reads a
 * clock owned by the test, so time moves only through stepTicks. The tests then follow a text
 * through being shown, refused, replaced, hidden, expired and shown again in another language. One
 * tick is 50 ms, so a text of 1000 ms lasts 20 ticks.
 */
#include "common/status_slots.h"

#include "common/language_text.h"
#include "common/tick_clock.h"
#include "support/recording_label.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays the gauge. It starts visible, so a test can see that binding it to the slots hides it.
class FakeControl : public StatusControl {
public:
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

private:
    bool visible_ = true;
};

class StatusSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is global to the program, so it is set before each test and put back
        // afterwards.
        SetLanguageIndex(LANGUAGE_ENGLISH);
        slots.InitStatusSlots(&connection, &result, &gauge, &congruence);
    }
    void TearDown() override { SetLanguageIndex(LANGUAGE_ENGLISH); }

    void stepTicks(std::uint32_t ticks)
    {
        // Expiry is checked after each single tick, so a test can tell the last tick on which a
        // text shows from the first on which it is gone.
        for (std::uint32_t i = 0; i < ticks; ++i) {
            clock.advance();
            slots.ExpireStatusSlots();
        }
    }

    RecordingLabel connection, result, congruence;
    FakeControl gauge;
    TickClock clock;
    // Members are built in the order they are declared, so the clock has to stand before the slots
    // that take it.
    StatusSlots slots{clock};
};

TEST_F(StatusSlotsTest, InitHidesEveryBoundControl)
{
    EXPECT_FALSE(connection.isVisible());
    EXPECT_FALSE(result.isVisible());
    EXPECT_FALSE(gauge.isVisible());
    EXPECT_FALSE(congruence.isVisible());
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(slots.expiry(slot), StatusSlots::NO_EXPIRY);
    }
}

TEST_F(StatusSlotsTest, ShowsTheCurrentLanguageWithItsColours)
{
    SetLanguageIndex(LANGUAGE_GERMAN);
    // A text starting with ### holds English, German and Czech parts separated by ##, and the
    // current language picks one. A text without these marks is shown as it is.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "###Connected##Verbunden##Připojeno", -1,
                         clRed, clYellow);
    EXPECT_TRUE(connection.isVisible());
    EXPECT_EQ(connection.caption, "Verbunden");
    EXPECT_EQ(connection.fontColor, clRed);
    EXPECT_EQ(connection.backgroundColor, clYellow);

    // clNone leaves a colour as it was: the font stays red from the call before while the
    // background changes.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "plain", -1, clNone, clLime);
    EXPECT_EQ(connection.caption, "plain");
    EXPECT_EQ(connection.fontColor, clRed);
    EXPECT_EQ(connection.backgroundColor, clLime);
}

TEST_F(StatusSlotsTest, HigherPriorityBlocksLowerUntilItExpires)
{
    stepTicks(1000);
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "important", 4000, clNone, clNone, 5);
    // The test shows the gauge itself, to see that the expiry of the result text takes it away
    // too.
    gauge.setVisible(true);
    // 4000 ms are 80 ticks, counted from tick 1000.
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_RESULT), 1080);

    // Priority 3 is below the 5 still showing, so the call changes neither the text nor the
    // priority.
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "routine", 4000, clNone, clNone, 3);
    EXPECT_EQ(result.caption, "important");
    EXPECT_EQ(slots.priority(StatusSlots::SLOT_RESULT), 5);

    stepTicks(80); // tick 1080: not yet
    EXPECT_TRUE(result.isVisible());
    // The text goes on the first tick past its expiry, 1081, and not on 1080 itself.
    stepTicks(1);
    EXPECT_FALSE(result.isVisible());
    EXPECT_FALSE(gauge.isVisible());
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_RESULT), StatusSlots::EXPIRED);

    // The expired text no longer guards the slot, so even priority 0 gets in after 5.
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "routine", 4000, clNone, clNone, 0);
    EXPECT_TRUE(result.isVisible());
    EXPECT_EQ(result.caption, "routine");
}

TEST_F(StatusSlotsTest, NegativePriorityAlwaysReplaces)
{
    slots.ShowStatusText(StatusSlots::SLOT_CONGRUENCE, "first", -1, clNone, clNone, 9);
    slots.ShowStatusText(StatusSlots::SLOT_CONGRUENCE, "second", -1, clNone, clNone, -1);
    EXPECT_EQ(congruence.caption, "second");
    // The slot now holds priority -1, so any text replaces it.
    slots.ShowStatusText(StatusSlots::SLOT_CONGRUENCE, "third", -1, clNone, clNone, 0);
    EXPECT_EQ(congruence.caption, "third");
}

TEST_F(StatusSlotsTest, HiddenSlotTakesAnyText)
{
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "high", -1, clNone, clNone, 9);
    // No text means hide. After that the 9 held before no longer blocks the lower priority 1.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, std::nullopt, 0, clNone, clNone, 9);
    EXPECT_FALSE(connection.isVisible());
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "low", -1, clNone, clNone, 1);
    EXPECT_TRUE(connection.isVisible());
    EXPECT_EQ(connection.caption, "low");

    // Hidden from outside counts the same.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "high", -1, clNone, clNone, 9);
    connection.setVisible(false);
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "low again", -1, clNone, clNone, 1);
    EXPECT_EQ(connection.caption, "low again");
}

TEST_F(StatusSlotsTest, NullTextHidesTheGaugeWithTheResultAndKeepsExpiry)
{
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "saving", 1000);
    gauge.setVisible(true);
    const auto expiry = slots.expiry(StatusSlots::SLOT_RESULT);
    // With a text, a duration of -1 would clear the expiry; without one, the call only hides and
    // the old expiry stays.
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, std::nullopt, -1);
    EXPECT_FALSE(result.isVisible());
    EXPECT_FALSE(gauge.isVisible());
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_RESULT), expiry);
}

TEST_F(StatusSlotsTest, NegativeDurationStays)
{
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "timed", 500);
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "forever", -1);
    // The -1 of the second call also removes the expiry that the first one had set.
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_CONNECTION), StatusSlots::NO_EXPIRY);
    stepTicks(5000);
    EXPECT_TRUE(connection.isVisible());
}

TEST_F(StatusSlotsTest, ZeroDurationKeepsTheOldExpiry)
{
    stepTicks(10);
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "timed", 1000); // until tick 30
    // A duration of 0 changes the text but not the time: it still ends with the 1000 ms given at
    // tick 10, so 10 + 20 = 30.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "same time", 0);
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_CONNECTION), 30);
    // Tick 31 is the first one past the expiry at 30.
    stepTicks(21);
    EXPECT_FALSE(connection.isVisible());

    // After expiry the mark is "expired", which never fires again.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "until replaced", 0);
    stepTicks(1000);
    EXPECT_TRUE(connection.isVisible());
    EXPECT_EQ(connection.caption, "until replaced");
}

TEST_F(StatusSlotsTest, ShortTextAtTheFirstTickStillExpires)
{
    // 20 ms is less than one tick, and the clock has not moved yet; the text must still end and
    // not stay for good.
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "brief", 20);
    stepTicks(2);
    EXPECT_FALSE(connection.isVisible());
}

TEST_F(StatusSlotsTest, RefreshRepicksKeptTextsInTheNewLanguageAndKeepsTheirState)
{
    stepTicks(100);
    slots.ShowStatusText(
        StatusSlots::SLOT_CONNECTION,
        "###No connection with PC...##Keine Verbindung zum PC...##Není spojení s PC...", -1,
        clBlack, clRed, -5);
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "###Read: OK##Lesen: OK##Čtení: OK", 1000,
                         clNone, clNone, 3);
    gauge.setVisible(true);
    // 500 ms from tick 100 end at 110 and the 1000 ms of the result at 120, so at tick 111 only
    // this text is gone.
    slots.ShowStatusText(StatusSlots::SLOT_CONGRUENCE, "same as the unit", 500);
    stepTicks(11); // the comparison text runs out, the result text not yet
    ASSERT_FALSE(congruence.isVisible());
    connection.fontColor = clBlue; // set by somebody else since; a refresh leaves it

    SetLanguageIndex(LANGUAGE_CZECH);
    // The refresh picks the caption again from the kept text. Visibility, colours, expiry and
    // priority must come through unchanged, and the expired slot must not show again.
    slots.RefreshStatusTexts();

    EXPECT_EQ(connection.caption, "Není spojení s PC...");
    EXPECT_EQ(result.caption, "Čtení: OK");
    EXPECT_EQ(congruence.caption, "same as the unit");
    EXPECT_TRUE(connection.isVisible());
    EXPECT_TRUE(result.isVisible());
    EXPECT_TRUE(gauge.isVisible());
    EXPECT_FALSE(congruence.isVisible());
    EXPECT_EQ(connection.fontColor, clBlue);
    EXPECT_EQ(connection.backgroundColor, clRed);
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_CONNECTION), StatusSlots::NO_EXPIRY);
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_RESULT), 120);
    EXPECT_EQ(slots.expiry(StatusSlots::SLOT_CONGRUENCE), StatusSlots::EXPIRED);
    EXPECT_EQ(slots.priority(StatusSlots::SLOT_CONNECTION), -5);
    EXPECT_EQ(slots.priority(StatusSlots::SLOT_RESULT), 3);

    // The priority still holds after the switch, and the text still goes on time.
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "routine", 1000, clNone, clNone, 1);
    // The result still holds priority 3, so the text with priority 1 is refused.
    EXPECT_EQ(result.caption, "Čtení: OK");
    // This reaches tick 121, one past the expiry at 120, which the refresh did not move.
    stepTicks(10);
    EXPECT_FALSE(result.isVisible());

    SetLanguageIndex(LANGUAGE_ENGLISH);
    slots.RefreshStatusTexts();
    EXPECT_EQ(connection.caption, "No connection with PC...");
}

TEST_F(StatusSlotsTest, RefreshLeavesHiddenAndFreedSlotsAlone)
{
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, "###Gone##Weg##Pryč", -1);
    slots.ShowStatusText(StatusSlots::SLOT_CONNECTION, std::nullopt, -1);
    slots.ShowStatusText(StatusSlots::SLOT_RESULT, "###Kept##Behalten##Ponecháno", -1);
    // Freeing drops the kept texts but leaves the captions, so the refresh has nothing to pick the
    // German part from and "Kept" stays.
    slots.FreeStatusTexts();

    SetLanguageIndex(LANGUAGE_GERMAN);
    slots.RefreshStatusTexts();
    EXPECT_EQ(connection.caption, "Gone");
    EXPECT_FALSE(connection.isVisible());
    EXPECT_EQ(result.caption, "Kept");
}

TEST_F(StatusSlotsTest, SlotsWithoutALabelIgnoreEveryCall)
{
    // Numbers outside the slots and the slot that has no label are accepted and ignored, and their
    // expiry reads as none.
    for (int slot : {-1, 0, StatusSlots::SLOT_DROPPED, 5, 7}) {
        slots.ShowStatusText(slot, "dropped", 1000, clRed, clRed, 0);
        EXPECT_EQ(slots.expiry(slot), StatusSlots::NO_EXPIRY);
    }
    for (const RecordingLabel* label : {&connection, &result, &congruence}) {
        EXPECT_FALSE(label->isVisible());
        EXPECT_TRUE(label->caption.empty());
    }

    // With no control bound, showing and expiring must simply do nothing; the test passes by
    // getting to its end.
    StatusSlots unbound;
    unbound.InitStatusSlots(nullptr, nullptr, nullptr, nullptr);
    unbound.ShowStatusText(StatusSlots::SLOT_CONNECTION, "nobody", 1000);
    unbound.ExpireStatusSlots();
}

} // namespace
