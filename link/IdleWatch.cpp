/*
 * Stores the coarse time of the last progress; expired once more than the limit has passed since
 * then.
 */
#include "link/IdleWatch.h"

#include "link/CoarseClock.h"

IdleWatch::IdleWatch(int limitMs) : m_limitMs(limitMs), m_progressAtMs(CoarseClock::nowMs()) {}

void IdleWatch::progressed()
{
    m_progressAtMs = CoarseClock::nowMs();
}

bool IdleWatch::expired() const
{
    return CoarseClock::nowMs() - m_progressAtMs > m_limitMs;
}
