#pragma once

#include <cstdint>
#include <ctime>

// Archive time stamps are FILETIME values: 100-nanosecond ticks since
// 1 January 1601, UTC.
constexpr std::uint64_t FILE_TIME_TICKS_PER_SECOND = 10'000'000;
// Ticks from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t FILE_TIME_UNIX_EPOCH = 116'444'736'000'000'000;

std::uint64_t FileTimeNow();
// Times before 1601 become 0.
std::uint64_t FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(std::uint64_t fileTime);
