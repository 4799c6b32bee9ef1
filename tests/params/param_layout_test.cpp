/*
 * Checks how layout margins become error texts in LayoutFaults, and that CheckParamLayout shows
 * such texts in message boxes, or none when everything fits.
 */
#include "params/param_layout.h"

#include "support/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace {

LinkLayout soundLink()
{
    return {-23, -900, {8, 7, 6, 8, 5, 8}, 8000};
}

} // namespace

TEST(ParamLayout, TheImageLayoutPassesItsChecks)
{
    FakeMessageBoxes boxes;
    CheckParamLayout(soundLink());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ParamLayout, EveryFailedCheckIsReportedInOrder)
{
    // Margins above 0 are overruns. Of the bit counts 8, 9, 3 and 12 only 9 and 12 exceed a byte,
    // and an image of 1050 bytes exceeds the buffer of 1000.
    LayoutMargins margins{1, 2, 3, {4, 5, {8, 9, 3, 12}, 1000}, RS_LEN_EXE};
    const std::vector<std::string> expected = {
        "Software error: Enum Adrw to long - 1",
        "Software error: Enum Adrb to long - 2",
        "Software error: Enum Adrb - no space between bytes and tables - 3",
        "Software error: Enum Monw to long - 4",
        "Software error: Enum Monb to long - 5",
        "Software error: More then 8 bits in bitfield - 9",
        "Software error: More then 8 bits in bitfield - 12",
        "Software error: RS_LEN_EXE>COMMAXBUF - 1050>1000",
    };
    EXPECT_EQ(LayoutFaults(margins), expected);

    FakeMessageBoxes boxes;
    // A margin of 0 still fits and 1 is the first that fails, so exactly one box appears.
    CheckParamLayout({0, 1, {}, 8000});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Software error: Enum Monb to long - 1");
}
