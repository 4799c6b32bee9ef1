#include "session_bench.h"
#include "support/reply_hiding_a_frame.h"
#include "support/valid_image.h"

#include "link/ign_frame.h"
#include "params/param_validation.h"
#include "platform/port_share_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

namespace {

constexpr int PORT = SessionBench::PORT;
constexpr int IMAGE = RS_LEN_EXE;

UnitSimulator unitHolding(int protocol, const ParamImage& image)
{
    UnitSimulator unit(protocol);
    std::ranges::copy(image.bytes, unit.image.begin());
    unit.savingTimeMs = 700; // three monitor frames until stored
    return unit;
}

ParamImage imageOf(const UnitSimulator& unit)
{
    ParamImage image;
    std::ranges::copy(unit.image, image.bytes.begin());
    return image;
}

class DeviceSessionConnectTest : public testing::TestWithParam<int> {};

TEST_P(DeviceSessionConnectTest, IdentifiesTheUnitAndReadsItsImageInQuarters)
{
    const ParamImage unitImage = ValidRandomImage(1);
    SessionBench bench(unitHolding(GetParam(), unitImage));
    bench.params.image = ValidRandomImage(2);
    ASSERT_TRUE(bench.connect());

    EXPECT_EQ(bench.params.unitImage.image, unitImage);
    EXPECT_EQ(bench.params.image, ValidRandomImage(2)) << "connecting leaves the PC image alone";
    EXPECT_EQ(bench.host.results.back(), "Reference read: OK");
    EXPECT_EQ(bench.host.congruenceLabel.caption, "Unit and PC settings are different");
    EXPECT_NE(std::ranges::find(bench.host.comLabels, "COM=(auto 2)"), bench.host.comLabels.end());
    EXPECT_EQ(bench.host.comLabels.back(), "COM=2");
    EXPECT_EQ(bench.session().identityTexts().unit, "VX401");
    EXPECT_EQ(bench.session().connectionState(), UNIT_CONNECTED);
    EXPECT_EQ(bench.session().unitVersionText(), "RSKEY=96.00");
    // Two identity reads, each quarter read twice, a monitor poll before each quarter read.
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().identityReads, 2);
        EXPECT_EQ(unit.counters().reads, IsWProtocol(GetParam()) ? 2 * 4 : 2 * 7);
        EXPECT_GE(unit.counters().monitors, 8);
    });
    // The gauge climbs from 0 to 100 across both passes and never goes back.
    const std::vector<int>& gauge = bench.host.gaugePositions;
    EXPECT_TRUE(std::ranges::is_sorted(gauge));
    EXPECT_EQ(gauge.back(), 100);
}

TEST(DeviceSessionTest, AResultTextGoesWhenItsTimeIsUpOnTheSessionClock)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(1)));
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(bench.host.resultLabel.isVisible());
    const int shownTicks = 2000 / TickClock::MS_PER_TICK;
    bench.tickUntil([] { return false; }, shownTicks - 2);
    EXPECT_TRUE(bench.host.resultLabel.isVisible()) << "shown for two seconds";
    bench.tickUntil([] { return false; }, 4);
    EXPECT_FALSE(bench.host.resultLabel.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Protocols, DeviceSessionConnectTest,
                         testing::Values(PROTOCOL_IGN150, PROTOCOL_WCOM), [](const auto& info) {
                             return std::string(info.param == PROTOCOL_WCOM ? "WCOM" : "IGN150");
                         });

TEST(DeviceSessionTest, ReadTakesTheUnitsImageAndVerifyComparesWithIt)
{
    const ParamImage unitImage = ValidRandomImage(3);
    SessionBench bench(unitHolding(PROTOCOL_IGN150, unitImage));
    bench.params.currentFile = "old.ign";
    ASSERT_TRUE(bench.connect());

    ASSERT_TRUE(bench.run(SESSION_READ));
    EXPECT_EQ(bench.params.image, unitImage);
    EXPECT_TRUE(bench.params.unitImage.valid);
    EXPECT_EQ(bench.params.unitImage.image, unitImage);
    EXPECT_EQ(bench.host.results.back(), "Verify: OK");
    EXPECT_TRUE(bench.params.currentFile.empty());
    EXPECT_FALSE(bench.host.newInstallation);
    EXPECT_EQ(bench.host.recordedChanges, 1);
    EXPECT_EQ(bench.host.congruenceLabel.caption, "Unit and PC settings are identical");

    ASSERT_TRUE(bench.run(SESSION_VERIFY));
    EXPECT_EQ(bench.host.results.back(), "Verify: OK");

    // The byte the unit keeps for itself is not compared.
    bench.params.image.bytes[141] ^= 0xFF;
    ASSERT_TRUE(bench.run(SESSION_VERIFY));
    EXPECT_EQ(bench.host.results.back(), "Verify: OK");

    bench.params.image.bytes[700] ^= 0x01;
    const int readsBefore = bench.withUnit([](UnitSimulator& u) { return u.counters().reads; });
    ASSERT_TRUE(bench.run(SESSION_VERIFY));
    EXPECT_EQ(bench.host.results.back(), "Verify error !");
    EXPECT_EQ(bench.host.gauge.color, clRed);
    EXPECT_EQ(bench.host.gauge.position, 100);
    bench.withUnit([&](UnitSimulator& u) {
        EXPECT_EQ(u.counters().reads - readsBefore, 2 * 7) << "read once more before giving up";
    });
}

