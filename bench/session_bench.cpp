// How long the device session takes, end to end, for connecting (identity
// and reference read), Read, Verify and Program against the simulated unit
// on a pseudo-terminal whose line runs at the real baud rate. The session is
// stepped by a 55 ms timer as in the program, so every step of a request
// waits for a tick. Beside each time, "wire_ms" is what the bytes that
// crossed the line need at that baud rate alone (10 bits a byte).
//
// The search runs over a table of the unit's own protocol, so that the
// connect time is the session's and not the walk through other protocols.
//
// A Read whose first reply comes too late for its frame (after the frame went
// out again, as from a slow adapter) also reports "frames": the read requests
// the unit heard, of which a clean Read needs twice the image's frames and
// the late reply may cost one more.
//
// Read, Verify and Program also report "allowance_ratio": their time over
// the allowance of 1.3 x the wire time plus the ticks the session itself
// needs for the request. Those are counted by running the request once with
// every tick following at once on the end of the job the previous one
// started, so they are the steps of the session's own state machine.
#include "common/language_text.h"
#include "link/device_session.h"
#include "support/listed_serial_ports.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto TIMER_INTERVAL = std::chrono::milliseconds(55);
constexpr int PORT = 1;
constexpr int TICK_LIMIT = 2000;

struct Line {
    int protocol;
    int baud;
};
const Line LINES[] = {{PROTOCOL_IGN150, 57600}, {PROTOCOL_WCOM, 115200}};

// The window's part, counting the texts that end a step well.
class QuietHost : public DeviceSessionHost, public UnitComparisonHost {
public:
    void updateWindowTitle() override {}
    void showStatusText(int, std::optional<std::string_view> text, int, TColor, TColor,
                        int) override
    {
        if (!text) {
            return;
        }
        const std::string shown = SelectLanguageText(*text, LANGUAGE_ENGLISH);
        if (shown == "Reference read: OK" || shown == "Verify: OK") {
            ++successes;
        }
    }
    void setComLabel(const std::string&) override {}
    void setProgressGauge(const ProgressGauge&) override {}
    void showMessage(const std::string&) override {}
    std::string messageText(int) const override { return {}; }
    void loadActivePage() override {}
    void recordParamChange() override {}
    void unitConnected() override {}
    void pcSetInUnit(const ParamImage&) override {}
    void endNewInstallation() override {}
    void connectionTextChanged() override {}
    void monitorChanged(const MonitorView& /*view*/) override {}
    void updatePagesVisibility() override {}
    bool playbackLive() const override { return false; }
    bool serviceMode() const override { return false; }
    void postCalibrationValue(int) override {}
    void applyLanguage() override {}

    int successes = 0;
};

// A unit on a paced line and the session driven by a real-time timer.
class PacedSession {
public:
    explicit PacedSession(const Line& line)
        : unit_(std::make_unique<UnitOnPseudoTerminal>(UnitSimulator(line.protocol))),
          link_(std::make_unique<CCOMCOM>(ports_, clock_)),
          session_(std::make_unique<DeviceSession>(*link_, params_, host_, host_, clock_)),
          baud_(line.baud)
    {
        unit_->setLinePace(line.baud);
        unit_->withUnit([](UnitSimulator& unit) {
            std::ranges::copy(ValidRandomImage(1).bytes, unit.image.begin());
        });
        if (!unit_->start()) {
            throw std::runtime_error("no pseudo-terminal");
        }
        ports_.add(PORT, unit_->devicePath());
        ProtocolTableRows table{};
        table.fill({PROTOCOL_TABLE_END, 0, 0});
        table[0] = {line.protocol, line.baud, 175};
        link_->protocolTable() = table;
    }

    ~PacedSession()
    {
        session_.reset();
        link_.reset(); // before the line goes
    }

    // Steps the session on the 55 ms timer until `done`; returns the seconds
    // taken, or -1 when it never came.
    double stepUntil(const std::function<bool()>& done)
    {
        const auto start = Clock::now();
        auto next = start;
        for (int tick = 0; tick < TICK_LIMIT && !done(); ++tick) {
            clock_.advance();
            session_->DeviceSessionStep();
            next += TIMER_INTERVAL;
            std::this_thread::sleep_until(next);
        }
        return done() ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
    }

