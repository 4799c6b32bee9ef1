/*
 * Drives the update check by hand against local HTTP servers and watches its state, its status
 * texts and the offer dialog. Two kinds of time run side by side: the tick clock, which moves only
 * when advanced and decides the start delay, and real time, in which sockets and timers work.
 * Tests therefore alternate ticks with short runs of the event loop. The cases cover the normal
 * offer, refused settings, failed fetches, an endless answer and a stop in the middle.
 */
#include "app/update/update_check.h"

#include "app/window/main_loop.h"
#include "common/tick_clock.h"
#include "patch_dialog_user.h"
#include "qt_app_fixture.h"
#include "support/endless_http_server.h"
#include "support/fake_update_host.h"
#include "support/local_http_server.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace {

// A well-formed list with one recommendation; its number 7 is what the host is later expected to
// see declined.
const QByteArray PATCH_LIST = "<?xml version=\"1.0\"?>\n<patchlist>\n"
                              "<product class=\"VEXA4\" key=\"96\">\n"
                              "<recommendation update_number=\"7\">\n"
                              "<english>Version 7 is out.</english>\n"
                              "</recommendation>\n</product>\n</patchlist>\n";

class UpdateCheckTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        host_.emplace();
        server_.emplace();
        check_.emplace(*host_);
    }
    void TearDown() override
    {
        // The check was given a reference to the host, so it goes first and the host last, the
        // reverse of SetUp.
        check_.reset();
        server_.reset();
        host_.reset();
        QtAppTest::TearDown();
    }

    // Lets the event loop run for a moment, as the program does between ticks.
    static void runEvents(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Ticks until done() holds; false when that takes longer than ms.
    bool tickUntil(const std::function<bool()>& done, int ms = 5000)
    {
        // Measured in real time, not in ticks. The condition is tested before the first tick, so
        // one that already holds costs no tick.
        const QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            tick();
            runEvents(5);
        }
        return true;
    }

    void tick()
    {
        // The clock moves first, so the step already sees the new time.
        clock_.advance();
        check_->Step(clock_);
    }

    // Ticks to just past the start delay.
    void tickPastStartDelay()
    {
        // Runs until the time is strictly greater than the delay. No events are processed in
        // between, so network answers wait until a later run of the event loop.
        while (clock_.linkTimeMs() <= UpdateCheck::START_DELAY_MS) {
            tick();
        }
    }

    UpdateCheck& check() { return *check_; }
    FakeUpdateHost& host() { return *host_; }
    LocalHttpServer& server() { return *server_; }
    TickClock& clock() { return clock_; }

private:
    TickClock clock_;
    std::optional<FakeUpdateHost> host_;
    std::optional<LocalHttpServer> server_;
    std::optional<UpdateCheck> check_;
};

TEST_F(UpdateCheckTest, FetchesTheListOnceAfterTheStartDelayAndOffersIt)
{
    server().answer(200, PATCH_LIST);
    check().Start(server().address(), false);
    PatchDialogUser user(host().window, {"ButtonPatchCancel1"});

    // Unlike tickPastStartDelay, this stops as soon as the delay is reached, where nothing may
    // have been sent yet; the single tick further down must then start the request.
    while (clock().linkTimeMs() < UpdateCheck::START_DELAY_MS) {
        tick();
    }
    runEvents(50);
    EXPECT_TRUE(server().paths.isEmpty()) << "not before the start delay";
    EXPECT_TRUE(host().statusTexts.isEmpty());

    tick();
    EXPECT_EQ(check().PatchCheckState(), UpdateCheck::PATCH_FETCH_REQUESTED);
    EXPECT_EQ(host().statusTexts, QStringList{"Trying updates..."});
    ASSERT_TRUE(tickUntil([&] { return user.shown; }));
    EXPECT_EQ(user.text, "Version 7 is out.");
    EXPECT_EQ(check().PatchCheckState(), UpdateCheck::PATCH_OFFER_HANDLED);
    EXPECT_EQ(host().declined, 7);
    EXPECT_EQ(host().statusTexts, (QStringList{"Trying updates...", "", ""}))
        << "cleared when the list arrives and after the offer";

    // Keeps ticking after the offer has been handled, to show that the check does not start over.
    for (int i = 0; i < 20; ++i) {
        tick();
        runEvents(5);
    }
    EXPECT_EQ(server().paths, QStringList{"/old/patch.xml"}) << "one request per start";
}

