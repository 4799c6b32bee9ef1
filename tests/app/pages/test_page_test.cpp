/*
 * Clicks the buttons of the test page and checks which command bits they queue and what the next
 * monitor request sends. The clicks gather in host.bits until a frame is built from them, which
 * also empties them. The page's number fields take another path and end up in the parameter image.
 * Without a connected unit nothing is queued.
 */
#include "app/pages/test_page.h"
#include "page_fixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <array>

namespace {

class TestPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        showPage(PAGE_TEST);
    }

    // The test-command frame of the next monitor request.
    std::array<std::uint8_t, TEST_COMMAND_FRAME_SIZE> nextRequest()
    {
        std::array<std::uint8_t, TEST_COMMAND_FRAME_SIZE> frame{};
        // Building the frame uses up the queued bits, so calling this twice gives the commands
        // only the first time.
        BuildTestCommandFrame(host.bits, frame);
        return frame;
    }

    void click(const char* name) { control<QPushButton>(name).click(); }
};

TEST_F(TestPageTest, ClicksAddUpInTheNextMonitorRequest)
{
    click("ButtonTestIgn2");
    click("ButtonTest01");
    const auto frame = nextRequest();
    // Ignition output 2 is bit 1 of the first command byte and test output 1 is bit 0 of the
    // second; neither click replaces the other.
    EXPECT_EQ(frame[TEST_COMMAND_BITS_AT], 0x02);
    EXPECT_EQ(frame[TEST_COMMAND_BITS_AT + 1], 0x01);
    EXPECT_EQ(frame[TEST_COMMAND_BITS_AT + 2], 0x00);
    // Sent once.
    EXPECT_EQ(nextRequest()[TEST_COMMAND_BITS_AT], 0x00);
}

TEST_F(TestPageTest, EachButtonSetsItsBit)
{
    struct Case {
        const char* button;
        int byte;
        std::uint8_t bit;
        std::uint8_t calibration;
    };
    // Byte 0 carries the calibration code and the bits start at byte 1, the one sent first in the
    // frame's bit area.
    for (const Case& c : {Case{"ButtonTestIgn4", 1, 0x08, 0}, Case{"ButtonTestRpm", 2, 0x04, 0},
                          Case{"ButtonTestServoMinus", 3, 0x02, 0},
                          Case{"ButtonCalibDwell", 1, 0x10, CALIBRATE_DWELL},
                          Case{"ButtonCalibSPA", 1, 0x20, CALIBRATE_SPA}}) {
        // Clicks add up, so the bits of the case before have to be cleared.
        host.bits = {};
        click(c.button);
        TestCommandBits expected{};
        expected[c.byte] = c.bit;
        expected[0] = c.calibration;
        EXPECT_EQ(host.bits, expected) << c.button;
    }
}

TEST_F(TestPageTest, WithoutAConnectedUnitNothingIsQueued)
{
    host.unitConnected = false;
    click("ButtonTestIgn1");
    click("ButtonCalibDwell");
    EXPECT_EQ(host.bits, TestCommandBits{});
}

TEST_F(TestPageTest, TestValuesAndProprietaryWords)
{
    spin("EditTestRpm").setValue(25000);
    spin("EditTestServo").setValue(500);
    spin("EditProp3").setValue(-1);
    dispatcher->CommitPageChanges();
    // The rpm is stored in hundreds and the servo value in tens: 25000 gives 250 and 500 gives 50.
    EXPECT_EQ(byte(386), 250);
    EXPECT_EQ(byte(387), 50);
    // The word is signed in 16 bits: -1 is stored as 0xFFFF and must still read as -1 in the
    // field.
    EXPECT_EQ(state.image.Adrw(63), 0xFFFF);
    EXPECT_EQ(spin("EditProp3").value(), -1);
}

TEST_F(TestPageTest, CalibrationOnlyInServiceMode)
{
    EXPECT_TRUE(control<QGroupBox>("GroupCalibDwell").isHidden());
    dispatcher->SetUpFixedControls(true);
    EXPECT_FALSE(control<QGroupBox>("GroupCalibDwell").isHidden());
    EXPECT_TRUE(control<QPushButton>("ButtonTest03").isHidden());
}

} // namespace
