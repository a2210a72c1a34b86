#include "journal/DeviceCopies.h"

#include "journal/HostIdentity.h"
#include "platform/RegistrySettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <signal.h>

namespace {

qint64 wallClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// How often a running upload writes its lease.
qint64 renewEveryMs(int idleLimitMs)
{
    return qMax(250, idleLimitMs / 4);
}

bool isAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

DeviceCopies::DeviceCopies(const QString &path) : m_journal(path), m_clock(&wallClock) {}

QString DeviceCopies::deviceKey(const QString &code, const QString &address)
{
    return code.isEmpty() ? QLatin1Char('@') + address : code;
}

QString DeviceCopies::pathKey(const QString &devicePath)
{
    return devicePath.toCaseFolded();
}

bool DeviceCopies::ready()
{
    if (m_hostId.isNull())
        m_hostId = HostIdentity::thisPc();
    // The journal's schema has the tables; the plant database's connection may have been lost
    // and opened again meanwhile.
    if (m_journal.isPlant() || !m_ready) {
        m_db = m_journal.database();
        m_ready = m_db.isOpen();
    }
    return m_ready;
}

QHash<QString, DeviceCopies::Received> DeviceCopies::received(const QString &device)
{
    QHash<QString, Received> found;
    if (!ready())
        return found;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT path_key, device_path, local_path, size, local_mtime, "
                                 "sha256 FROM device_content WHERE device = ?"));
    query.addBindValue(device);
    if (!query.exec())
        return found;
    while (query.next()) {
        Received received;
        received.devicePath = query.value(1).toString();
        received.localPath = query.value(2).toString();
        received.size = query.value(3).toLongLong();
        received.localMtimeMs = query.value(4).toLongLong();
        received.sha256 = QByteArray::fromHex(query.value(5).toString().toLatin1());
        found.insert(query.value(0).toString(), received);
    }
    return found;
}

bool DeviceCopies::setReceived(const QString &device, const Received &received)
{
    if (!ready())
        return false;
    QSqlQuery query(m_db);
    const QString insert = QStringLiteral("INTO device_content (device, path_key, device_path, "
                                          "local_path, size, local_mtime, sha256, time) "
                                          "VALUES (?,?,?,?,?,?,?,?)");
    query.prepare(m_journal.isPlant()
                      ? QStringLiteral("INSERT ") + insert +
                            QStringLiteral(" ON CONFLICT (device, path_key) DO UPDATE SET "
                                           "device_path = EXCLUDED.device_path, "
                                           "local_path = EXCLUDED.local_path, "
                                           "size = EXCLUDED.size, "
                                           "local_mtime = EXCLUDED.local_mtime, "
                                           "sha256 = EXCLUDED.sha256, time = EXCLUDED.time")
                      : QStringLiteral("INSERT OR REPLACE ") + insert);
    query.addBindValue(device);
    query.addBindValue(pathKey(received.devicePath));
    query.addBindValue(received.devicePath);
    query.addBindValue(received.localPath);
    query.addBindValue(received.size);
    query.addBindValue(received.localMtimeMs);
    query.addBindValue(QString::fromLatin1(received.sha256.toHex()));
    query.addBindValue(now());
    return query.exec();
}

bool DeviceCopies::forget(const QString &device, const QString &devicePath)
{
    if (!ready())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM device_content WHERE device = ? AND path_key = ?"));
    query.addBindValue(device);
    query.addBindValue(pathKey(devicePath));
    return query.exec();
}

bool DeviceCopies::forgetEverywhere(const QString &devicePath)
{
    if (!ready())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM device_content WHERE path_key = ?"));
    query.addBindValue(pathKey(devicePath));
    return query.exec();
}

qint64 DeviceCopies::leaseUntil(qint64 nowMs, int idleLimitMs)
{
    // The last write may lie up to one renewal interval before the last progress.
    return nowMs + idleLimitMs + renewEveryMs(idleLimitMs) + kClockSlackMs;
}