TEST(DeviceSessionTest, ProgramWritesThePcImageAndReportsOkOnceTheUnitHasStoredIt)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(4)));
    ASSERT_TRUE(bench.connect());
    const ParamImage pcImage = ValidRandomImage(5);
    bench.params.image = pcImage;
    bench.params.changedMarks.set(12);
    const std::size_t from = bench.host.results.size();

    ASSERT_TRUE(bench.run(SESSION_PROGRAM));
    EXPECT_EQ(bench.host.resultsShown("Verify: OK", from), 1);
    bench.withUnit([&](UnitSimulator& unit) { EXPECT_EQ(imageOf(unit), pcImage); });
    EXPECT_TRUE(bench.params.changedMarks.none());
    EXPECT_FALSE(bench.params.unitImage.valid) << "not known until the unit has stored it";

    // The unit reports its storing time in the monitor frames: 700, 350, 0.
    ASSERT_TRUE(
        bench.tickUntil([&] { return bench.host.resultsShown("Program device: OK") > 0; }, 60));
    EXPECT_GT(bench.host.resultsShown("Saving:", from), 0);
    EXPECT_EQ(bench.host.results.back(), "Program device: OK");
    EXPECT_EQ(bench.session().savingCountdown(), 0);
    EXPECT_TRUE(std::ranges::find(bench.host.gaugePositions, (2100 - 700) * 100 / 2100) !=
                bench.host.gaugePositions.end());
    EXPECT_EQ(bench.host.gauge.position, 100);
    EXPECT_TRUE(bench.params.unitImage.valid);
    EXPECT_EQ(bench.params.unitImage.image, pcImage);
    EXPECT_EQ(bench.host.congruenceLabel.caption, "Unit and PC settings are identical");
    // The sequence of the result slot.
    const std::vector<std::string> steps(
        bench.host.results.begin() + static_cast<std::ptrdiff_t>(from), bench.host.results.end());
    const auto at = [&](const char* text) {
        return std::ranges::find(steps, text) - steps.begin();
    };
    EXPECT_LT(at("Reference read:"), at("Program device:"));
    EXPECT_LT(at("Program device:"), at("Verify: OK"));
    EXPECT_LT(at("Verify: OK"), at("Saving:"));
}

struct ChangedBytes {
    const char* name;
    int protocol;
    int first; // what the write carries around bytes 600 and 601
    int end;
};

class DeviceSessionChangedTest : public testing::TestWithParam<ChangedBytes> {};

TEST_P(DeviceSessionChangedTest, ProgramChangedWritesOnlyTheChunkOfTheMarkedBytes)
{
    const ChangedBytes c = GetParam();
    const ParamImage before = ValidRandomImage(6);
    SessionBench bench(unitHolding(c.protocol, before));
    bench.params.image = before;
    ASSERT_TRUE(bench.connect());
    ASSERT_EQ(bench.host.congruenceLabel.caption, "Unit and PC settings are identical");

    // Bytes 600 and 601 are marked; a byte elsewhere differs without a mark.
    ParamImage& pc = bench.params.image;
    for (int i = 560; i < 760; ++i) {
        pc.bytes[static_cast<std::size_t>(i)] ^= 0x01;
    }
    bench.params.changedMarks.set(600);
    bench.params.changedMarks.set(601);
    pc.bytes[10] ^= 0x01;
    const int writesBefore = bench.withUnit([](UnitSimulator& u) { return u.counters().writes; });

    const std::size_t from = bench.host.results.size();
    ASSERT_TRUE(bench.run(SESSION_PROGRAM_CHANGED));
    EXPECT_EQ(bench.host.resultsShown("Verify: OK", from), 1);
    bench.withUnit([&](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().writes - writesBefore, 1);
        for (int i = 0; i < IMAGE; ++i) {
            const bool carried = i >= c.first && i < c.end;
            const auto at = static_cast<std::size_t>(i);
            ASSERT_EQ(unit.image[at], carried ? pc.bytes[at] : before.bytes[at]) << "byte " << i;
        }
    });
    EXPECT_TRUE(bench.params.changedMarks.none());

    ASSERT_TRUE(
        bench.tickUntil([&] { return bench.host.resultsShown("Program device: OK") > 0; }, 60));
    // The unit image knows exactly what was carried: byte 10 still differs.
    EXPECT_TRUE(bench.params.unitImage.valid);
    bench.withUnit(
        [&](UnitSimulator& unit) { EXPECT_EQ(bench.params.unitImage.image, imageOf(unit)); });
    EXPECT_EQ(bench.host.congruenceLabel.caption, "Unit and PC settings are different");
}

