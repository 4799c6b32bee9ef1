// CPU of the whole program at rest: the real program, started in a settings
// folder of its own that shows it on the Advance page as large as the
// screen, on an X server of the bench's own (offscreen without Xvfb); once
// connected to a simulated unit whose engine runs (the unit runs in the
// bench's process, not the program's) and once with no unit at all,
// searching. After it has settled, the program's CPU time over a span of
// wall time is reported as a share of one core, to the nanosecond: the
// whole program and its GUI thread alone.
#include "child_program.h"
#include "support/unit_on_pseudo_terminal.h"
#include "virtual_screen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto SETTLE_LIMIT = 60s;
constexpr auto OFFLINE_SETTLE = 5s;
constexpr auto SPAN = 10s;
constexpr const char* SCREEN_SIZE = "1920x1080x24";
constexpr int ADVANCE_PAGE = 3;

// The settings folder, with the window on the Advance page filling the screen.
std::string settingsFolder(const QTemporaryDir& home)
{
    const std::string folder = home.path().toStdString() + "/Korvelan/VEXA4/96";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/application.ini")
        << "[FORM_HLAV]\nLeft=0\nTop=0\nWidth=1920\nHeight=1080\n"
        << "PageControl1->ActivePageIndex=" << ADVANCE_PAGE << "\n";
    return folder;
}

std::unique_ptr<ChildProgram> startProgram(const QTemporaryDir& home, const VirtualScreen& screen)
{
    std::map<std::string, std::string> environment = screen.platform();
    environment["XDG_CONFIG_HOME"] = home.path().toStdString();
    return std::make_unique<ChildProgram>(VEXA_PROGRAM, std::vector<std::string>{}, environment,
                                          home.path().toStdString());
}

// The program's CPU and its GUI thread's over SPAN, as shares of one core in percent.
void measure(benchmark::State& state, const ChildProgram& program)
{
    const double before = program.cpuSeconds();
    const double guiBefore = program.mainThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(SPAN);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["cpu_percent"] = (program.cpuSeconds() - before) / wall * 100;
    state.counters["gui_thread_percent"] =
        (program.mainThreadCpuSeconds() - guiBefore) / wall * 100;
}

void BM_IdleConnected(benchmark::State& state)
{
    for (auto _ : state) {
        const VirtualScreen screen(SCREEN_SIZE);
        QTemporaryDir home;
        UnitSimulator simulator;
        simulator.engine.emplace();
        UnitOnPseudoTerminal unit(std::move(simulator));
        unit.setRequiredBaud(57600);
        unit.setLinePace(57600);
        if (!unit.start()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        std::ofstream(settingsFolder(home) + "/serial_ports.txt") << unit.devicePath() << "\n";
        const auto program = startProgram(home, screen);
        // Connected and idle: the reference read is over and the monitor polls run.
        const auto deadline = std::chrono::steady_clock::now() + SETTLE_LIMIT;
        const auto monitors = [&] {
            return unit.withUnit([](UnitSimulator& u) { return u.counters().monitors; });
        };
        while (monitors() < 5 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
        }
        if (monitors() < 5) {
            state.SkipWithError("the program did not connect");
            return;
        }
        const int polledBefore = monitors();
        measure(state, *program);
        state.counters["monitor_polls_per_s"] = static_cast<double>(monitors() - polledBefore) /
                                                std::chrono::duration<double>(SPAN).count();
    }
}
BENCHMARK(BM_IdleConnected)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleOffline(benchmark::State& state)
{
    for (auto _ : state) {
        const VirtualScreen screen(SCREEN_SIZE);
        QTemporaryDir home;
        settingsFolder(home);
        const auto program = startProgram(home, screen);
        std::this_thread::sleep_for(OFFLINE_SETTLE);
        measure(state, *program);
    }
}
BENCHMARK(BM_IdleOffline)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