qint64 DeviceCopies::beginWrite(const QString &address, const QString &devicePath, int idleLimitMs)
{
    if (!ready())
        return 0;
    QSqlQuery query(m_db);
    if (!m_pruned) {
        m_pruned = true;
        query.prepare(QStringLiteral("DELETE FROM device_writes WHERE started < ?"));
        query.addBindValue(now() - kClaimHorizonMs);
        query.exec();
    }
    const bool plant = m_journal.isPlant();
    const qint64 started = now();
    query.prepare(QStringLiteral("INSERT INTO device_writes (device_address, path_key, host_id, "
                                 "pid, started, lease_until) VALUES (?,?,?,?,?,?)") +
                  (plant ? QStringLiteral(" RETURNING id") : QString()));
    query.addBindValue(address);
    query.addBindValue(pathKey(devicePath));
    query.addBindValue(m_hostId);
    query.addBindValue(QCoreApplication::applicationPid());
    query.addBindValue(started);
    query.addBindValue(leaseUntil(started, idleLimitMs));
    if (!query.exec())
        return 0;
    const qint64 claim = plant ? (query.next() ? query.value(0).toLongLong() : 0)
                               : query.lastInsertId().toLongLong();
    if (claim > 0)
        m_leases.insert(claim, {idleLimitMs, started});
    return claim;
}

void DeviceCopies::renewWrite(qint64 claim)
{
    const auto lease = m_leases.find(claim);
    if (lease == m_leases.end())
        return;
    const qint64 at = now();
    if (at - lease->renewedMs < renewEveryMs(lease->idleLimitMs) || !ready())
        return;
    lease->renewedMs = at;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE device_writes SET lease_until = ? WHERE id = ?"));
    query.addBindValue(leaseUntil(at, lease->idleLimitMs));
    query.addBindValue(claim);
    query.exec();
}

void DeviceCopies::endWrite(qint64 claim)
{
    m_leases.remove(claim);
    if (claim <= 0 || !ready())
        return;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE device_writes SET ended = ? WHERE id = ?"));
    query.addBindValue(now());
    query.addBindValue(claim);
    query.exec();
}

bool DeviceCopies::stillSending(const QString &hostId, qint64 pid, const QVariant &leaseUntil) const
{
    // A program of this PC that is gone sends nothing, whatever its lease says.
    if (hostId == m_hostId && !isAlive(pid))
        return false;
    return leaseUntil.isNull() || leaseUntil.toLongLong() >= now();
}

DeviceCopies::Others DeviceCopies::othersOn(qint64 claim)
{
    Others others;
    if (claim <= 0 || !ready())
        return others;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT other.host_id, other.pid, other.ended, mine.started, mine.ended, "
        "other.lease_until FROM device_writes AS mine JOIN device_writes AS other "
        "ON other.device_address = mine.device_address AND other.path_key = mine.path_key "
        "AND other.id <> mine.id WHERE mine.id = ? AND other.started >= ?"));
    query.addBindValue(claim);
    query.addBindValue(now() - kClaimHorizonMs);
    if (!query.exec())
        return others;
    while (query.next()) {
        const qint64 mineStarted = query.value(3).toLongLong();
        const qint64 mineEnded = query.value(4).isNull() ? now() : query.value(4).toLongLong();
        if (query.value(2).isNull()) {
            // An upload that never ended and can no longer be sending left the device no
            // whole copy: it wrote over nothing.
            if (stillSending(query.value(0).toString(), query.value(1).toLongLong(),
                             query.value(5))) {
                others.later = true;
                others.overlapped = true;
            }
            continue;
        }
        const qint64 ended = query.value(2).toLongLong();
        if (ended >= mineStarted)
            others.overlapped = true;
        if (ended > mineEnded)
            others.later = true;
    }
    return others;
}

qint64 DeviceCopies::copyFrom(DeviceCopies &local)
{
    if (!m_journal.isPlant() || local.m_journal.isPlant() || !ready() || !local.ready())
        return -1;
    QSqlQuery from(local.m_db);
    from.setForwardOnly(true);
    if (!from.exec(QStringLiteral("SELECT device, path_key, device_path, local_path, size, "
                                  "local_mtime, sha256, time FROM device_content")))
        return -1;
    QSqlQuery to(m_db);
    to.prepare(QStringLiteral("INSERT INTO device_content (device, path_key, device_path, "
                              "local_path, size, local_mtime, sha256, time) VALUES "
                              "(?,?,?,?,?,?,?,?) ON CONFLICT DO NOTHING"));
    qint64 added = 0;
    while (from.next()) {
        for (int i = 0; i < 8; ++i)
            to.addBindValue(from.value(i));
        if (!to.exec())
            return -1;
        added += to.numRowsAffected();
    }
    return added;
}
