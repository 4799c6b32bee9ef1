// Loaded with LD_PRELOAD into a Qt Widgets program, untouched otherwise:
// when the program has flushed its first frame to the window system, writes
// the monotonic clock and the process's CPU time, in nanoseconds, to the
// descriptor named by FIRST_FRAME_FD and ends the program at once.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

// QBackingStore::flush(const QRegion&, QWindow*, const QPoint&): every frame
// of a widget window reaches the screen through it.
extern "C" void FlushFirstFrame(
    void* store, const void* region, void* window,
    const void* offset) __asm__("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");

extern "C" void FlushFirstFrame(void* store, const void* region, void* window, const void* offset)
{
    using Flush = void (*)(void*, const void*, void*, const void*);
    static const auto REAL_FLUSH = reinterpret_cast<Flush>(
        ::dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    REAL_FLUSH(store, region, window, offset);
    const char* fd = std::getenv("FIRST_FRAME_FD");
    if (fd == nullptr) {
        return;
    }
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %lld\n", nanoseconds(CLOCK_MONOTONIC),
                                     nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    [[maybe_unused]] const ssize_t written =
        ::write(std::atoi(fd), line, static_cast<std::size_t>(length));
    ::_exit(0);
}
