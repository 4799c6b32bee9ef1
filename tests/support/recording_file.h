/*
 * Reads the file into memory as raw bytes and parses them into an IgnLog; a parse problem marks
 * the running test as failed, but whatever was parsed is still returned.
 */
#pragma once

#include "link/ignlog_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

// The records of a recording's file.
inline IgnLog RecordingIn(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    IgnLogParse parse = ParseIgnLog(bytes);
    EXPECT_EQ(parse.problem, IgnLogProblem::None);
    return std::move(parse.log);
}
