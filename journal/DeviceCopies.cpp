#include "journal/DeviceCopies.h"
#include "journal/TransferJournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <signal.h>

namespace {

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Made now if missing: a mirror or a copy noted before the first journal record of this PC
// would otherwise belong to no PC, and later runs would take it for another PC's.
QString storedHostId()
{
    return TransferJournal::thisHostId();
}

bool isAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

DeviceCopies::DeviceCopies(const QString &path) : m_journal(path) {}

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
    // The plant database's connection may have been lost and opened again meanwhile; its
    // schema has the tables.
    if (m_journal.isPlant()) {
        m_db = m_journal.database();
        if (m_hostId.isNull())
            m_hostId = storedHostId();
        return m_db.isOpen();
    }
    if (m_ready)
        return true;
    m_db = m_journal.database();
    if (!m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    m_ready =
        query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS device_content (device TEXT NOT NULL, "
            "path_key TEXT NOT NULL, device_path TEXT, local_path TEXT, size INTEGER, "
            "local_mtime INTEGER, sha256 TEXT, time INTEGER, PRIMARY KEY (device, path_key))")) &&
        query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS device_writes (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "device_address TEXT NOT NULL, path_key TEXT NOT NULL, host_id TEXT, pid INTEGER, "
            "started INTEGER NOT NULL, ended INTEGER)")) &&
        query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS device_writes_path ON "
                                  "device_writes(device_address, path_key)"));
    if (!m_ready)
        qWarning().noquote() << "device copies in" << m_journal.path()
                             << "not kept:" << query.lastError().text();
    m_hostId = storedHostId();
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

qint64 DeviceCopies::beginWrite(const QString &address, const QString &devicePath)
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
    query.prepare(QStringLiteral("INSERT INTO device_writes (device_address, path_key, host_id, "
                                 "pid, started) VALUES (?,?,?,?,?)") +
                  (plant ? QStringLiteral(" RETURNING id") : QString()));
    query.addBindValue(address);
    query.addBindValue(pathKey(devicePath));
    query.addBindValue(m_hostId);
    query.addBindValue(QCoreApplication::applicationPid());
    query.addBindValue(now());
    if (!query.exec())
        return 0;
    if (plant)
        return query.next() ? query.value(0).toLongLong() : 0;
    return query.lastInsertId().toLongLong();
}

void DeviceCopies::endWrite(qint64 claim)
{
    if (claim <= 0 || !ready())
        return;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE device_writes SET ended = ? WHERE id = ?"));
    query.addBindValue(now());
    query.addBindValue(claim);
    query.exec();
}

DeviceCopies::Others DeviceCopies::othersOn(qint64 claim)
{
    Others others;
    if (claim <= 0 || !ready())
        return others;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT other.host_id, other.pid, other.ended, mine.started, mine.ended "
        "FROM device_writes AS mine JOIN device_writes AS other "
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
            // Still sending, unless its program ended without saying so.
            const bool thisHost = query.value(0).toString() == m_hostId;
            if (!thisHost || isAlive(query.value(1).toLongLong())) {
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