INSTANTIATE_TEST_SUITE_P(Protocols, DeviceSessionChangedTest,
                         testing::Values(ChangedBytes{"IGN150", PROTOCOL_IGN150, 600, 750},
                                         ChangedBytes{"WCOM", PROTOCOL_WCOM, 600, 602}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceSessionTest, AProgrammingStartedMeanwhileWaitsAndKeepsTheMarksOfLaterChanges)
{
    const ParamImage before = ValidRandomImage(7);
    SessionBench bench(unitHolding(PROTOCOL_IGN150, before));
    bench.params.image = before;
    ASSERT_TRUE(bench.connect());

    bench.params.image.bytes[300] ^= 0x01;
    bench.params.changedMarks.set(300);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.session().sessionState() == SESSION_PROGRAM_READ_BACK; }, 50));
    // A change made while the programming runs is programmed next, not forgotten.
    bench.params.image.bytes[900] ^= 0x01;
    bench.params.changedMarks.set(900);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    ASSERT_TRUE(bench.tickUntil([&] { return bench.session().pendingRequest() == 0; }, 20));
    EXPECT_TRUE(bench.params.changedMarks.test(900));
    EXPECT_FALSE(bench.params.changedMarks.test(300));
    ASSERT_TRUE(bench.tickUntil([&] { return bench.idle(); }, 50));
    bench.withUnit([&](UnitSimulator& unit) { EXPECT_EQ(imageOf(unit), bench.params.image); });
    EXPECT_TRUE(bench.params.changedMarks.none());
}

// A programming waiting for the session is never replaced: a later request
// waits behind it. A later programming that a waiting one of its kind
// carries anyway adds nothing; changed bytes wait behind a Program, which
// may yet end without writing. Any other waiting request is replaced by a
// later one.
TEST(DeviceSessionTest, AWaitingProgrammingIsNeverReplaced)
{
    constexpr int CHANGED = SESSION_PROGRAM_CHANGED;
    constexpr int PROGRAM = SESSION_PROGRAM;
    constexpr int VERIFY = SESSION_VERIFY;
    constexpr int READ = SESSION_READ;
    const struct {
        const char* posted;
        std::vector<int> requests;
        std::vector<int> taken;
    } cases[] = {
        {"Verify after a change", {CHANGED, VERIFY}, {CHANGED, VERIFY}},
        {"Program after a change", {CHANGED, PROGRAM}, {CHANGED, PROGRAM}},
        {"a change after Program", {PROGRAM, CHANGED}, {PROGRAM, CHANGED}},
        {"two changes", {CHANGED, CHANGED}, {CHANGED}},
        {"Read after Verify", {VERIFY, READ}, {READ}},
        {"Read after Verify after a change", {CHANGED, VERIFY, READ}, {CHANGED, READ}},
        {"everything twice",
         {CHANGED, PROGRAM, CHANGED, VERIFY, PROGRAM, READ},
         {CHANGED, PROGRAM, READ}},
    };
    const ParamImage image = ValidRandomImage(16);
    SessionBench bench(unitHolding(PROTOCOL_IGN150, image));
    bench.params.image = image;
    ASSERT_TRUE(bench.connect());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        bench.params.changedMarks.set(300);
        for (const int request : c.requests) {
            bench.session().PostRequest(request);
        }
        // No two requests in a row are the same, so each new one in front
        // is the next the session takes.
        std::vector<int> taken;
        ASSERT_TRUE(bench.tickUntil(
            [&] {
                const int next = bench.session().pendingRequest();
                if (next != 0 && (taken.empty() || taken.back() != next)) {
                    taken.push_back(next);
                }
                return next == 0 && bench.idle();
            },
            600));
        EXPECT_EQ(taken, c.taken);
    }
}

// A Read is under way: a request posted now waits for it.
bool readRunning(SessionBench& bench)
{
    bench.session().PostRequest(SESSION_READ);
    return bench.tickUntil([&] { return bench.session().sessionState() == SESSION_READ_SECOND; },
                           50);
}

