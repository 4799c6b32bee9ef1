/*
 * Runs CompareUnitAndPc on a ParamState and checks what it leaves in the sameAsFile flag and what
 * it calls on the host. The host here just records, so a test changes a byte of the image,
 * compares again and reads the recorded calls in order.
 */
#include "params/undo_compare.h"

#include "common/status_slots.h"

#include <gtest/gtest.h>

namespace {

class RecordingComparisonHost : public UnitComparisonHost {
public:
    struct Shown {
        int slot;
        std::optional<std::string> text;
        int durationMs;
        TColor font;
        TColor background;
        int priority;
    };

    void updateWindowTitle() override { ++titleUpdates; }
    void showStatusText(int slot, std::optional<std::string_view> text, int durationMs, TColor font,
                        TColor background, int priority) override
    {
        // The view is copied into a string of its own, since its characters need not outlive the
        // call. An absent text stays absent and is not turned into an empty one.
        shown.push_back({slot, text ? std::optional<std::string>(*text) : std::nullopt, durationMs,
                         font, background, priority});
    }

    int titleUpdates = 0;
    std::vector<Shown> shown;
};

TEST(CompareUnitAndPc, TracksTheSavedFile)
{
    ParamState state;
    RecordingComparisonHost host;
    CompareUnitAndPc(state, host);
    EXPECT_TRUE(state.sameAsFile);
    state.image.bytes[1049] = 1;
    CompareUnitAndPc(state, host);
    EXPECT_FALSE(state.sameAsFile);
    EXPECT_EQ(host.titleUpdates, 2);
}

TEST(CompareUnitAndPc, HidesTheSlotWithoutAUnitImage)
{
    ParamState state;
    RecordingComparisonHost host;
    // No unit image is valid in a fresh state. The slot is still reported once, but without a
    // text.
    CompareUnitAndPc(state, host);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].slot, StatusSlots::SLOT_CONGRUENCE);
    EXPECT_FALSE(host.shown[0].text);
    EXPECT_EQ(host.shown[0].priority, 10);
}

TEST(CompareUnitAndPc, ShowsLimeWhenEqualAndYellowWhenOneByteDiffers)
{
    ParamState state;
    // The unit's bytes stay as they start, equal to the image, so the first comparison finds a
    // match and changing byte 0 makes the second one differ.
    state.unitImage.valid = true;
    RecordingComparisonHost host;

    CompareUnitAndPc(state, host);
    state.image.bytes[0] = 1;
    CompareUnitAndPc(state, host);

    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].text, std::string(UNIT_AND_PC_IDENTICAL_TEXT));
    EXPECT_EQ(host.shown[0].durationMs, 4000);
    EXPECT_EQ(host.shown[0].background, clLime);
    EXPECT_EQ(host.shown[0].font, clNone);
    EXPECT_EQ(host.shown[1].text, std::string(UNIT_AND_PC_DIFFERENT_TEXT));
    EXPECT_EQ(host.shown[1].durationMs, -1);
    EXPECT_EQ(host.shown[1].background, clYellow);
    for (const auto& shown : host.shown) {
        EXPECT_EQ(shown.slot, StatusSlots::SLOT_CONGRUENCE);
        EXPECT_EQ(shown.priority, 10);
    }
}

} // namespace
