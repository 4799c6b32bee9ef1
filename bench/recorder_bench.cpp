// Time to record a two-hour session of monitor frames (one a second, with a
// parameter change and a page change every minute) into an .ignlog file,
// and to replay it at the program's 55 ms timer tick. The clock is stepped
// by hand, so each figure is the recorder's own work, file writes included.
#include "link/monitor_recorder.h"
#include "support/fake_recorder_host.h"
#include "support/valid_image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int SESSION_SECONDS = 2 * 60 * 60;
constexpr int TICK_MS = 55;

std::filesystem::path benchFile()
{
    return std::filesystem::temp_directory_path() /
           ("recorder_bench_" + std::to_string(::getpid()) + ".ignlog");
}

struct Session : RecorderRig {
    Session() { params.image = ValidRandomImage(1); }
};

void recordTwoHours(Session& session, const std::filesystem::path& file)
{
    session.recorder.StartRecord(file);
    for (int second = 1; second <= SESSION_SECONDS; ++second) {
        session.clock.steady += 1000;
        session.frame.bytes[2] = static_cast<std::uint8_t>(second);
        session.recorder.LogMonitorFrame();
        if (second % 60 == 0) {
            session.params.image.bytes[600] ^= 1;
            session.recorder.LogParamImage(0);
            session.host.page = (session.host.page + 1) % 8;
            session.recorder.LogViewState();
        }
    }
    session.recorder.StopPlayRecord();
}

void BM_RecordTwoHours(benchmark::State& state)
{
    const std::filesystem::path file = benchFile();
    for (auto _ : state) {
        Session session;
        recordTwoHours(session, file);
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordTwoHours)->Unit(benchmark::kMillisecond);

void BM_ReplayTwoHours(benchmark::State& state)
{
    const std::filesystem::path file = benchFile();
    {
        Session recording;
        recordTwoHours(recording, file);
    }
    std::int64_t ticks = 0;
    for (auto _ : state) {
        Session session;
        session.recorder.StartPlay(file);
        ticks = 0;
        while (session.recorder.state() == PLAYER_PLAYING) {
            session.clock.steady += TICK_MS;
            session.recorder.PlayTick();
            ++ticks;
        }
        session.recorder.StopPlayRecord();
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayTwoHours)->Unit(benchmark::kMillisecond);

} // namespace