TEST_F(UpdateCheckTest, TheOfferOpensAfterTheTickAndTheLoopGoesOnUnderIt)
{
    server().answer(200, PATCH_LIST);
    check().Start(server().address(), false);
    MainLoop::Steps steps;
    // Only the update step is filled in. From here on the loop moves the clock and calls Step, so
    // the test must not tick by itself.
    steps.updateCheckTick = [this] { check().Step(clock()); };
    MainLoop loop(clock(), steps);
    loop.setInitialised();

    // The tuner reads the offer for ten ticks, then decides later; a loop
    // that stood still under the offer never gets there.
    constexpr std::uint32_t TICKS_WHILE_OPEN = 10;
    std::optional<std::uint32_t> shownAt;
    bool decided = false;
    QTimer tuner;
    QObject::connect(&tuner, &QTimer::timeout, [&] {
        // Looked up on each timeout, because the form may not exist until the offer opens.
        auto* form = host().window.findChild<TFormPatch*>();
        if (form == nullptr || !form->isVisible()) {
            return;
        }
        // The first sighting only notes the tick count. If the form is first seen at tick 500, it
        // is rejected at the first timeout that finds tick 510 or later. The unsigned difference
        // stays right even if the counter wraps.
        if (!shownAt) {
            shownAt = clock().ticks();
        } else if (clock().ticks() - *shownAt >= TICKS_WHILE_OPEN) {
            // Stopped before the form is closed, so that no further timeout acts on it.
            tuner.stop();
            decided = true;
            form->reject();
        }
    });
    tuner.start(10);
    loop.start();
    // A real-time limit, so that a loop that has stopped ticking fails the expectation below
    // instead of waiting for ever.
    const QDeadlineTimer deadline(60000);
    while (!decided && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    loop.stop();
    EXPECT_TRUE(decided) << "the ticks stopped while the offer was open";
}

TEST_F(UpdateCheckTest, TryingTextIsCzechInCzech)
{
    SetLanguageIndex(LANGUAGE_CZECH);
    server().answer(404, {});
    check().Start(server().address(), false);
    // As no events run between these ticks, the 404 has not been handled yet, and the list holds
    // just the one text without the clearing one.
    tickPastStartDelay();
    EXPECT_EQ(host().statusTexts, QStringList{QString::fromUtf8("Zjišťuji aktualizace...")});
}

TEST_F(UpdateCheckTest, NoRequestWithoutAServerOrWithNopatchcheck)
{
    server().answer(200, PATCH_LIST);
    // The last three contain the address of a running server, so the empty request list at the end
    // shows that the flag or the form of the setting held the request back, not an unreachable
    // host.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"   ", false},
        {server().address(), true},
        {server().address() + "/other.xml?", false},
        {"user@" + server().address(), false},
    };
    for (const auto& [setting, noPatchCheck] : cases) {
        SCOPED_TRACE(setting);
        // The same check is started again for each setting, so the clock must go back for the
        // start delay to pass anew.
        clock().reset();
        check().Start(setting, noPatchCheck);
        tickPastStartDelay();
        for (int i = 0; i < 10; ++i) {
            tick();
            runEvents(5);
        }
        EXPECT_EQ(check().PatchCheckState(), UpdateCheck::PATCH_IDLE);
        EXPECT_TRUE(host().statusTexts.isEmpty());
    }
    EXPECT_TRUE(server().paths.isEmpty());
}

// The final state tells how far a case got: a malformed list still arrives whole and is handled
// without a dialog, while the other failures end with the fetch.
struct FailureCase {
    const char* name;
    std::function<void(LocalHttpServer&)> serve;
    int finalState;
};

