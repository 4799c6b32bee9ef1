/*
 * Helpers shared by the parameter-file tests: a temporary folder, whole-file access in binary mode
 * so that line ends stay as they are, and the reference data for bike 20, made up of a stored
 * file, its header context and its image.
 */
#include "param_file_fixture.h"

#include "params/param_defaults.h"
#include "params/param_validation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

ParamFileTempFolder::ParamFileTempFolder()
{
    // The process id separates test processes running side by side, the counter separates folders
    // within one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vexa_param_file_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ParamFileTempFolder::~ParamFileTempFolder()
{
    // With an error_code, remove_all reports a filesystem error without throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // ASSERT_ macros need a void function, so this one records the failure and goes on.
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out) << path;
}

std::string GoldenDefaultsFile()
{
    return ReadWholeFile(std::filesystem::path(VEXA_TEST_SOURCE_DIR) / "data" /
                         "defaults_bike20.ign");
}

ParamFileContext GoldenContext()
{
    ParamFileContext context;
    context.unitDateLabel = "14.03.2019";
    context.unitTimeLabel = "09:30";
    context.unitTextLabel = "IGN96 unit";
    context.buildDate = "Apr 16 2019";
    context.buildTime = "10:51:58";
    return context;
}

ParamState DefaultsOfBike20()
{
    ParamState state;
    // The bike code must be set first, because the defaults depend on it.
    state.image.Adrb(140) = 20;
    SetDefaultParams(state, PAGE_ALL);
    ValidateParams(state);
    return state;
}
