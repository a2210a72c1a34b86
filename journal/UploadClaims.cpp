/*
 * Records each upload to a device path as a row of device_writes, with its host, process id, start
 * time and lease deadline, so later uploads and checks can see it. begin inserts the row, renew
 * moves its lease forward at most once per renewal interval, end stamps when its data ended, and
 * othersOn compares the row with every other recent row for the same device address and path key.
 * m_leases keeps the idle limit and last renewal time of the claims this object began and has not
 * ended. When the tables are not ready, each step is skipped, and the caller gets 0 or an empty
 * Others rather than an error.
 */
#include "journal/UploadClaims.h"

#include "journal/DeviceCopies.h"
#include "store/StoreTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <signal.h>

namespace {

// The default for m_clock; tests swap it through setClock so leases and horizons can be checked
// without waiting.
qint64 wallClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// How often a running upload writes its lease.
qint64 renewEveryMs(int idleLimitMs)
{
    // A quarter of the idle limit, never below 250 ms: a 30000 ms limit renews every 7500 ms, a
    // 600 ms limit every 250 ms rather than every 150 ms.
    return qMax(250, idleLimitMs / 4);
}

bool isAlive(qint64 pid)
{
    // Signal 0 only tests that the process exists; EPERM means it exists under another user, so it
    // still counts as alive. Ids of 0 or below are refused because kill would address a process
    // group then.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

UploadClaims::UploadClaims(const QString &path) : m_tables(path), m_clock(&wallClock) {}

// For nowMs 1000000 and a 30000 ms limit: 1000000 + 30000 + 7500 + 60000 = 1097500.
qint64 UploadClaims::leaseUntil(qint64 nowMs, int idleLimitMs)
{
    // The last write may lie up to one renewal interval before the last progress.
    return nowMs + idleLimitMs + renewEveryMs(idleLimitMs) + kClockSlackMs;
}

qint64 UploadClaims::begin(const QString &address, const QString &devicePath, int idleLimitMs)
{
    if (!m_tables.ready())
        return 0;
    QSqlQuery query(m_tables.db());
    // Rows started before the horizon are deleted once per object, on its first begin; a failed
    // delete is ignored and not retried.
    if (!m_pruned) {
        m_pruned = true;
        query.prepare(QStringLiteral("DELETE FROM device_writes WHERE started < ?"));
        query.addBindValue(now() - kClaimHorizonMs);
        query.exec();
    }
    // When isPlant is set, the new id comes back through RETURNING and is read with next();
    // otherwise it is taken from lastInsertId.
    const bool plant = m_tables.isPlant();
    const qint64 started = now();
    query.prepare(StoreTables::deviceWrites().insert(
                      {QStringLiteral("device_address"), QStringLiteral("path_key"),
                       QStringLiteral("host_id"), QStringLiteral("pid"), QStringLiteral("started"),
                       QStringLiteral("lease_until")}) +
                  (plant ? QStringLiteral(" RETURNING id") : QString()));
    query.bindValue(QStringLiteral(":device_address"), address);
    query.bindValue(QStringLiteral(":path_key"), DeviceCopies::pathKey(devicePath));
    query.bindValue(QStringLiteral(":host_id"), m_tables.hostId());
    query.bindValue(QStringLiteral(":pid"), QCoreApplication::applicationPid());
    query.bindValue(QStringLiteral(":started"), started);
    query.bindValue(QStringLiteral(":lease_until"), leaseUntil(started, idleLimitMs));
    if (!query.exec())
        return 0;
    const qint64 claim = plant ? (query.next() ? query.value(0).toLongLong() : 0)
                               : query.lastInsertId().toLongLong();
    // Only positive ids are kept, so renew ignores a claim that could not be noted.
    if (claim > 0)
        m_leases.insert(claim, {idleLimitMs, started});
    return claim;
}

void UploadClaims::renew(qint64 claim)
{
    const auto lease = m_leases.find(claim);
    if (lease == m_leases.end())
        return;
    const qint64 at = now();
    // With a 30000 ms limit renewed at 0, a call at 5000 returns here and a call at 7500 writes
    // 7500 + 30000 + 7500 + 60000 = 105000.
    if (at - lease->renewedMs < renewEveryMs(lease->idleLimitMs) || !m_tables.ready())
        return;
    // Set before the update runs, so a failed write is not retried until the next interval.
    lease->renewedMs = at;
    QSqlQuery query(m_tables.db());
    query.prepare(QStringLiteral("UPDATE device_writes SET lease_until = ? WHERE id = ?"));
    query.addBindValue(leaseUntil(at, lease->idleLimitMs));
    query.addBindValue(claim);
    query.exec();
}

void UploadClaims::end(qint64 claim)
{
    // Forgotten before any check, so later renew calls do nothing even when the end time cannot be
    // written.
    m_leases.remove(claim);
    if (claim <= 0 || !m_tables.ready())
        return;
    QSqlQuery query(m_tables.db());
    query.prepare(QStringLiteral("UPDATE device_writes SET ended = ? WHERE id = ?"));
    query.addBindValue(now());
    query.addBindValue(claim);
    query.exec();
}

// Only a process on this host can be probed; for other hosts the lease alone decides, and a row
// without a lease counts as sending.
bool UploadClaims::stillSending(const QString &hostId, qint64 pid, const QVariant &leaseUntil) const
{
    // A program of this PC that is gone sends nothing, whatever its lease says.
    if (hostId == m_tables.hostId() && !isAlive(pid))
        return false;
    return leaseUntil.isNull() || leaseUntil.toLongLong() >= now();
}

UploadClaims::Others UploadClaims::othersOn(qint64 claim)
{
    Others others;
    if (claim <= 0 || !m_tables.ready())
        return others;
    QSqlQuery query(m_tables.db());
    query.setForwardOnly(true);
    // A self-join: each other row for the same device address and path key, started within the
    // horizon, paired with our own start and end.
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
        // While ours has not ended, it is treated as running until now.
        const qint64 mineEnded = query.value(4).isNull() ? now() : query.value(4).toLongLong();
        // An unended other counts as both later and overlapping only while it may still be
        // sending; otherwise it is skipped.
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
        // With ours from 100 to 200, another ending at 90 counts as neither, at 150 as overlapped,
        // and at 250 as overlapped and later.
        if (ended >= mineStarted)
            others.overlapped = true;
        if (ended > mineEnded)
            others.later = true;
    }
    return others;
}
