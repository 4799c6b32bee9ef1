// CPU of the whole program at rest: the real program, started offscreen in
// a settings folder of its own, once connected to a simulated unit that it
// polls (the unit runs in the bench's process, not the program's) and once
// with no unit at all, searching. After it has settled, the program's CPU
// time over a span of wall time is reported as a share of one core.
#include "child_program.h"
#include "support/unit_on_pseudo_terminal.h"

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

std::string settingsFolder(const QTemporaryDir& home)
{
    const std::string folder = home.path().toStdString() + "/Korvelan/VEXA4/96";
    std::filesystem::create_directories(folder);
    return folder;
}

std::unique_ptr<ChildProgram> startProgram(const QTemporaryDir& home)
{
    return std::make_unique<ChildProgram>(
        VEXA_PROGRAM, std::vector<std::string>{},
        std::map<std::string, std::string>{{"QT_QPA_PLATFORM", "offscreen"},
                                           {"XDG_CONFIG_HOME", home.path().toStdString()}},
        home.path().toStdString());
}

// The program's CPU over SPAN as a share of one core, in percent.
double measure(const ChildProgram& program)
{
    const double before = program.cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(SPAN);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (program.cpuSeconds() - before) / wall * 100;
}

void BM_IdleConnected(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        UnitOnPseudoTerminal unit;
        unit.setRequiredBaud(57600);
        unit.setLinePace(57600);
        if (!unit.start()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        std::ofstream(settingsFolder(home) + "/serial_ports.txt") << unit.devicePath() << "\n";
        const auto program = startProgram(home);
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
        state.counters["cpu_percent"] = measure(*program);
        state.counters["monitor_polls_per_s"] = static_cast<double>(monitors() - polledBefore) /
                                                std::chrono::duration<double>(SPAN).count();
    }
}
BENCHMARK(BM_IdleConnected)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleOffline(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        settingsFolder(home);
        const auto program = startProgram(home);
        std::this_thread::sleep_for(OFFLINE_SETTLE);
        state.counters["cpu_percent"] = measure(*program);
    }
}
BENCHMARK(BM_IdleOffline)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
