/*
 * Sets Bike page controls and image bytes by hand and checks what the page makes of them in the
 * other direction. Tests of the trigger settings first write bytes 140 and 154 to 165 and load
 * them into the page. They then read widgets straight away, or change a widget and compare the
 * bytes after a commit. Tests of the bike list queue message box answers before the choice,
 * because the page reacts to the combo box at once. The image, the dispatcher and the counting
 * host all come from the fixture and are fresh for each test.
 */
#include "app/pages/bike_page.h"
#include "app/pages/radio_group.h"
#include "common/message_ids.h"
#include "page_fixture.h"
#include "params/param_validation.h"
#include "support/fake_message_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

class BikePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        showPage(PAGE_BIKE);
    }

    // "Special setting" with trigger type `type` and plain channel bytes,
    // loaded into the page.
    void specialWithTrigger(int type, int lobes = 58)
    {
        // These are the channel edge bytes: 158 is channel 1's start and 162 its end. A value of 1
        // leaves the flag bits 0x40 and 0x80 clear, so a flag found later was set by the page.
        for (int address = 158; address <= 165; ++address) {
            byte(address) = 1;
        }
        byte(140) = BIKE_SPECIAL;
        byte(154) = static_cast<std::uint8_t>(type);
        byte(155) = static_cast<std::uint8_t>(lobes);
        // Four channels by default; a test that wants another count must rewrite byte 156 and load
        // again.
        byte(156) = 4;
        dispatcher->LoadPages(false);
    }

    // Selects by the code stored with the entry, so the order of the list does not matter.
    // Choosing the bike that is already current does nothing, since the combo box signals only a
    // change of index.
    void pickBike(int code)
    {
        auto& combo = control<QComboBox>("ComboBoxBike");
        const int index = combo.findData(code);
        // A failed ASSERT leaves only this helper; the calling test goes on with the old bike.
        ASSERT_GE(index, 0);
        combo.setCurrentIndex(index); // as the user's choice does
    }

    QCheckBox& box(const char* name) { return control<QCheckBox>(name); }
};

TEST_F(BikePageTest, SixtyTwoTriggerKeepsLobesAbove63)
{
    specialWithTrigger(TRIGGER_MISSING_LOBE_60_2_CAM, 120);
    EXPECT_EQ(spin("EditPocPalcu").maximum(), 120);
    spin("EditPalec1Zac").setValue(100);
    spin("EditPalec1End").setValue(40);
    dispatcher->CommitPageChanges();
    // A lobe above 63 is stored less 64 with the high bit set: 100 - 64 = 36, so the byte is 0x80
    // | 36 = 164. The end lobe 40 fits and is stored plain.
    EXPECT_EQ(byte(158), 0x80 | 36);
    EXPECT_EQ(byte(162), 40);
    EXPECT_EQ(spin("EditPalec1Zac").value(), 100);

    // A lower lobe afterwards loses the high bit: no stale pick-up 2 box adds it back.
    spin("EditPalec1Zac").setValue(40);
    dispatcher->CommitPageChanges();
    EXPECT_EQ(byte(158), 40);
    // The first commit reloads the page from the byte and the second reads those reloaded
    // controls, so a box left checked by the load would show up here.
    dispatcher->CommitPageChanges();
    EXPECT_EQ(spin("EditPalec1Zac").value(), 40);
}

TEST_F(BikePageTest, FortyEightTwoTriggerSharesChannelOnesSecondEdge)
{
    specialWithTrigger(TRIGGER_MISSING_LOBE_48_2, 46);
    // With this trigger one box serves all the edges, and the others are disabled.
    EXPECT_TRUE(box("CheckBoxPalec1ZacH2").isEnabled());
    for (const char* name : {"CheckBoxPalec2ZacH2", "CheckBoxPalec1EndH2", "CheckBoxPalec4EndH2"}) {
        EXPECT_FALSE(box(name).isEnabled()) << name;
    }
    // A click, unlike setChecked, counts as the user's change, so no explicit commit follows.
    box("CheckBoxPalec1ZacH2").click();
    for (int address = 158; address <= 165; ++address) {
        // Only bit 0x40 is compared; it must be set in all eight bytes although one box was
        // clicked.
        EXPECT_EQ(byte(address) & 0x40, 0x40) << address;
    }
}

TEST_F(BikePageTest, RpmOutputFromPickupTwoHidesTheCorrection)
{
    // 254 is -2 as a signed byte, which the pulse box shows as a pick-up name instead of a number.
    byte(152) = 254;
    dispatcher->LoadPages(false);
    EXPECT_EQ(spin("EditRpmPulsu").text(), QStringLiteral("pickup 2"));
    EXPECT_TRUE(spin("EditRpmKorekce").isHidden());
    EXPECT_TRUE(control<QLabel>("LabelRpmKorekce").isHidden());
    // The commit reads the box back while it shows text, and must arrive at 254 again.
    dispatcher->CommitPageChanges();
    EXPECT_EQ(byte(152), 254);
}

TEST_F(BikePageTest, CancelKeepsTheOldBike)
{
    FakeMessageBoxes boxes;
    // The answer has to be queued before the choice, because the question comes up inside
    // pickBike.
    boxes.answers.push_back(platform::MessageResult::Cancel);
    const ParamImage before = state.image;
    pickBike(19);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, programMessages().Message(MSG_DEFAULT_SETTING));
    EXPECT_EQ(state.image, before);
    // The list itself must go back to bike 20, the one the fixture started with; otherwise the
    // page would show a bike the image does not hold.
    EXPECT_EQ(control<QComboBox>("ComboBoxBike").currentData().toInt(), 20);
    EXPECT_EQ(host.recorded, 0);
}

