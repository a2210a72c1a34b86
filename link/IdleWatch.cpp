#include "link/IdleWatch.h"

IdleWatch::IdleWatch(int limitMs) : m_limitMs(limitMs)
{
    m_sinceProgress.start();
}

void IdleWatch::progressed()
{
    m_sinceProgress.restart();
}

bool IdleWatch::expired() const
{
    return m_sinceProgress.hasExpired(m_limitMs);
}
