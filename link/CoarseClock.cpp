/*
 * Reads CLOCK_MONOTONIC_COARSE and folds its seconds and nanoseconds into whole milliseconds.
 */
#include "link/CoarseClock.h"

#include <time.h>

qint64 CoarseClock::nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
