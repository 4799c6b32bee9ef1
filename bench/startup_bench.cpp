// Start-up: the time from exec to the first frame flushed to the window
// system, of the program and of a bare Qt main window of the same size, run
// by turns in the same bench run, offscreen and on an X server (Xvfb, when
// installed). Neither program is changed for it: a preloaded probe notes the
// first flush and ends the process there. Each program starts in a settings
// folder and working folder of its own, as on a first start. Reported per
// platform: the medians of both, their ratio, and the CPU each process had
// used by its first frame.
#include "child_program.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <poll.h>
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

// Reads one line from `fd`, waiting at most `limitMs`; empty when none came.
std::string readLine(int fd, int limitMs)
{
    std::string line;
    const long long deadline = monotonicNs() + static_cast<long long>(limitMs) * 1'000'000;
    while (line.find('\n') == std::string::npos) {
        const long long left = (deadline - monotonicNs()) / 1'000'000;
        pollfd watched{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) {
            return {};
        }
        char part[128];
        const ssize_t got = ::read(fd, part, sizeof part);
        if (got <= 0) {
            return {};
        }
        line.append(part, static_cast<std::size_t>(got));
    }
    return line;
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
        const std::string line = readLine(pipeFds[0], FRAME_LIMIT_MS);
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

// An X server of its own for the run, on the first free display.
class VirtualScreen {
public:
    VirtualScreen()
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        server_ = std::make_unique<ChildProgram>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp",
                                     "-screen", "0", "1280x1024x24"},
            std::map<std::string, std::string>{}, "/", pipeFds[1]);
        ::close(pipeFds[1]);
        const std::string number = readLine(pipeFds[0], 10'000);
        ::close(pipeFds[0]);
        if (!number.empty()) {
            display_ = ":" + number.substr(0, number.find('\n'));
        }
    }

    const std::string& display() const { return display_; }

private:
    std::unique_ptr<ChildProgram> server_;
    std::string display_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void compareStarts(benchmark::State& state, const std::map<std::string, std::string>& platform)
{
    std::vector<double> program, bare, programCpu, bareCpu;
    for (auto _ : state) {
        for (int run = 0; run < RUNS; ++run) {
            const std::optional<Start> yardstick = timeStart(BARE_MAIN_WINDOW, platform);
            const std::optional<Start> own = timeStart(VEXA_PROGRAM, platform);
            if (!yardstick || !own) {
                state.SkipWithError("a program showed no frame");
                return;
            }
            bare.push_back(yardstick->frameMs);
            bareCpu.push_back(yardstick->cpuMs);
            program.push_back(own->frameMs);
            programCpu.push_back(own->cpuMs);
        }
        state.SetIterationTime(median(program) / 1000);
    }
    state.counters["program_ms"] = median(program);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(program) / median(bare);
    state.counters["program_cpu_ms"] = median(programCpu);
    state.counters["bare_cpu_ms"] = median(bareCpu);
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
    compareStarts(state, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", screen.display()}});
}
BENCHMARK(BM_StartupXvfb)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
