#include "RatePacer.h"

#include <limits>

qint64 RatePacer::allowance()
{
    if (!paced())
        return std::numeric_limits<qint64>::max() / 2;
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 earned = m_rate * (m_clock.nsecsElapsed() / 1000) / 1000000;
    // An idle spell earns no burst beyond a tenth of a second's worth.
    const qint64 burst = qMax<qint64>(m_rate / 10, 1);
    if (earned - m_used > burst)
        m_used = earned - burst;
    return earned - m_used;
}

int RatePacer::msUntil(qint64 wanted)
{
    const qint64 missing = wanted - allowance();
    if (missing <= 0 || !paced())
        return 1;
    return int(qBound<qint64>(1, (missing * 1000 + m_rate - 1) / m_rate, 1000));
}