// A request belongs to the unit connected when it was posted: one posted
// with no unit connected is dropped, and what still waits ends with the
// connection. The changes stay marked for the next programming.
TEST(DeviceSessionTest, WaitingRequestsEndWithTheirConnection)
{
    const ParamImage image = ValidRandomImage(18);
    const struct {
        const char* end;
        std::function<void(SessionBench&)> endConnection;
    } cases[] = {
        {"closed", [](SessionBench& bench) { bench.session().CloseDeviceConnection(); }},
        {"lent and taken back",
         [](SessionBench& bench) {
             bench.session().ReleasePortForBootloader();
             bench.session().RetakePortFromBootloader();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        SessionBench bench(unitHolding(PROTOCOL_IGN150, image));
        bench.params.image = image;
        bench.params.image.bytes[300] ^= 0x01;
        bench.params.changedMarks.set(300);
        bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
        EXPECT_EQ(bench.session().pendingRequest(), 0) << "no unit is connected";
        ASSERT_TRUE(bench.connect());

        ASSERT_TRUE(readRunning(bench));
        bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
        ASSERT_EQ(bench.session().pendingRequest(), SESSION_PROGRAM_CHANGED);
        c.endConnection(bench);
        EXPECT_EQ(bench.session().pendingRequest(), 0);
        ASSERT_TRUE(bench.connect());
        bench.tickUntil([] { return false; }, 20);
        bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().writes, 0); });

        bench.params.image.bytes[300] ^= 0x02;
        bench.params.changedMarks.set(300);
        ASSERT_TRUE(bench.run(SESSION_PROGRAM_CHANGED));
        bench.withUnit([&](UnitSimulator& unit) {
            EXPECT_EQ(unit.image[300], bench.params.image.bytes[300]) << "the marks stayed";
        });
    }
}

TEST(DeviceSessionTest, ALostUnitTakesItsWaitingRequestsWithIt)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(19)));
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(readRunning(bench));
    bench.params.changedMarks.set(300);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    bench.unplug();
    ASSERT_TRUE(bench.tickUntil([&] { return bench.link().connectedPort() == 0; }, 200));
    bench.tick();
    EXPECT_EQ(bench.session().pendingRequest(), 0);
}

// A unit of another version is refused a Program; changed bytes, which go
// without an identity read, do not reach it either.
TEST(DeviceSessionTest, AUnitOfAnotherVersionTakesNoChangedBytes)
{
    UnitSimulator unit = unitHolding(PROTOCOL_IGN150, ValidRandomImage(20));
    unit.setVersion(95, 0);
    SessionBench bench(unit);
    ASSERT_TRUE(bench.searchUntilConnected());
    bench.tick();
    bench.params.changedMarks.set(300);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED); // during the identity read
    ASSERT_TRUE(bench.tickUntil([&] { return !bench.host.shownMessages.empty(); }, 100));
    EXPECT_EQ(bench.session().pendingRequest(), 0);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    EXPECT_EQ(bench.session().pendingRequest(), 0);
    bench.tickUntil([] { return false; }, 20);
    bench.withUnit([](UnitSimulator& u) { EXPECT_EQ(u.counters().writes, 0); });
}

// The sibling tool's request to reset the unit and lend it the port waits
// like a programming: a later change does not replace it.
TEST(DeviceSessionTest, TheSiblingToolsRequestIsNeverReplaced)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(21)));
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(readRunning(bench));
    bench.session().HandlePortShareMessage(PORT, platform::PORTSHARE_RESET_RELEASE);
    bench.params.changedMarks.set(300);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    bench.session().PostRequest(SESSION_VERIFY);
    ASSERT_TRUE(bench.tickUntil([&] { return !bench.link().linkEnabled(); }, 100));
    EXPECT_EQ(bench.session().releasedPort(), PORT);
    EXPECT_EQ(bench.session().pendingRequest(), 0) << "the rest ended with the connection";
    bench.withUnit([](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().resets, 1);
        EXPECT_EQ(unit.counters().writes, 0);
    });
}

