/*
 * Checks the way from a raw reply frame to the captions, colours and gauge of the monitor view,
 * and the building of the test command frame that goes to the unit. The fixture passes each built
 * frame first to UpdateLiveValues and then to DescribeMonitor, because the second works from the
 * live values the first has updated. Those values and the parameter image carry over between
 * describe calls within one test, while gtest gives each test a fresh fixture.
 */
#include "app/languages/message_table.h"
#include "common/language_text.h"
#include "link/monitor_poll.h"
#include "link/monitor_view.h"

#include <gtest/gtest.h>

namespace {

using namespace mon;

// A frame the test fills through the unit's reply data, as the session does.
class FrameBuilder {
public:
    // Frame bytes count from 1 and data_ from 0, so byte 16 lands in data_[15]. For byte 0 or a
    // number beyond DATA_SIZE, at() throws, which ends the test instead of writing elsewhere.
    FrameBuilder& byte(int frameByte, int value)
    {
        data_.at(static_cast<std::size_t>(frameByte - 1)) = static_cast<std::uint8_t>(value);
        return *this;
    }
    // Word n covers bytes 2n and 2n + 1, low byte first: 11100 is 0x2B5C and is stored as 0x5C,
    // then 0x2B. Bits above the sixteenth are lost in byte().
    FrameBuilder& word(int n, int value)
    {
        byte(2 * n, value & 0xFF);
        return byte(2 * n + 1, value >> 8);
    }
    MonitorFrame frame() const
    {
        MonitorFrame frame;
        frame.setReply(data_);
        return frame;
    }

private:
    std::array<std::uint8_t, MonitorFrame::DATA_SIZE> data_{};
};

class MonitorViewTest : public testing::Test {
protected:
    MonitorViewTest() { messages_.Build(LANGUAGE_ENGLISH); }

    // With live = false the frame is still processed, but the view must be the offline one.
    // Service mode is off in this helper, so no calibration is reported and the return value of
    // UpdateLiveValues can be dropped.
    MonitorView describe(const FrameBuilder& builder, bool live = true)
    {
        const MonitorFrame frame = builder.frame();
        UpdateLiveValues(frame, false, live_);
        const MonitorContext context{
            live, live, false, params_, unit_, [this](int n) { return messages_.Message(n); }};
        return DescribeMonitor(frame, live_, context);
    }

