/*
 * Counts open requests per device; a device with several open requests counts once in now() and in
 * the peak.
 */
#include "BusyDevices.h"

#include <QtGlobal>

void BusyDevices::enter(const SimDevice *device)
{
    ++m_requests[device];
    m_peak = qMax(m_peak, now());
}

void BusyDevices::leave(const SimDevice *device)
{
    const auto it = m_requests.find(device);
    if (it == m_requests.end())
        return;
    if (--*it <= 0)
        m_requests.erase(it);
}