// Over IGN50 the identity block cannot be read, so a Program cannot run:
// it says so, and changed bytes that waited behind it are still written.
TEST(DeviceSessionTest, AProgramThatCannotRunOverIgn50SaysSoAndTheChangesStillGoOut)
{
    const ParamImage image = ValidRandomImage(22);
    SessionBench bench(unitHolding(PROTOCOL_IGN50, image));
    bench.params.image = image;
    ASSERT_TRUE(bench.searchUntilConnected());
    ASSERT_TRUE(bench.tickUntil([&] { return bench.idle(); }, 100));
    bench.tickUntil([] { return false; }, 10);

    ASSERT_TRUE(bench.run(SESSION_PROGRAM));
    EXPECT_EQ(bench.host.resultLabel.caption, "Verify error !");
    EXPECT_EQ(bench.host.gauge.color, clRed);
    bench.withUnit([](UnitSimulator& u) { EXPECT_EQ(u.counters().writes, 0); });

    // F8, F9 while the Verify runs, then a change programmed at once.
    bench.session().PostRequest(SESSION_VERIFY);
    bench.tick();
    bench.session().PostRequest(SESSION_PROGRAM);
    bench.params.image.bytes[300] ^= 0x01;
    bench.params.changedMarks.set(300);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.session().pendingRequest() == 0 && bench.idle(); }, 300));
    bench.withUnit([&](UnitSimulator& unit) { EXPECT_EQ(imageOf(unit), bench.params.image); });
    EXPECT_TRUE(bench.params.changedMarks.none());
}

// The window learns when a unit connects, and which set a Read or a Program
// left in the unit; programming the changed bytes leaves no whole set.
TEST(DeviceSessionTest, ConnectingReadingAndProgrammingAreReported)
{
    const ParamImage image = ValidRandomImage(17);
    SessionBench bench(unitHolding(PROTOCOL_IGN150, image));
    ASSERT_TRUE(bench.connect());
    EXPECT_EQ(bench.host.unitConnections, 1);
    EXPECT_TRUE(bench.host.pcSetsInUnit.empty()) << "connecting reads no set into the PC";

    ASSERT_TRUE(bench.run(SESSION_READ));
    EXPECT_EQ(bench.host.pcSetsInUnit, std::vector{image});
    bench.params.image.bytes[600] ^= 0x01;
    bench.params.changedMarks.set(600);
    ASSERT_TRUE(bench.run(SESSION_PROGRAM_CHANGED));
    EXPECT_EQ(bench.host.pcSetsInUnit.size(), 1u);
    const ParamImage programmed = bench.params.image;
    ASSERT_TRUE(bench.run(SESSION_PROGRAM));
    EXPECT_EQ(bench.host.pcSetsInUnit, (std::vector{image, programmed}));
    EXPECT_EQ(bench.host.unitConnections, 1);
}

TEST(DeviceSessionTest, AReadBackThatDiffersWritesOnceMoreThenGivesUp)
{
    UnitSimulator unit = unitHolding(PROTOCOL_IGN150, ValidRandomImage(8));
    unit.faults.stuckBytes = {500};
    SessionBench bench(unit);
    ASSERT_TRUE(bench.connect());
    bench.params.image = ValidRandomImage(8);
    bench.params.image.bytes[500] ^= 0x01;

    ASSERT_TRUE(bench.run(SESSION_PROGRAM));
    EXPECT_EQ(bench.host.results.back(), "Verify error !");
    EXPECT_EQ(bench.host.gauge.color, clRed);
    bench.withUnit([](UnitSimulator& u) { EXPECT_EQ(u.counters().writes, 2 * 7); });
    EXPECT_EQ(bench.host.resultsShown("Verify: OK"), 0);
    // It stays that way while the unit stores what it got.
    bench.tickUntil([] { return false; }, 30);
    EXPECT_EQ(bench.host.resultsShown("Program device: OK"), 0);
    EXPECT_FALSE(bench.params.unitImage.valid);
}

TEST(DeviceSessionTest, AUnitOfAnotherVersionGetsTheMessageAndNothingIsRead)
{
    UnitSimulator unit(PROTOCOL_IGN150);
    unit.setVersion(95, 0);
    SessionBench bench(unit);
    // The box runs its own event loop, whose timer steps the session again.
    bool changedInBox = false;
    bench.host.onMessage = [&] {
        // A job the step started ends first, so that a step now would have work.
        const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (IsJobCode(bench.link().jobWord()) && std::chrono::steady_clock::now() < failsafe) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RecordingSessionHost& host = bench.host;
        const auto seen = [&] {
            return std::tuple(bench.session().sessionState(), bench.link().jobWord(),
                              host.monitorUpdates, host.results.size(), host.comLabels.size(),
                              host.gaugePositions.size());
        };
        const auto before = seen();
        bench.session().DeviceSessionStep();
        changedInBox = seen() != before;
    };
    ASSERT_TRUE(bench.tickUntil([&] { return !bench.host.shownMessages.empty(); }, 100));
    EXPECT_EQ(bench.host.shownMessages.front(),
              "Unmatched version of PC and Ignition programs!  PC-96.00, IGN-95.00");
    EXPECT_FALSE(changedInBox) << "a step from inside the box does nothing";
    EXPECT_EQ(bench.host.gauge.color, clRed);

    // Connected and polled, but neither read nor programmed.
    ASSERT_TRUE(bench.run(SESSION_PROGRAM));
    EXPECT_EQ(bench.host.shownMessages.size(), 2u);
    bench.tickUntil([] { return false; }, 10);
    bench.withUnit([](UnitSimulator& u) {
        EXPECT_EQ(u.counters().reads, 0);
        EXPECT_EQ(u.counters().writes, 0);
        EXPECT_GT(u.counters().monitors, 0);
    });
    EXPECT_FALSE(bench.params.unitImage.valid);
    EXPECT_EQ(bench.link().connectedPort(), PORT);
}

