/*
 * Renders a device's counters as one sorted line and clears counters and captures together.
 */
#include "DeviceStats.h"

#include <QStringList>

QString DeviceStats::summary() const
{
    QStringList parts;
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + QString::number(it.value()));
    // Sorted because hash order is unspecified, e.g. "SEARCH=2 data_connections=1".
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

void DeviceStats::reset()
{
    m_counters.clear();
    m_last.clear();
}
