#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Counters and captures of one device, read through the control channel: requests per
// family, "data_connections", "search_datagrams", "firmware_images", "bad_requests", and the
// raw bytes of the last request of each family.
class DeviceStats
{
public:
    void count(const QString &name, qint64 by = 1) { m_counters[name] += by; }
    void capture(const QString &family, const QByteArray &raw) { m_last[family] = raw; }

    qint64 counter(const QString &name) const { return m_counters.value(name); }
    QByteArray last(const QString &family) const { return m_last.value(family); }
    QString summary() const;
    void reset();

private:
    QHash<QString, qint64> m_counters;
    QHash<QString, QByteArray> m_last;
};