TEST(DeviceSessionTest, AUnitOfAnotherSubversionIsToldApartFromAnotherVersion)
{
    UnitSimulator unit(PROTOCOL_IGN150);
    unit.setVersion(96, 1);
    SessionBench bench(unit);
    ASSERT_TRUE(bench.tickUntil([&] { return !bench.host.shownMessages.empty(); }, 100));
    const std::string expected =
        "Unmatched subversion of PC and Ignition programs!  PC-96.00, IGN-96.01";
    EXPECT_EQ(bench.host.shownMessages.front(), expected);
    // The monitor frame names the mismatch on the connection panel as well.
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.session().connectionState() == UNIT_VERSION_MISMATCH; }, 30));
    EXPECT_EQ(bench.session().unitVersionText(), expected);
}

TEST(DeviceSessionTest, AnIdleSessionPollsTheMonitorEverySeventhTick)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(17)));
    ASSERT_TRUE(bench.connect());
    const auto monitors = [&] {
        return bench.withUnit([](UnitSimulator& u) { return u.counters().monitors; });
    };
    const int before = monitors();
    const int updatesBefore = bench.host.monitorUpdates;
    for (int i = 0; i < 70; ++i) {
        bench.tick();
    }
    EXPECT_EQ(monitors() - before, 10);
    EXPECT_EQ(bench.host.monitorUpdates - updatesBefore, 10);
}

TEST(DeviceSessionTest, IdentityCopiesThatNeverAgreeEndInTheReferenceReadError)
{
    UnitSimulator unit = unitHolding(PROTOCOL_IGN150, ValidRandomImage(16));
    unit.faults.unequalIdentityCopies = true;
    SessionBench bench(unit);

    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.host.resultsShown("Reference read error !") > 0; }, 100));
    EXPECT_EQ(bench.host.resultLabel.backgroundColor, clBtnFace) << "a mismatch, not a failed job";
    EXPECT_EQ(bench.host.gauge.color, clRed);
    EXPECT_EQ(bench.host.gauge.position, 100);
    // Both reads once, then both once more; no image is read on a doubtful identity.
    bench.tickUntil([] { return false; }, 10);
    bench.withUnit([](UnitSimulator& u) {
        EXPECT_EQ(u.counters().identityReads, 4);
        EXPECT_EQ(u.counters().reads, 0);
    });
    EXPECT_FALSE(bench.params.unitImage.valid);
    EXPECT_EQ(bench.link().connectedPort(), PORT);
}

TEST(DeviceSessionTest, ThreeFailedPollsDisconnectAndTheNextConnectionStartsAfresh)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(9)));
    ASSERT_TRUE(bench.connect());
    bench.withUnit([](UnitSimulator& unit) { unit.faults.silent = true; });

    ASSERT_TRUE(bench.tickUntil([&] { return bench.link().connectedPort() == 0; }, 100));
    bench.tick();
    EXPECT_EQ(bench.session().sessionState(), SESSION_NOT_CONNECTED);
    EXPECT_EQ(bench.host.comLabels.back(), "COM=(auto 2)") << "the search shows again";
    EXPECT_EQ(bench.host.connectionLabel.caption, "No connection with PC...");
    EXPECT_EQ(bench.host.connectionLabel.backgroundColor, clRed);
    EXPECT_EQ(bench.session().connectionState(), UNIT_NOT_CONNECTED);
    EXPECT_EQ(bench.session().liveValues().unitBikeCode, -1) << "no unit, no bike reported";
    EXPECT_FALSE(bench.params.unitImage.valid);
    EXPECT_EQ(bench.host.congruenceLabel.isVisible(), false);

    // The unit answers again, but its first identity read fails all three
    // tries: on a fresh connection that is one failure, not the fourth.
    const std::size_t from = bench.host.results.size();
    bench.withUnit([](UnitSimulator& unit) { unit.faults.silent = false; });
    ASSERT_TRUE(bench.searchUntilConnected());
    bench.dropReplies(1, 3);
    ASSERT_TRUE(bench.connect());
    bench.withUnit([](UnitSimulator& unit) { EXPECT_EQ(unit.counters().identityReads, 2 + 5); });
    EXPECT_EQ(bench.host.resultsShown("Reference read error !", from), 0);
    EXPECT_EQ(bench.host.results.back(), "Reference read: OK");
}

