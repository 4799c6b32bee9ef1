/*
 * Checks how the link finds a unit by itself. A PtyLink bench attaches simulated units to numbered
 * ports, and its driver steps the link tick by tick while three search slots open ports and probe
 * them row by row through a table of protocols and baud rates. A matching reply turns the port
 * into the connection and frees the slots; the other tests cover lines that echo, units of a wrong
 * type, and ports that are fixed, absent or switched off.
 */
#include "support/pty_link.h"

#include <gtest/gtest.h>

namespace {

constexpr int PORT = 4;

// Device type 96 is the one the search accepts; a test passes another number to get a unit that is
// found but refused.
UnitSimulator unitSpeaking(int protocol, int deviceType = 96)
{
    UnitSimulator unit(protocol);
    unit.deviceType = deviceType;
    return unit;
}

// A unit that answers one protocol at one baud rate, so the search connects only when it gets to
// that row of the table.
struct OnlyOneWay {
    const char* name;
    int protocol;
    int baud;
    int row; // of the effective protocol table
};

class ConnectionSearchRowTest : public testing::TestWithParam<OnlyOneWay> {};

TEST_P(ConnectionSearchRowTest, FindsAUnitThatSpeaksOnlyOneWay)
{
    const OnlyOneWay way = GetParam();
    PtyLink bench;
    bench.addUnit(PORT, unitSpeaking(way.protocol), way.baud);
    CCOMCOM& link = bench.link();
    ASSERT_TRUE(bench.connect());

    EXPECT_EQ(link.connectedPort(), PORT);
    EXPECT_EQ(link.connection().row, way.row);
    EXPECT_EQ(link.connection().parser.protocol(), way.protocol);
    EXPECT_EQ(link.connection().unit.deviceType, 96);
    EXPECT_EQ(link.portSettings().ComPortAuto, PORT) << "the next search starts at the found port";
    EXPECT_EQ(bench.connectionLabel.caption, link.connection().unit.displayName + " connected");
    EXPECT_EQ(bench.connectionLabel.backgroundColor, clWhite);
    // The connected port has left its slot too: all slots are empty while the port itself stays
    // open.
    for (int k = 0; k < CCOMSEARCH::SLOT_COUNT; ++k) {
        EXPECT_EQ(link.slot(k).port, 0);
    }
    EXPECT_TRUE(link.isOpen(PORT));
}

INSTANTIATE_TEST_SUITE_P(EffectiveTable, ConnectionSearchRowTest,
                         testing::Values(OnlyOneWay{"Ign150At57600", PROTOCOL_IGN150, 57600, 0},
                                         OnlyOneWay{"WcomAt115200", PROTOCOL_WCOM, 115200, 10},
                                         OnlyOneWay{"Ign300At115200", PROTOCOL_IGN300, 115200, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionSearchTest, AnsweringInTheFirstRowConnectsWithinTwoProbeTimes)
{
    PtyLink bench;
    bench.addUnit(PORT, unitSpeaking(PROTOCOL_IGN150), 57600);
    CCOMCOM& link = bench.link();
    // Waiting for the first probe keeps the time needed to open the port out of the measurement.
    ASSERT_TRUE(
        bench.driver().tickUntil([&] { return link.slot(0).state == SLOT_SENT_ONCE; }, 100));
    const std::uint32_t probeSent = bench.clock.linkTimeMs();
    ASSERT_TRUE(bench.connect());
    // Two probe times of 175 ms allow 350 ms from the first probe to the finished connection.
    EXPECT_LE(bench.clock.linkTimeMs() - probeSent, 2u * 175);
}

TEST(ConnectionSearchTest, DropsALineThatEchoesTheProbe)
{
    PtyLink bench;
    UnitSimulator adapter;
    adapter.faults.echo = true;
    adapter.faults.silent = true; // nothing but the echo comes back
    bench.addUnit(PORT, adapter, 0);
    CCOMCOM& link = bench.link();

    // The first W row gets its own frame back: the port is given up at once.
    ASSERT_TRUE(bench.driver().tickUntil(
        [&] { return link.slot(0).state == SLOT_COOLDOWN && link.slot(0).port == 0; }, 200));
    EXPECT_EQ(link.slot(0).row, 1);
    EXPECT_EQ(link.protocolTable()[1].protocol, PROTOCOL_WCOM);
    // Later the slot comes back to it, from the first row.
    ASSERT_TRUE(bench.driver().tickUntil([&] { return link.slot(0).port == PORT; }, 50));
    EXPECT_EQ(link.slot(0).row, 0);
    EXPECT_EQ(link.connectedPort(), 0);
}

// Behind a line that echoes every byte, the IGN probe comes back ahead of
// the unit's reply. The echo starts no frame, but its check byte does, and
// that frame swallows the reply's start; the search goes on inside it and
// finds the reply, so the unit is found in the first row.
TEST(ConnectionSearchTest, FindsAnIgnUnitBehindALineThatEchoes)
{
    PtyLink bench;
    UnitSimulator unit = unitSpeaking(PROTOCOL_IGN150);
    unit.faults.echo = true;
    bench.addUnit(PORT, unit, 57600);
    ASSERT_TRUE(bench.connect());
    EXPECT_EQ(bench.link().connection().row, 0);
}

TEST(ConnectionSearchTest, AUnitOfAnotherTypeIsShownUnmatchedAndNotConnected)
{
    PtyLink bench;
    bench.addUnit(PORT, unitSpeaking(PROTOCOL_IGN150, 97), 57600);
    CCOMCOM& link = bench.link();
    RecordingLabel& label = bench.connectionLabel;

    // The unit answers properly in the first row, but its type 97 is not the accepted one, so it
    // is named on the label and its port is let go.
    ASSERT_TRUE(bench.driver().tickUntil(
        [&] { return label.caption.find("(unmatched)") != std::string::npos; }, 200));
    EXPECT_EQ(label.caption, "COM 4:VEXA4 Scooter v97 (unmatched)");
    EXPECT_EQ(label.backgroundColor, clRed);
    // The wait ended on the tick that showed the label, so its whole time is still left: 6000 ms
    // in ticks of 50 ms are 120 ticks.
    EXPECT_EQ(bench.statusSlots.expiry(StatusSlots::SLOT_CONNECTION) - programClock().ticks(),
              6000 / 50);
    EXPECT_EQ(link.connectedPort(), 0);
    EXPECT_EQ(link.slot(0).state, SLOT_COOLDOWN);
    // Closing may take some ticks after the slot has given up the port, so the check waits up to
    // ten.
    bench.driver().tickUntil([&] { return link.isClosed(PORT); }, 10);
    EXPECT_TRUE(link.isClosed(PORT));
}

TEST(ConnectionSearchTest, ThreeSlotsProbeThreePortsAndTheOthersCloseOnAConnection)
{
    PtyLink bench;
    // Ports 1 and 3 open but never answer, so their slots are still busy when port 2 connects and
    // have something to close.
    UnitSimulator silent;
    silent.faults.silent = true;
    bench.addUnit(1, silent, 0);
    bench.addUnit(2, unitSpeaking(PROTOCOL_IGN150), 57600);
    bench.addUnit(3, silent, 0);
    CCOMCOM& link = bench.link();

    ASSERT_TRUE(bench.driver().tickUntil(
        [&] { return link.slot(0).port != 0 && link.slot(1).port != 0 && link.slot(2).port != 0; },
        100));
    // The slots take the ports in rising order, each a different one.
    EXPECT_EQ(link.slot(0).port, 1);
    EXPECT_EQ(link.slot(1).port, 2);
    EXPECT_EQ(link.slot(2).port, 3);

    ASSERT_TRUE(bench.connect());
    EXPECT_EQ(link.connectedPort(), 2);
    EXPECT_TRUE(bench.driver().tickUntil([&] { return link.isClosed(1) && link.isClosed(3); }, 10));
    EXPECT_TRUE(link.isOpen(2));
}

TEST(ConnectionSearchTest, AFixedPortThatIsAbsentIsRetriedByTheFirstSlotAlone)
{
    PtyLink bench;
    UnitSimulator silent;
    silent.faults.silent = true;
    bench.addUnit(1, silent, 0);
    CCOMCOM& link = bench.link();
    // Port 5 is fixed but has no unit. Port 1 is there and must still stay closed, as a fixed port
    // rules out looking elsewhere.
    link.portSettings().ComPort = 5;

    int failedOpens = 0;
    int openingSince = -1;
    for (int tick = 0; tick < 120; ++tick) {
        // The state before and after each tick shows the moment of a change, so each opening is
        // timed and counted once.
        const int before = link.slot(0).state;
        bench.driver().tick();
        const int after = link.slot(0).state;
        if (after == SLOT_OPENING && before != SLOT_OPENING) {
            openingSince = static_cast<int>(bench.clock.linkTimeMs());
            EXPECT_EQ(link.slot(0).port, 5);
        }
        if (before == SLOT_OPENING && after == SLOT_COOLDOWN) {
            ++failedOpens;
            // 600 ms are 12 ticks; the attempt is given up on the 13th, the first one past the
            // limit, which makes 650 ms.
            EXPECT_EQ(static_cast<int>(bench.clock.linkTimeMs()) - openingSince, 650)
                << "an open gets 600 ms, counted in ticks of 50";
        }
        EXPECT_EQ(link.slot(1).port, 0);
        EXPECT_EQ(link.slot(2).port, 0);
        EXPECT_TRUE(link.isClosed(1));
    }
    // The 120 ticks last 6 seconds, enough for three attempts of 650 ms with the pauses between
    // them.
    EXPECT_GE(failedOpens, 3);
}

TEST(ConnectionSearchTest, NoPortClosesWhatTheSlotsHeld)
{
    PtyLink bench;
    UnitSimulator silent;
    silent.faults.silent = true;
    bench.addUnit(1, silent, 0);
    CCOMCOM& link = bench.link();
    ASSERT_TRUE(bench.driver().tickUntil([&] { return link.isOpen(1); }, 100));

    // Port -1 means none at all: the search must close the port it is using, not just stop taking
    // new ones.
    link.portSettings().ComPort = -1;
    bench.driver().tickUntil([&] { return link.isClosed(1); }, 10);
    EXPECT_TRUE(link.isClosed(1));
    EXPECT_EQ(link.slot(0).port, 0);
    EXPECT_EQ(link.slot(0).state, SLOT_FREE);
}

} // namespace
