/*
 * Checks the functions that carry one value between the parameter image and one control, mostly by
 * calling them directly instead of going through a page commit. The controls are the real ones
 * from the built pages, so their ranges, texts and codes are those the program uses. The usual
 * pattern is to load a byte into the control, overwrite the byte or take a fresh image, write the
 * control back and compare. Without that middle step a write that does nothing would pass.
 */
#include "app/pages/bike_page.h"
#include "app/pages/control_binding.h"
#include "app/pages/misc_page.h"
#include "app/pages/radio_group.h"
#include "app/pages/test_page.h"
#include "page_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <array>

namespace {

using Binding = PageTest;

// Every plain spin box of every page: a value within the field's range goes
// from the image into the box and back unchanged, and the box offers the
// field's range.
TEST_F(Binding, EverySpinBoxCarriesItsFieldBothWays)
{
    // The list type is spelled out because the three pages are of different classes and no common
    // pointer type would be deduced.
    for (ParameterPage* page : std::initializer_list<ParameterPage*>{
             &dispatcher->miscPage(), &dispatcher->bikePage(), &dispatcher->testPage()}) {
        for (const SpinBinding& binding : page->spinBindings()) {
            const ParamField& field = *binding.field;
            // Fields are told apart by address, so this works only while each binding points at
            // the one shared field object.
            if (&field == &field::ChannelStart || &field == &field::ChannelEnd) {
                continue; // coded; the Bike page's own tests cover them
            }
            ParamSpinBox& box = spin(binding.name);
            EXPECT_EQ(box.minimum(), field.shownMin) << binding.name;
            if (&field != &field::LobeCount) { // its maximum follows the trigger type
                EXPECT_EQ(box.maximum(), field.shownMax) << binding.name;
            }
            // A raw value whose shown value lies inside the range, not at its ends.
            const int raw = (box.minimum() + box.maximum()) / 2 / field.scale - field.offset;
            // The raw value above is the middle of the range turned back into stored form. For the
            // limiter, 1000 to 25000 gives 13000, and at 100 per step that is raw 130.
            ParamImage image = state.image;
            SetFieldRaw(image, field, binding.index, raw);
            ParamToSpinBox(box, image, binding);
            EXPECT_EQ(box.value(), field.shown(raw)) << binding.name;
            // Starts from the untouched image, not the one holding raw, so the value read back can
            // only have come through the box.
            ParamImage readBack = state.image;
            SpinBoxToParam(box, readBack, binding);
            EXPECT_EQ(FieldRaw(readBack, field, binding.index), raw) << binding.name;
        }
    }
}

TEST_F(Binding, ScaleAndOffsetConversions)
{
    const SpinBinding limiter{"EditLimiter", &field::Limiter};
    ParamSpinBox& box = spin("EditLimiter");
    // Not a multiple of the step on purpose: 15050 / 100 drops the rest and gives 150.
    box.setValue(15050);
    SpinBoxToParam(box, state.image, limiter);
    EXPECT_EQ(byte(172), 150);

    const SpinBinding correction{"EditRpmKorekce", &field::RpmCorrection};
    ParamSpinBox& correctionBox = spin("EditRpmKorekce");
    byte(153) = 95;
    ParamToSpinBox(correctionBox, state.image, correction);
    // The correction is stored with 100 added, which keeps negative values in an unsigned byte: 95
    // - 100 = -5.
    EXPECT_EQ(correctionBox.value(), -5);
    // Cleared so that the 95 below must come from the box.
    byte(153) = 0;
    SpinBoxToParam(correctionBox, state.image, correction);
    EXPECT_EQ(byte(153), 95);
}

TEST_F(Binding, ThousandsAreGroupedAndTypedTextIsTaken)
{
    ParamSpinBox& box = spin("EditLimiter");
    box.setValue(15000);
    EXPECT_EQ(box.value(), 15000);
    QLocale grouped = box.locale();
    // Clearing the options on a copy of the box's locale brings group separators back if the box's
    // own locale leaves them out. The expected text then holds in any system locale.
    grouped.setNumberOptions({});
    EXPECT_EQ(box.text(), grouped.toString(15000));
    EXPECT_TRUE(box.text().contains(grouped.groupSeparator()));
    box.setValue(1000);
    EXPECT_EQ(box.value(), 1000);

    // Typed with or without the separator, or beyond the range.
    for (const auto& [typed, value] :
         std::initializer_list<std::pair<QString, int>>{{QStringLiteral("12000"), 12000},
                                                        {QStringLiteral("99999"), 25000},
                                                        {QStringLiteral("500"), 1000}}) {
        // This sets only the text of the edit; the value follows when interpretText parses it.
        // Text out of range is pulled to the nearer end: 99999 to 25000 and 500 to 1000.
        typeInto(box, typed);
        box.interpretText();
        EXPECT_EQ(box.value(), value) << typed.toStdString();
    }
}

TEST_F(Binding, PickupTextsStandForTheNegativePulses)
{
    ParamSpinBox& box = spin("EditRpmPulsu");
    const SpinBinding pulses{"EditRpmPulsu", &field::RpmPulses};
    for (const auto& [stored, text] : std::initializer_list<std::pair<int, const char*>>{
             {255, "pickup 1"}, {254, "pickup 2"}, {4, "4"}}) {
        // As signed bytes 255 is -1 and 254 is -2, shown as pick-ups 1 and 2; 4 stays an ordinary
        // pulse count.
        byte(152) = static_cast<std::uint8_t>(stored);
        ParamToSpinBox(box, state.image, pulses);
        EXPECT_EQ(box.text(), QString::fromLatin1(text));
        // Cleared first, so the stored code has to be rebuilt from what the box holds.
        byte(152) = 0;
        SpinBoxToParam(box, state.image, pulses);
        EXPECT_EQ(byte(152), stored);
    }
    // A typed "-2" becomes "pickup 2".
    typeInto(box, QStringLiteral("-2"));
    box.interpretText();
    EXPECT_EQ(box.value(), -2);
    EXPECT_EQ(box.text(), QStringLiteral("pickup 2"));
}

TEST_F(Binding, CodedGroupWithoutSelectionLeavesTheByte)
{
    RadioGroup& group = control<RadioGroup>("RadioGroupInput1");
    byte(189) = 9; // Speed: a code the group does not offer
    ByteParamToRadioCode(group, state.image, 189);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(GetRadioCode(group), -1);
    // With nothing selected the code is -1. Writing that would turn the byte into 255 and lose the
    // function, so the byte is left alone.
    RadioCodeToByteParam(group, state.image, 189);
    EXPECT_EQ(byte(189), 9);

    RadioGroup& sensor = control<RadioGroup>("RadioGroupTpsIap");
    // The same rule for a group that stores its index instead of a code.
    sensor.setItemIndex(-1);
    byte(186) = 2;
    RadioGroupToByteParam(sensor, state.image, 186);
    EXPECT_EQ(byte(186), 2);
}

TEST_F(Binding, RadioButtonsOutOfRangeCheckTheFirst)
{
    std::array<QRadioButton*, 4> buttons{};
    for (int mode = 0; mode < 4; ++mode) {
        // The temporary byte array lives until the end of this statement, long enough for the
        // lookup by name.
        buttons[mode] = &control<QRadioButton>(
            QStringLiteral("RadioButtonDwellMode%1").arg(mode).toLatin1().constData());
    }
    // There are four buttons, so 7 has none of its own; the first is checked, so the group does
    // not end up without a choice.
    SetRadioButtons(buttons, 7);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(GetRadioButtonsIndex(buttons), 0);
    SetRadioButtons(buttons, 2);
    EXPECT_EQ(GetRadioButtonsIndex(buttons), 2);
}

} // namespace
