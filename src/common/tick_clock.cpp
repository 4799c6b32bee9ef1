/*
 * Hands every caller the same counter, built on first use.
 */
#include "common/tick_clock.h"

TickClock& programClock()
{
    static TickClock clock;
    return clock;
}
