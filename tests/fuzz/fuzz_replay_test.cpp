/*
 * Replays stored input files through the fuzz harnesses as ordinary tests, one for each harness.
 * The harness name picks a folder under corpus and one under reproducers; each file is read as raw
 * bytes and handed to the harness body, which reports a broken property by throwing.
 */
#include "fuzz_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    // A folder that does not exist gives an empty list, so a harness needs no reproducers.
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // The directory iterator promises no order; sorting keeps the runs alike.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public testing::TestWithParam<FuzzHarness> {};

// Every seed and every saved reproducer goes through the harness body as the
// fuzzer gave it, so that a fault once found stays mended without clang.
TEST_P(FuzzReplay, SeedsAndReproducersHoldTheirProperties)
{
    const fs::path root = fs::path(VEXA_FUZZ_DIR);
    const std::vector<fs::path> seeds = filesIn(root / "corpus" / GetParam().name);
    EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam().name;
    std::vector<fs::path> inputs = seeds;
    const std::vector<fs::path> reproducers = filesIn(root / "reproducers" / GetParam().name);
    inputs.insert(inputs.end(), reproducers.begin(), reproducers.end());
    for (const fs::path& input : inputs) {
        const std::vector<std::uint8_t> bytes = readBytes(input);
        try {
            GetParam().body(bytes);
        } catch (const std::exception& broken) {
            // The exception is caught for each input, so the remaining files still run after a
            // failure.
            ADD_FAILURE() << input << ": " << broken.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay,
                         testing::ValuesIn(FuzzHarnesses().begin(), FuzzHarnesses().end()),
                         [](const testing::TestParamInfo<FuzzHarness>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