    ParamState params_;
    IdentityTexts unit_;
    MonitorLiveValues live_;
    MessageTable messages_;
};

TEST_F(MonitorViewTest, TheReplyFillsTheFrameFromByteOne)
{
    const MonitorFrame frame = FrameBuilder().word(MONW_SAVING_MS, 1234).byte(150, 96).frame();
    EXPECT_EQ(frame.Monb(0), 0);
    EXPECT_EQ(frame.Monw(MONW_SAVING_MS), 1234);
    EXPECT_EQ(frame.Monb(MONB_VERSION_MAJOR), 96);
    EXPECT_EQ(frame.Monb(151), 0) << "past the frame reads 0";
    // The storing time the session waits for: frame bytes 16 and 17, low byte first.
    EXPECT_EQ(FrameBuilder().byte(16, 0x34).byte(17, 0x08).frame().Monw(MONW_SAVING_MS), 0x0834);

    // A reply shorter than the frame fills it from byte 1 and the rest reads 0. Here 20 is byte 1,
    // and 0x10, 0x27 are bytes 2 and 3, giving 0x2710 = 10000.
    MonitorFrame shortReply;
    const std::uint8_t data[] = {20, 0x10, 0x27};
    shortReply.setReply(data);
    EXPECT_EQ(shortReply.Monb(MONB_BIKE_CODE), 20);
    EXPECT_EQ(shortReply.Monw(MONW_RPM), 10000);
    EXPECT_EQ(shortReply.Monw(MONW_SENSOR_MV), 0);
}

TEST_F(MonitorViewTest, RpmAgainstTheLimiter)
{
    // The image holds the limiter in hundreds of rpm: 110 means 11000, so 5500 rpm is 50 percent.
    params_.image.Adrb(172) = 110;
    MonitorView view = describe(FrameBuilder().word(MONW_RPM, 5500));
    EXPECT_EQ(view.rpm.caption, "RPM = 5500");
    EXPECT_EQ(view.rpm.color, clBtnFace);
    EXPECT_EQ(view.rpmGauge.position, 50);
    EXPECT_EQ(live_.rpm, 5500);

    // The speed is above 11000 and the unit's limiter bit is set too, so this case does not tell
    // which of them turns the label red.
    view = describe(FrameBuilder().word(MONW_RPM, 11100).byte(MONB_STATE, 1 << STATE_LIMITER));
    EXPECT_EQ(view.rpm.color, clRed);
    EXPECT_EQ(view.limiter.caption, "Limiter = YES");

    params_.image.Adrb(172) = 0; // no limiter set: percent of 10000 rpm
    EXPECT_EQ(describe(FrameBuilder().word(MONW_RPM, 5500)).rpmGauge.position, 55);
}

struct Supply {
    int mv;
    TColor color;
};

class SupplyVoltageTest : public MonitorViewTest, public testing::WithParamInterface<Supply> {};

TEST_P(SupplyVoltageTest, ColourBandsEndWhereTheyShould)
{
    const MonitorView view = describe(FrameBuilder().word(MONW_SUPPLY_MV, GetParam().mv));
    EXPECT_EQ(view.supplyVoltage.color, GetParam().color);
}

// Neighbouring values bracket each edge: red up to 7000 mV, yellow from 7001, plain from 11001,
// yellow again from 14999 and red from 17999. The millivolts also form the test name, which must
// be unique, so a value may be listed only once.
INSTANTIATE_TEST_SUITE_P(Edges, SupplyVoltageTest,
                         testing::Values(Supply{7000, clRed}, Supply{7001, clYellow},
                                         Supply{11000, clYellow}, Supply{11001, clBtnFace},
                                         Supply{14998, clBtnFace}, Supply{14999, clYellow},
                                         Supply{17998, clYellow}, Supply{17999, clRed}),
                         [](const auto& info) { return std::to_string(info.param.mv); });

TEST_F(MonitorViewTest, SupplyVoltageInVoltsWithOneDecimal)
{
    EXPECT_EQ(describe(FrameBuilder().word(MONW_SUPPLY_MV, 12800)).supplyVoltage.caption,
              "U = 12.8 [V]");
    EXPECT_EQ(describe(FrameBuilder().word(MONW_SUPPLY_MV, 12600), false).supplyVoltage,
              (MonitorLabel{"U = --- [V]", clBtnFace}));
}

TEST_F(MonitorViewTest, AdvancePerChannel)
{
    // Advance bytes carry an offset of 100: 130 reads as 30 degrees and 85 as -15, but 0 means
    // base, not -100. A maximum of 0 is left out of the caption. Channel 1 is yellow because its
    // 30 has reached the maximum of 30.
    const MonitorView view = describe(FrameBuilder()
                                          .byte(MONB_CHANNEL_COUNT, 3)
                                          .byte(MONB_ADVANCE_1, 130)
                                          .word(MONW_MAX_ADVANCE_1, 30)
                                          .byte(MONB_ADVANCE_1 + 1, 0)
                                          .word(MONW_MAX_ADVANCE_1 + 1, 12)
                                          .byte(MONB_ADVANCE_1 + 2, 85)
                                          .byte(MONB_ADVANCE_1 + 3, 0));
    EXPECT_EQ(view.advance[0], (MonitorLabel{"Advance 1 = 30 [°] /max 30 [°]", clYellow}));
    EXPECT_EQ(view.advance[1], (MonitorLabel{"Advance = Base/max 12 [°]", clBtnFace}));
    EXPECT_EQ(view.advance[2], (MonitorLabel{"Advance 3 = -15 [°]", clBtnFace}));
    EXPECT_EQ(view.advance[3].caption, "Advance = Base");
    EXPECT_FALSE(view.advance[3].visible) << "three channels";

    // Offline the channel count comes from the image, since the empty frame has 0 there; a count
    // of 1 hides channel 2.
    params_.image.Adrb(156) = 1;
    const MonitorView offline = describe(FrameBuilder(), false);
    EXPECT_EQ(offline.advance[0], (MonitorLabel{"Advance 1 = --- [°]", clBtnFace}));
    EXPECT_FALSE(offline.advance[1].visible);
}

TEST_F(MonitorViewTest, CalibrationMarksAndTheReportToTheCalibrationTool)
{
    MonitorView view =
        describe(FrameBuilder().byte(MONB_CALIBRATION_EE, 0).byte(MONB_CALIBRATION_FLASH, 79));
    EXPECT_EQ(view.calibration[0].caption, "Calibated value EE = none");
    EXPECT_EQ(view.calibration[1], (MonitorLabel{"Calibated value FLASH = 79", clRed, false}));
    EXPECT_TRUE(view.dwellCalibrationErrorVisible);

    // The calls below share these live values and depend on their order, because a value already
    // reported is remembered here. A fresh object keeps the describe call above out of that
    // sequence.
    MonitorLiveValues live;
    const auto frame = [](int flash, int measured) {
        return FrameBuilder()
            .byte(MONB_CALIBRATION_EE, 120)
            .byte(MONB_CALIBRATION_FLASH, flash)
            .byte(MONB_CALIBRATION_NEW, measured)
            .frame();
    };
    EXPECT_EQ(UpdateLiveValues(frame(120, 125), false, live), 0) << "service mode only";
    EXPECT_EQ(UpdateLiveValues(frame(120, 125), true, live), 125);
    EXPECT_EQ(UpdateLiveValues(frame(120, 125), true, live), 0) << "once";
    EXPECT_TRUE(live.dwellCalibrationError) << "the unit has not stored it yet";
    EXPECT_EQ(live.flash.mark, CALIBRATION_OUT_OF_RANGE);
    // Once flash holds the measured 125, the remembered report returns to 0 and the error clears,
    // which is what lets 130 be reported next.
    EXPECT_EQ(UpdateLiveValues(frame(125, 125), true, live), 0);
    EXPECT_EQ(live.reportedCalibration, 0);
    EXPECT_FALSE(live.dwellCalibrationError);
    EXPECT_EQ(UpdateLiveValues(frame(125, 130), true, live), 130) << "a new value goes out";
}

TEST_F(MonitorViewTest, PickupsInputsOutputsAndHours)
{
    params_.image.Adrb(154) = 9; // a trigger with a second pick-up
    // Pick-up 2 has only its polarity error bit set, hence no signal as well as an error. Retard
    // is active but missing from the configured mask, so its state is not shown. Pin and output
    // masks start at bit 0: 0b10 grounds the second input, 0b01 switches on the first output.
    const MonitorView view =
        describe(FrameBuilder()
                     .byte(MONB_PICKUPS, 1 << PickupSignalBit(0) | 1 << PickupNegativeBit(0) |
                                             1 << PickupPolarityErrorBit(1))
                     .byte(MONB_TRIGGER_TYPE, 1)
                     .byte(MONB_INPUTS_CONFIGURED, 1 << INPUT_BIT_KILL_SWITCH)
                     .byte(MONB_INPUTS_ACTIVE, 1 << INPUT_BIT_KILL_SWITCH | 1 << INPUT_BIT_RETARD)
                     .byte(MONB_INPUT_PINS, 0b10)
                     .byte(MONB_OUTPUT_1_FUNCTION, 1)
                     .byte(MONB_OUTPUTS, 0b01)
                     .byte(MONB_HOURS_HIGH, 1)
                     .word(MONW_HOURS_LOW, 100));
    EXPECT_EQ(view.pickups[0],
              (MonitorLabel{"Pick-up (CKPS) 1 = is running, negative polarity", clLime}));
    EXPECT_EQ(view.pickups[1].caption, "Pick-up (CKPS) 2 = no signal, polarity error");
    EXPECT_EQ(view.pickups[1].color, clRed);
    EXPECT_EQ(view.killSwitch, (MonitorLabel{"Kill switch = YES", clRed}));
    EXPECT_EQ(view.retard, (MonitorLabel{"Retard = ---", clBtnFace, true, false}))
        << "not configured in the unit";
    EXPECT_EQ(view.inputPins[0], (MonitorLabel{"Input = Open", clBtnFace}));
    EXPECT_EQ(view.inputPins[1], (MonitorLabel{"Input = Grounded", clAqua}));
    EXPECT_EQ(view.powerOutputs[0], (MonitorLabel{"POUT1(Fuel pump) = YES", clTeal}));
    EXPECT_EQ(view.powerOutputs[1], (MonitorLabel{"POUT2(Not used) = NO", clBtnFace}));
    EXPECT_EQ(view.powerOutputButtons[3], "Power out 4 - Special out");
    // The high byte counts 65536 minutes, so 1 and 100 make 65636, which is 1093 * 60 + 56.
    EXPECT_EQ(view.hourMeter.caption, "Hour meter = 1093:56 [h:mm]"); // 65636 minutes

    // Offline the image says what is fitted.
    params_.inputFunctionFlags[INPUT_FLAG_RETARD] = true;
    // The empty frame configures nothing, so the second pick-up follows the 9 in the image and the
    // retard label the flag just set.
    const MonitorView offline = describe(FrameBuilder(), false);
    EXPECT_EQ(offline.pickups[0].caption, "Pick-up (CKPS) 1 =  ---");
    EXPECT_TRUE(offline.pickups[1].visible);
    EXPECT_EQ(offline.retard, (MonitorLabel{"Retard = ---", clBtnFace, true, true}));
    EXPECT_EQ(offline.hourMeter.caption, "Hour meter = ---");
}

TEST(TestCommandFrameTest, CarriesTheTestBitsOnceAndACalibrationAsGuardThenCommand)
{
    // BuildTestCommandFrame changes the bits it is given: the test bits are cleared after one
    // frame, while the calibration in element 0 lasts for two. Element 1, 0x02 | 0x10 = 0x12, goes
    // to index 20 and element 2 to index 21.
    TestCommandBits bits = {CALIBRATE_DWELL, 0x02 | 0x10, 0x01, 0x00};
    std::array<std::uint8_t, TEST_COMMAND_FRAME_SIZE> first{};
    std::array<std::uint8_t, TEST_COMMAND_FRAME_SIZE> second{};
    BuildTestCommandFrame(bits, first);
    BuildTestCommandFrame(bits, second);

    EXPECT_EQ(first[20], 0x12);
    EXPECT_EQ(first[21], 0x01);
    EXPECT_EQ(second[20], 0) << "sent once";
    EXPECT_EQ(first[149], 96);
    const std::array<std::uint8_t, 2> guard = {first[137], first[138]};
    const std::array<std::uint8_t, 2> command = {second[137], second[138]};
    EXPECT_NE(guard, (std::array<std::uint8_t, 2>{0, 0}));
    EXPECT_NE(command, guard);
    EXPECT_EQ(bits, (TestCommandBits{0, 0, 0, 0}));

    // A second click between the two requests starts the pair again.
    bits[0] = CALIBRATE_DWELL;
    BuildTestCommandFrame(bits, first);
    // The first build has already stepped element 0 down; setting it back makes the next frame
    // repeat the guard instead of carrying the command.
    bits[0] = CALIBRATE_DWELL;
    BuildTestCommandFrame(bits, second);
    EXPECT_EQ(second[137], guard[0]);
    EXPECT_EQ(second[138], guard[1]);

    // The other calibration has a pair of its own.
    bits[0] = CALIBRATE_SPA;
    BuildTestCommandFrame(bits, first);
    EXPECT_NE((std::array<std::uint8_t, 2>{first[137], first[138]}), guard);
    EXPECT_EQ(bits[0], CALIBRATE_SPA - 1);
}

} // namespace
