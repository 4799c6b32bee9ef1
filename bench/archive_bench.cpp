// Import and export of a folder of a few hundred files through the packed archive.
#include "params/archive_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times three uses of one archive class on the same generated files: importing the folder,
// exporting each file again, and saving followed by reopening. The input tree is built once, on
// the first call of sample(), and shared by the benchmarks. What they write goes beside the source
// folder under the same root, so an import never picks up an earlier benchmark's output.
constexpr int FILE_COUNT = 300;

// A scratch folder with FILE_COUNT files of 0.5 to 20 KB, mostly text-like
// parameter files and some noise, in three subfolders.
class SampleFolder {
public:
    SampleFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "archive_bench_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer.
        root_ = ::mkdtemp(pattern.data());
        std::uint32_t state = 96;
        for (int i = 0; i < FILE_COUNT; ++i) {
            const fs::path folder = source() / ("group" + std::to_string(i % 3));
            fs::create_directories(folder);
            // Spreads the sizes without a random source: file 0 gets 512 bytes, file 1 gets 8431,
            // file 3 gets 4269.
            const std::size_t length = 512 + (i * 7919) % 20'000;
            std::string bytes(length, '\0');
            for (std::size_t k = 0; k < length; ++k) {
                state = state * 1664525u + 1013904223u;
                // Every fifth file takes the generator's top byte as noise; the others repeat the
                // 17-character line, whose terminator k % 17 never reaches.
                bytes[k] =
                    i % 5 == 0 ? static_cast<char>(state >> 24) : "BASE_ADV    12 \r\n"[k % 17];
            }
            std::ofstream(folder / ("file" + std::to_string(i) + ".ign"), std::ios::binary)
                << bytes;
        }
    }
    ~SampleFolder() { fs::remove_all(root_); }

    fs::path source() const { return root_ / "NEW_96"; }
    fs::path root() const { return root_; }

private:
    fs::path root_;
};

const SampleFolder& sample()
{
    static const SampleFolder SAMPLE_FOLDER;
    return SAMPLE_FOLDER;
}

void BM_ImportFolder(benchmark::State& state)
{
    for (auto _ : state) {
        CVorda archive;
        if (archive.ImportDirectory("", sample().source(), std::nullopt) != 0) {
            state.SkipWithError("import failed");
        }
        benchmark::DoNotOptimize(archive.root().children.size());
    }
    state.SetItemsProcessed(state.iterations() * FILE_COUNT);
}
BENCHMARK(BM_ImportFolder)->Unit(benchmark::kMillisecond);

void BM_ExportFolder(benchmark::State& state)
{
    CVorda archive;
    archive.ImportDirectory("", sample().source(), std::nullopt);
    const fs::path out = sample().root() / "out";
    for (auto _ : state) {
        // Emptying the output folder stays outside the timing, and each iteration exports into a
        // fresh one.
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        for (const VORDA_FILE& group : archive.FindDirectory(nullptr, "\\NEW_96")->children) {
            const std::string directory = "\\NEW_96\\" + group.name;
            for (const VORDA_FILE& file : group.children) {
                if (archive.ExportFile(directory, out, file.name) != ARCHIVE_EXPORT_WRITTEN) {
                    state.SkipWithError("export failed");
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * FILE_COUNT);
}
BENCHMARK(BM_ExportFolder)->Unit(benchmark::kMillisecond);

void BM_SaveAndOpen(benchmark::State& state)
{
    const fs::path host = sample().root() / "host.bin";
    // The temporary stream closes at the end of this statement, so all 100,000 bytes are in the
    // file before Open reads it.
    std::ofstream(host, std::ios::binary) << std::string(100'000, 'P');
    CVorda archive;
    archive.Open(host);
    archive.ImportDirectory("", sample().source(), std::nullopt);
    for (auto _ : state) {
        CVorda reopened;
        // The || runs Save first, so the second archive opens what was just written; both are
        // timed.
        if (archive.Save() != 0 || reopened.Open(host) != ARCHIVE_OPEN_LOADED) {
            state.SkipWithError("save or open failed");
        }
    }
}
BENCHMARK(BM_SaveAndOpen)->Unit(benchmark::kMillisecond);

} // namespace