TEST_F(UpdateCheckTest, AFailedOrUnusableFetchShowsNothingAndClearsItsStatusText)
{
    // Blanks after the valid list leave it well-formed, so only its size can be the reason for
    // dropping it. The case without a length makes the check find that out from the bytes
    // received.
    const QByteArray oversized(UpdateCheck::PATCH_LIST_MAX_BYTES + 1, ' ');
    const FailureCase cases[] = {
        {"never answers", [](LocalHttpServer& s) { s.neverAnswer(); },
         UpdateCheck::PATCH_FETCH_FINISHED},
        {"not found", [](LocalHttpServer& s) { s.answer(404, PATCH_LIST); },
         UpdateCheck::PATCH_FETCH_FINISHED},
        {"redirected", [](LocalHttpServer& s) { s.answer(302, PATCH_LIST); },
         UpdateCheck::PATCH_FETCH_FINISHED},
        {"empty", [](LocalHttpServer& s) { s.answer(200, {}); }, UpdateCheck::PATCH_FETCH_FINISHED},
        {"oversized", [&](LocalHttpServer& s) { s.answer(200, PATCH_LIST + oversized); },
         UpdateCheck::PATCH_FETCH_FINISHED},
        {"oversized without a length",
         [&](LocalHttpServer& s) { s.answer(200, PATCH_LIST + oversized, false); },
         UpdateCheck::PATCH_FETCH_FINISHED},
        {"malformed",
         [](LocalHttpServer& s) { s.answer(200, PATCH_LIST.left(PATCH_LIST.size() / 2)); },
         UpdateCheck::PATCH_OFFER_HANDLED},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server, host and check, so no status text or request carries
        // over. The check is declared after its host and so is destroyed before it.
        LocalHttpServer server;
        c.serve(server);
        FakeUpdateHost host;
        UpdateCheck check(host);
        PatchDialogUser user(host.window, {});
        TickClock clock;
        check.Start(server.address(), false);
        // Skips the delay in one step. The division rounds down and the extra tick makes up for
        // it: with a delay of 1000 ms and ticks of 30 ms, 33 + 1 ticks would give 1020 ms.
        clock.advance(UpdateCheck::START_DELAY_MS / TickClock::MS_PER_TICK + 1);
        check.Step(clock);

        // The server that never answers is given up only after a timeout, so the wait has to
        // outlast it.
        const QDeadlineTimer deadline(UpdateCheck::CONNECT_TIMEOUT_MS + 3000);
        while (check.PatchCheckState() != c.finalState && !deadline.hasExpired()) {
            runEvents(10);
            clock.advance();
            check.Step(clock);
        }
        EXPECT_EQ(check.PatchCheckState(), c.finalState);
        EXPECT_FALSE(user.shown);
        EXPECT_EQ(host.statusTexts, (QStringList{"Trying updates...", ""}))
            << "cleared when the check ends";
        // Qt sends a GET once more by itself when the server closes the
        // connection before the answer was read, as the test server does
        // right after writing; the check never asks twice.
        EXPECT_GE(server.paths.size(), 1);
        EXPECT_LE(server.paths.size(), 2);
    }
}

// A value of /proc/self/status in KiB, such as "VmRSS"; -1 when not there.
long statusKib(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Matches at the start of the line only, and the colon keeps a key from matching a longer
        // one that begins alike.
        if (line.rfind(key + ":", 0) == 0) {
            // stol skips the blanks and stops at the unit, so "VmRSS:    5120 kB" gives 5120.
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

// A server that never ends its answer, while the program is busy for a
// moment (a long tick): the list is dropped once it passes its cap, and no
// more than the cap and a buffer were ever held for it.
TEST_F(UpdateCheckTest, AnEndlessListIsDroppedOnceItPassesItsCap)
{
    constexpr std::int64_t MIB = 1 << 20;
    EndlessHttpServer endless;
    check().Start(endless.address(), false);
    // Counts the peak of resident memory from here on.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Read right after the peak was reset, so the later peak minus this value is the growth during
    // the fetch.
    const long residentBefore = statusKib("VmRSS");
    tickPastStartDelay();
    ASSERT_TRUE(tickUntil([&] { return endless.bodyBytesSent() > 0; }));
    // Sleeps without running events, so the answer piles up unread as it would during a long tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(
        tickUntil([&] { return check().PatchCheckState() == UpdateCheck::PATCH_FETCH_FINISHED; }));
    EXPECT_EQ(check().PatchCheckState(), UpdateCheck::PATCH_FETCH_FINISHED) << "nothing offered";
    // Besides what the check took, the sockets' buffers in the system hold a
    // few MiB of what was sent.
    EXPECT_GT(endless.bodyBytesSent(), UpdateCheck::PATCH_LIST_MAX_BYTES);
    // Bounds what was sent as well: if the fetch went on after the cap, the server's count would
    // keep growing.
    EXPECT_LT(endless.bodyBytesSent(), UpdateCheck::PATCH_LIST_MAX_BYTES + 16 * MIB);
    // statusKib gives -1 when the value is missing, and the comparison below would then mean
    // nothing.
    ASSERT_GT(residentBefore, 0);
    // Both readings are in KiB, so the limit of 24 MiB is divided down to 24576.
    EXPECT_LT(statusKib("VmHWM") - residentBefore, 24 * MIB / 1024);
}

TEST_F(UpdateCheckTest, StopEndsAFetchStillRunning)
{
    server().neverAnswer();
    check().Start(server().address(), false);
    tickPastStartDelay();
    // Waits until the request has reached the server, so that Stop meets a fetch that is really
    // under way.
    ASSERT_TRUE(tickUntil([&] { return !server().paths.isEmpty(); }));
    check().Stop();
    runEvents(50);
    tick();
    // Stop leaves the state as it was, and neither the events nor the tick after it may report the
    // fetch as finished.
    EXPECT_EQ(check().PatchCheckState(), UpdateCheck::PATCH_FETCH_REQUESTED);
}

} // namespace