// A set whose block 0 hides a false frame for block 1: it ends with the code
// of the reply to block 1, and the check byte of its own reply makes a frame
// starting there good with the first bytes of that reply.
ParamImage setHidingAFrame(unsigned seed)
{
    constexpr int N = 150;
    ParamImage image = ValidRandomImage(seed);
    const auto block = [&](int b) {
        return std::vector<std::uint8_t>(image.bytes.begin() + b * N,
                                         image.bytes.begin() + (b + 1) * N);
    };
    std::vector<std::uint8_t> secondReply(N + 2);
    BuildIgnFrame150(secondReply, 0xC2, 0, block(1), 0);
    const auto firstReply = ReplyHidingAFrame(PROTOCOL_IGN150, 0xC1, block(0), secondReply);
    std::copy(firstReply.begin() + 1, firstReply.end() - 1, image.bytes.begin());
    return image;
}

// On a paced line the first frame of each of the two reads is answered late,
// once it went out again, and the answer to its second try follows straight
// behind while block 1 waits for its own. That answer is taken whole and
// dropped: the set read is the unit's, not a frame found inside block 0.
TEST(DeviceSessionTest, AReadTakesNoFalseFrameBehindALateReply)
{
    const ParamImage unitImage = setHidingAFrame(12);
    ParamState validated;
    validated.image = unitImage;
    ValidateParams(validated);
    ASSERT_EQ(validated.image, unitImage) << "a set the unit may hold";
    SessionBench bench(unitHolding(PROTOCOL_IGN150, unitImage));
    bench.paceLine();
    ASSERT_TRUE(bench.connect());
    const auto readsHeard = [&] {
        return bench.withUnit([](UnitSimulator& u) { return u.counters().reads; });
    };
    const int before = readsHeard();

    bench.sendReplyLate(1);
    bench.session().PostRequest(SESSION_READ);
    ASSERT_TRUE(bench.tickUntil([&] { return readsHeard() == before + 7 + 1; }, 200));
    bench.sendReplyLate(1);
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.session().pendingRequest() == 0 && bench.idle(); }, 200));
    EXPECT_EQ(bench.host.results.back(), "Verify: OK");
    EXPECT_EQ(bench.params.image, unitImage);
    EXPECT_EQ(bench.params.unitImage.image, unitImage);
    EXPECT_EQ(readsHeard() - before, 2 * (7 + 1)) << "each late reply cost one try";
}

TEST(DeviceSessionTest, ADroppedReplyIsTriedAgainAndTheReadSucceeds)
{
    const ParamImage unitImage = ValidRandomImage(10);
    SessionBench bench(unitHolding(PROTOCOL_IGN150, unitImage));
    ASSERT_TRUE(bench.connect());
    bench.dropReplies(3, 3);

    ASSERT_TRUE(bench.run(SESSION_READ));
    EXPECT_EQ(bench.host.results.back(), "Verify: OK");
    EXPECT_EQ(bench.params.image, unitImage);
    bench.withUnit([](UnitSimulator& u) { EXPECT_EQ(u.counters().reads, 14 + 2 * 7 + 1); });
}

TEST(DeviceSessionTest, AUnitThatStopsAnsweringMidProgramEndsInTheErrorText)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(11)));
    ASSERT_TRUE(bench.connect());
    bench.params.image = ValidRandomImage(12);
    const std::size_t from = bench.host.results.size();
    // Both identity reads and the first written block are answered.
    bench.dropReplies(4, 100);

    bench.session().PostRequest(SESSION_PROGRAM);
    ASSERT_TRUE(
        bench.tickUntil([&] { return bench.host.resultsShown("Verify error !", from) > 0; }, 200));
    EXPECT_EQ(bench.host.gauge.color, clRed);
    EXPECT_EQ(bench.host.gauge.position, 100);
    // After a failed request the first failing poll ends the connection.
    ASSERT_TRUE(bench.tickUntil([&] { return bench.link().connectedPort() == 0; }, 40));
    EXPECT_EQ(bench.host.connectionLabel.caption, "No connection with PC...");
    EXPECT_EQ(bench.host.resultLabel.caption, "Verify error !");
    for (const char* success : {"Verify: OK", "Saving:", "Program device: OK"}) {
        EXPECT_EQ(bench.host.resultsShown(success, from), 0) << success;
    }
    EXPECT_FALSE(bench.params.unitImage.valid);
}

