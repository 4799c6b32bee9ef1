// Time to write one .ign file and to read it back, from memory and from disk.
#include "params/param_defaults.h"
#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "params/param_validation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Times writing a parameter set as text, parsing that text from memory, and reading it from a
// file. All three start from the same defaulted and validated state, and the two reading
// benchmarks get their input from the writer before their loops start.
ParamState defaultState()
{
    ParamState state;
    state.image.Adrb(140) = 20;
    SetDefaultParams(state, PAGE_ALL);
    ValidateParams(state);
    return state;
}

ParamFileContext context()
{
    ParamFileContext c;
    c.buildDate = "Apr 16 2019";
    c.buildTime = "10:51:58";
    return c;
}

void BM_WriteParamFile(benchmark::State& bench)
{
    const ParamState state = defaultState();
    for (auto _ : bench) {
        // context() is called in the loop, so building its strings counts in the time.
        benchmark::DoNotOptimize(WriteParamFile(state.image, context()));
    }
}
BENCHMARK(BM_WriteParamFile);

void BM_ParseParamText(benchmark::State& bench)
{
    ParamState state = defaultState();
    const std::string text = WriteParamFile(state.image, context());
    for (auto _ : bench) {
        // The same state is parsed into each time, not reset between iterations.
        benchmark::DoNotOptimize(ParseParamText(state, text, {}));
    }
}
BENCHMARK(BM_ParseParamText);

void BM_ReadParamFile(benchmark::State& bench)
{
    ParamState state = defaultState();
    // The process id keeps benchmark runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vexa_bench_" + std::to_string(::getpid()) + ".ign");
    std::ofstream(path, std::ios::binary) << WriteParamFile(state.image, context());
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ReadParamFile(state, path, {}));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadParamFile);

} // namespace
