/*
 * Reads the standard steady and calendar clocks through one stateless object, dropping fractions:
 * 1999.9 ms reads as 1999.
 */
#include "common/recorder_clock.h"

#include <chrono>

namespace {

class SystemRecorderClock : public RecorderClock {
public:
    std::int64_t steadyMs() const override
    {
        using namespace std::chrono;
        // The steady epoch is unspecified, so only the difference between two readings means
        // anything.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::int64_t unixSeconds() const override
    {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

} // namespace

const RecorderClock& systemRecorderClock()
{
    static const SystemRecorderClock SYSTEM_CLOCK;
    return SYSTEM_CLOCK;
}