TEST(DeviceSessionTest, AUnitUnpluggedMidReadEndsTheRequestAndTheConnection)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(16)));
    ASSERT_TRUE(bench.connect());
    const std::size_t from = bench.host.results.size();
    bench.dropReplies(2, 2); // holds the read up after its first block
    bench.session().PostRequest(SESSION_READ);
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.link().jobWord() == JOB_READ && bench.link().currentIndex() > 0; }, 20));

    // The line hangs up: reads see its end, writes fail.
    bench.unplug();
    ASSERT_TRUE(bench.tickUntil([&] { return bench.link().connectedPort() == 0; }, 200));
    EXPECT_EQ(bench.host.resultsShown("Read error !", from), 1);
    bench.tick();
    EXPECT_EQ(bench.session().sessionState(), SESSION_NOT_CONNECTED);
    EXPECT_EQ(bench.host.connectionLabel.caption, "No connection with PC...");
    EXPECT_FALSE(bench.params.unitImage.valid);
    // The search goes on looking for it.
    EXPECT_TRUE(bench.tickUntil([&] { return bench.link().slot(0).port == PORT; }, 20));
}

TEST(DeviceSessionTest, AFailedWriteAfterAVerifiedOneNeverEndsInOk)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(13)));
    ASSERT_TRUE(bench.connect());
    bench.params.image = ValidRandomImage(14);
    bench.session().PostRequest(SESSION_PROGRAM);
    ASSERT_TRUE(bench.tickUntil(
        [&] { return bench.session().sessionState() == SESSION_PROGRAM_READ_BACK; }, 50));
    // Programmed again right after the read back, before the unit has
    // reported storing: the three tries of three writes get no reply.
    bench.params.image.bytes[600] ^= 0x01;
    bench.params.changedMarks.set(600);
    bench.session().PostRequest(SESSION_PROGRAM_CHANGED);
    bench.dropReplies(1, 9);
    const std::size_t from = bench.host.results.size();

    ASSERT_TRUE(
        bench.tickUntil([&] { return bench.host.resultsShown("Verify error !", from) > 0; }, 100));
    const std::size_t failed = bench.host.results.size();
    // The unit stays connected and reports storing what it got.
    bench.tickUntil([] { return false; }, 40);
    EXPECT_EQ(bench.link().connectedPort(), PORT);
    EXPECT_EQ(bench.session().savingCountdown(), 0);
    EXPECT_EQ(bench.host.resultsShown("Program device: OK", from), 0);
    EXPECT_EQ(bench.host.resultsShown("Saving:", failed), 0);
    EXPECT_EQ(bench.host.resultLabel.caption, "Verify error !");
    EXPECT_FALSE(bench.params.unitImage.valid);
}

TEST(DeviceSessionTest, ThePortIsLentAfterAResetAndTakenBack)
{
    SessionBench bench(unitHolding(PROTOCOL_IGN150, ValidRandomImage(15)));
    ASSERT_TRUE(bench.connect());
    DeviceSession& session = bench.session();

    // Messages about another port change nothing.
    session.HandlePortShareMessage(PORT + 1, platform::PORTSHARE_RESET_RELEASE);
    session.HandlePortShareMessage(PORT + 1, platform::PORTSHARE_RELEASE);
    EXPECT_EQ(session.pendingRequest(), 0);
    EXPECT_TRUE(bench.link().linkEnabled());

    session.HandlePortShareMessage(PORT, platform::PORTSHARE_RESET_RELEASE);
    EXPECT_EQ(session.pendingRequest(), SESSION_RESET_RELEASE);
    ASSERT_TRUE(bench.tickUntil([&] { return !bench.link().linkEnabled(); }, 40));
    bench.withUnit([](UnitSimulator& unit) {
        EXPECT_EQ(unit.counters().resets, 1);
        EXPECT_EQ(unit.lastResetData().at(12), 0x5A);
        EXPECT_EQ(unit.lastResetData().at(13), 0xC3);
    });
    EXPECT_EQ(session.releasedPort(), PORT);
    bench.tickUntil([] { return false; }, 10);
    EXPECT_TRUE(bench.link().isClosed(PORT)) << "the sibling tool may open it";
    EXPECT_EQ(bench.link().connectedPort(), 0);
    EXPECT_EQ(bench.host.comLabels.back(), "COM=2 (DISCONECTED)");
    EXPECT_NE(bench.host.connectionLabel.caption, "No connection with PC...");

    session.HandlePortShareMessage(PORT, platform::PORTSHARE_RETAKE);
    EXPECT_TRUE(bench.link().linkEnabled());
    EXPECT_EQ(session.releasedPort(), -1);
    EXPECT_EQ(bench.host.languageApplications, 1);
    ASSERT_TRUE(bench.connect());
}

} // namespace