TEST_F(BikePageTest, YesGivesTheBikesDefaultsAndNoKeepsTheRest)
{
    FakeMessageBoxes boxes;
    // One answer for each of the two choices below, taken in this order.
    boxes.answers = {platform::MessageResult::Yes, platform::MessageResult::No};
    pickBike(32); // Ducati, 48-2 trigger
    EXPECT_EQ(host.newParameters, 1);
    EXPECT_EQ(byte(140), 32);
    EXPECT_EQ(byte(154), TRIGGER_MISSING_LOBE_48_2);
    EXPECT_EQ(host.recorded, 1);

    // Written straight into the image after the first choice, so that the second one has a value
    // to keep or to overwrite.
    byte(172) = 95; // a limiter the user set
    pickBike(19);
    // Still 1: after No only the bike changes and no new set of parameters is made.
    EXPECT_EQ(host.newParameters, 1);
    EXPECT_EQ(byte(140), 19);
    EXPECT_EQ(byte(172), 95);
}

TEST_F(BikePageTest, SpecialSettingAsksNothingAndOpensTheSynchronisation)
{
    FakeMessageBoxes boxes;
    // Bike 20 is a named bike, for which the synchronisation cannot be edited.
    EXPECT_FALSE(control<QComboBox>("ComboBoxSynchro").isEnabled());
    const ParamImage before = state.image;
    pickBike(BIKE_SPECIAL);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(host.newParameters, 0);
    // Comparing whole images proves that byte 140 is the only one the choice touched.
    ParamImage expected = before;
    expected.Adrb(140) = BIKE_SPECIAL;
    EXPECT_EQ(state.image, expected);
    EXPECT_TRUE(control<QComboBox>("ComboBoxSynchro").isEnabled());
    EXPECT_TRUE(control<QGroupBox>("GroupBoxSpecial").isEnabled());
}

TEST_F(BikePageTest, NamedBikeClearsTheSpecialOptions)
{
    // Set while the named bike 20 is selected. The load brings them into the page and the commit
    // must write them back as 0.
    for (int address : {145, 146, 147}) {
        byte(address) = 1;
    }
    dispatcher->LoadPages(false);
    dispatcher->CommitPageChanges();
    for (int address : {145, 146, 147}) {
        EXPECT_EQ(byte(address), 0) << address;
    }
    EXPECT_FALSE(box("CheckBoxNehlidaPalec").isChecked());
}

TEST_F(BikePageTest, LobeCountBoundsTheChannelLobes)
{
    specialWithTrigger(TRIGGER_ONE_LOBE, 10);
    // Above the 10 lobes set here. The box limits what it shows to 10, but loading alone must not
    // write that back, so the byte stays 40 until a commit.
    byte(158) = 40;
    dispatcher->LoadPages(false);
    EXPECT_EQ(spin("EditPalec1Zac").value(), 10);
    EXPECT_EQ(byte(158), 40);
}

// Trigger type, channel count, and what shows: the lobe edit, the pick-up 2
// boxes and polarity, the end columns and the channel groups.
TEST_F(BikePageTest, TriggerTypeDecidesWhatTheChannelsShow)
{
    struct Case {
        int type;
        int channels;
        bool lobesShown;
        bool pickup2Shown;
        bool endShown;
        bool channel3Shown;
    };
    // The Harley row has four channels and still hides group 3, so the groups follow the trigger
    // type as well as the channel count.
    for (const Case& c : {Case{TRIGGER_ONE_LOBE, 2, true, true, true, false},
                          Case{TRIGGER_MISSING_LOBE, 3, true, false, true, true},
                          Case{TRIGGER_HARLEY, 4, false, false, true, false},
                          Case{TRIGGER_START_OF_LOBE, 4, true, true, false, true}}) {
        specialWithTrigger(c.type);
        // Replaces the count of 4 that specialWithTrigger loaded, hence the second load.
        byte(156) = static_cast<std::uint8_t>(c.channels);
        dispatcher->LoadPages(false);
        // isHidden rather than isVisible: the page control is not shown in this test, so isVisible
        // would be false for every widget.
        EXPECT_EQ(!spin("EditPocPalcu").isHidden(), c.lobesShown) << c.type;
        EXPECT_EQ(!box("CheckBoxPalec1ZacP2").isHidden(), c.pickup2Shown) << c.type;
        EXPECT_EQ(!control<RadioGroup>("RadioGroupPickup2Polarita").isHidden(), c.pickup2Shown)
            << c.type;
        EXPECT_EQ(!spin("EditPalec1End").isHidden(), c.endShown) << c.type;
        EXPECT_EQ(!control<QGroupBox>("GroupBoxPalec3").isHidden(), c.channel3Shown) << c.type;
    }
}

TEST_F(BikePageTest, KickStartTriggerNamesTheCollectiveIgnitions)
{
    specialWithTrigger(TRIGGER_INSERTED_LOBE_KICK_START);
    EXPECT_EQ(control<QLabel>("LabelRevWoIgnition").text(),
              QStringLiteral("Revolutions with collective ignitions"));
    // Switching back checks that the label is rewritten for the other triggers too, and does not
    // keep the kick-start wording.
    specialWithTrigger(TRIGGER_ONE_LOBE);
    EXPECT_EQ(control<QLabel>("LabelRevWoIgnition").text(),
              QStringLiteral("Revolutions without ignition"));
}

} // namespace