    // The tick intervals the session needs for `request` when every job ends
    // before the next tick: from the tick that takes the request to the one
    // that shows its success.
    int requiredTicks(int request)
    {
        const int before = host_.successes;
        session_->PostRequest(request);
        int ticks = 0;
        for (; ticks < TICK_LIMIT && host_.successes == before; ++ticks) {
            clock_.advance();
            session_->DeviceSessionStep();
            while (IsJobCode(link_->jobWord())) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        return ticks - 1;
    }

    double connect()
    {
        return stepUntil(
            [&] { return session_->sessionState() == SESSION_IDLE && params_.unitImage.valid; });
    }

    // Posts a request and steps until its success text.
    double run(int request)
    {
        const int before = host_.successes;
        session_->PostRequest(request);
        return stepUntil([&] { return host_.successes > before; });
    }

    // Steps until the session is idle with no job running, as a tuner finds
    // it between requests.
    void settle()
    {
        stepUntil([&] {
            return session_->sessionState() == SESSION_IDLE && link_->jobWord() == JOB_FREE;
        });
    }

    // The unit's next reply comes too late for its frame.
    void sendNextReplyLate() { unit_->sendReplyLate(1); }

    int readsHeard()
    {
        return unit_->withUnit([](UnitSimulator& unit) { return unit.counters().reads; });
    }

    // Wire time of the bytes that crossed the line so far, ms.
    double wireMs() const
    {
        return static_cast<double>(unit_->bytesHeard() + unit_->bytesSent()) * 10 * 1000 / baud_;
    }

    ParamState& params() { return params_; }
    DeviceSession& session() { return *session_; }

private:
    TickClock clock_;
    ListedSerialPorts ports_;
    std::unique_ptr<UnitOnPseudoTerminal> unit_;
    ParamState params_;
    QuietHost host_;
    std::unique_ptr<CCOMCOM> link_;
    std::unique_ptr<DeviceSession> session_;
    int baud_;
};

// Adds one iteration's times; false when the session never got there.
bool record(benchmark::State& state, double seconds, double wireMs, double& wireTotal)
{
    if (seconds < 0) {
        state.SkipWithError("the session did not get there");
        return false;
    }
    state.SetIterationTime(seconds);
    wireTotal += wireMs;
    return true;
}

void reportWire(benchmark::State& state, double wireTotal)
{
    state.counters["wire_ms"] = benchmark::Counter(wireTotal, benchmark::Counter::kAvgIterations);
}

void BM_ConnectAndReferenceRead(benchmark::State& state)
{
    const Line& line = LINES[state.range(0)];
    double wire = 0;
    for (auto _ : state) {
        PacedSession paced(line);
        const double seconds = paced.connect();
        if (!record(state, seconds, paced.wireMs(), wire)) {
            break;
        }
    }
    reportWire(state, wire);
}

// Connects outside the timing, then times `request` once per iteration.
void timeRequest(benchmark::State& state, int request,
                 const std::function<void(PacedSession&)>& prepare)
{
    PacedSession paced(LINES[state.range(0)]);
    if (paced.connect() < 0) {
        state.SkipWithError("no connection");
        return;
    }
    prepare(paced);
    const int requiredTicks = paced.requiredTicks(request);
    double wire = 0;
    double seconds = 0;
    for (auto _ : state) {
        prepare(paced);
        const double wireBefore = paced.wireMs();
        const double took = paced.run(request);
        if (!record(state, took, paced.wireMs() - wireBefore, wire)) {
            return;
        }
        seconds += took;
    }
    reportWire(state, wire);
    const double iterations = static_cast<double>(state.iterations());
    const double allowanceMs =
        1.3 * wire / iterations +
        requiredTicks * std::chrono::duration<double, std::milli>(TIMER_INTERVAL).count();
    state.counters["required_ticks"] = requiredTicks;
    state.counters["allowance_ratio"] = seconds * 1000 / iterations / allowanceMs;
}

void BM_Read(benchmark::State& state)
{
    timeRequest(state, SESSION_READ, [](PacedSession&) {});
}

void BM_Verify(benchmark::State& state)
{
    timeRequest(state, SESSION_VERIFY,
                [](PacedSession& paced) { paced.params().image = ValidRandomImage(1); });
}

void BM_ProgramAll(benchmark::State& state)
{
    unsigned seed = 2;
    timeRequest(state, SESSION_PROGRAM,
                [&](PacedSession& paced) { paced.params().image = ValidRandomImage(seed++); });
}

void BM_ReadWithALateReply(benchmark::State& state)
{
    PacedSession paced(LINES[state.range(0)]);
    if (paced.connect() < 0) {
        state.SkipWithError("no connection");
        return;
    }
    double wire = 0;
    double frames = 0;
    for (auto _ : state) {
        paced.settle();
        paced.sendNextReplyLate();
        const double wireBefore = paced.wireMs();
        const int readsBefore = paced.readsHeard();
        const double took = paced.run(SESSION_READ);
        if (!record(state, took, paced.wireMs() - wireBefore, wire)) {
            return;
        }
        frames += paced.readsHeard() - readsBefore;
    }
    reportWire(state, wire);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void protocols(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("ign150_57600_or_wcom_115200")
        ->DenseRange(0, 1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

BENCHMARK(BM_ConnectAndReferenceRead)->Apply(protocols);
BENCHMARK(BM_Read)->Apply(protocols);
BENCHMARK(BM_Verify)->Apply(protocols);
BENCHMARK(BM_ProgramAll)->Apply(protocols);
BENCHMARK(BM_ReadWithALateReply)->Apply(protocols);
