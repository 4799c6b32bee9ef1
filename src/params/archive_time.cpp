/*
 * Converts between timespec and FILETIME ticks, clamping to the unsigned 64-bit range in one
 * direction and splitting into seconds and nanoseconds in the other.
 */
#include "params/archive_time.h"

std::uint64_t FileTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromTimespec(now);
}

std::uint64_t FileTimeFromTimespec(const timespec& time)
{
    // The 128-bit sum cannot overflow for any tv_sec, so the range checks below see the true
    // value.
    const __int128 ticks = static_cast<__int128>(time.tv_sec) * FILE_TIME_TICKS_PER_SECOND +
                           time.tv_nsec / 100 + FILE_TIME_UNIX_EPOCH;
    if (ticks < 0) {
        return 0;
    }
    if (ticks > static_cast<__int128>(UINT64_MAX)) {
        return UINT64_MAX;
    }
    return static_cast<std::uint64_t>(ticks);
}

timespec TimespecFromFileTime(std::uint64_t fileTime)
{
    const __int128 sinceEpoch = static_cast<__int128>(fileTime) - FILE_TIME_UNIX_EPOCH;
    auto seconds = static_cast<std::int64_t>(sinceEpoch / FILE_TIME_TICKS_PER_SECOND);
    auto rest = static_cast<std::int64_t>(sinceEpoch % FILE_TIME_TICKS_PER_SECOND);
    // Division rounds toward zero, but tv_nsec must not be negative: one tick before 1970 gives 0
    // s and rest -1, which becomes -1 s and 999'999'900 ns.
    if (rest < 0) {
        rest += FILE_TIME_TICKS_PER_SECOND;
        --seconds;
    }
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds);
    time.tv_nsec = static_cast<long>(rest * 100);
    return time;
}
