// Start-up: the time from exec to the first frame flushed to the window
// system, of the program and of two yardsticks of the same size, a bare Qt
// main window and one carrying a set-up tool's texts (menus, a tool bar,
// tabs of labelled controls), run by turns in the same bench run, offscreen
// and on an X server (Xvfb, when installed). None of them is changed for
// it: a preloaded probe notes the first flush and ends the process there.
// Each program starts in a settings folder and working folder of its own,
// as on a first start. Reported per platform: the medians of all three, the
// program's ratio to each yardstick, and the CPU each process had used by
// its first frame.
#include "child_program.h"
#include "virtual_screen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int RUNS = 9;
constexpr int FRAME_LIMIT_MS = 30'000;

long long monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Start {
    double frameMs; // exec to the first flushed frame
    double cpuMs;   // the process's CPU by then
};

std::optional<Start> timeStart(const std::string& program,
                               const std::map<std::string, std::string>& platform)
{
    QTemporaryDir home;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    std::map<std::string, std::string> environment = platform;
    environment["LD_PRELOAD"] = FIRST_FRAME_PROBE;
    environment["FIRST_FRAME_FD"] = std::to_string(pipeFds[1]);
    environment["XDG_CONFIG_HOME"] = home.path().toStdString();
    // In a sanitized build the probe comes before the sanitizer's runtime.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
    const long long start = monotonicNs();
    std::optional<Start> result;
    {
        ChildProgram child(program, {}, environment, home.path().toStdString(), pipeFds[1]);
        ::close(pipeFds[1]);
        const std::string line = ReadLineWithin(pipeFds[0], FRAME_LIMIT_MS);
        long long frameNs = 0;
        long long cpuNs = 0;
        if (std::sscanf(line.c_str(), "%lld %lld", &frameNs, &cpuNs) == 2) {
            result =
                Start{static_cast<double>(frameNs - start) / 1e6, static_cast<double>(cpuNs) / 1e6};
        }
    }
    ::close(pipeFds[0]);
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The starts of one program, run after run.
struct Starts {
    std::vector<double> frameMs;
    std::vector<double> cpuMs;

    void add(const Start& start)
    {
        frameMs.push_back(start.frameMs);
        cpuMs.push_back(start.cpuMs);
    }
};

void compareStarts(benchmark::State& state, const std::map<std::string, std::string>& platform)
{
    Starts program, bare, texted;
    for (auto _ : state) {
        for (int run = 0; run < RUNS; ++run) {
            const std::optional<Start> bareStart = timeStart(BARE_MAIN_WINDOW, platform);
            const std::optional<Start> textedStart = timeStart(TEXTED_MAIN_WINDOW, platform);
            const std::optional<Start> own = timeStart(VEXA_PROGRAM, platform);
            if (!bareStart || !textedStart || !own) {
                state.SkipWithError("a program showed no frame");
                return;
            }
            bare.add(*bareStart);
            texted.add(*textedStart);
            program.add(*own);
        }
        state.SetIterationTime(median(program.frameMs) / 1000);
    }
    state.counters["program_ms"] = median(program.frameMs);
    state.counters["bare_ms"] = median(bare.frameMs);
    state.counters["texted_ms"] = median(texted.frameMs);
    state.counters["ratio_bare"] = median(program.frameMs) / median(bare.frameMs);
    state.counters["ratio_texted"] = median(program.frameMs) / median(texted.frameMs);
    state.counters["program_cpu_ms"] = median(program.cpuMs);
    state.counters["bare_cpu_ms"] = median(bare.cpuMs);
    state.counters["texted_cpu_ms"] = median(texted.cpuMs);
}

void BM_StartupOffscreen(benchmark::State& state)
{
    compareStarts(state, {{"QT_QPA_PLATFORM", "offscreen"}});
}
BENCHMARK(BM_StartupOffscreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupXvfb(benchmark::State& state)
{
    const VirtualScreen screen;
    if (screen.display().empty()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    compareStarts(state, screen.platform());
}
BENCHMARK(BM_StartupXvfb)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
