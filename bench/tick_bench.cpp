// CPU time of the window's 55 ms tick while a unit is connected and the
// window shows the Advance page with the live panel: the loop runs on the
// real clock for a while, the monitor polls and the link's work included,
// and each tick's CPU time (the GUI thread's) is kept, alone and together
// with the paints it asked for, up to the end of the last of them. Reported:
// the median, the 99th percentile and the maximum of both, and the GUI
// thread's whole CPU per tick (all events between ticks included).
#include "window_on_unit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int TICKS = 400; // 22 seconds of the loop

double percentileMs(std::vector<std::int64_t> ns, double share)
{
    std::sort(ns.begin(), ns.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(ns.size() - 1));
    return static_cast<double>(ns[at]) / 1e6;
}

void BM_TickConnected(benchmark::State& state)
{
    WindowOnUnit bench;
    if (!bench.connect()) {
        state.SkipWithError("the unit was not connected");
        return;
    }
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> painted;
    std::int64_t threadCpu = 0;
    for (auto _ : state) {
        const std::int64_t before = WindowOnUnit::threadCpuNs();
        const WindowOnUnit::TickCost cost = bench.step();
        threadCpu += WindowOnUnit::threadCpuNs() - before;
        ticks.push_back(cost.tick);
        painted.push_back(cost.withPaints);
    }
    if (bench.window().session().sessionState() == 0) {
        state.SkipWithError("the unit was lost while ticking");
        return;
    }
    state.counters["tick_median_ms"] = percentileMs(ticks, 0.5);
    state.counters["tick_p99_ms"] = percentileMs(ticks, 0.99);
    state.counters["tick_max_ms"] = percentileMs(ticks, 1.0);
    state.counters["tick_paint_median_ms"] = percentileMs(painted, 0.5);
    state.counters["tick_paint_p99_ms"] = percentileMs(painted, 0.99);
    state.counters["tick_paint_max_ms"] = percentileMs(painted, 1.0);
    state.counters["gui_cpu_per_tick_ms"] =
        static_cast<double>(threadCpu) / 1e6 / static_cast<double>(ticks.size());
}
BENCHMARK(BM_TickConnected)->Iterations(TICKS)->Unit(benchmark::kMillisecond);

} // namespace
