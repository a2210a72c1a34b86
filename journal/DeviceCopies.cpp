/*
 * Keeps, per device key and case-folded device path, the content last sent there: size, local
 * path, local modification time and SHA-256 hash, stored in the journal database's device_content
 * table through m_tables. received() reads one device's rows, setReceived() writes or replaces one
 * row, and forget() and forgetEverywhere() delete rows. copyFrom() merges a local journal's rows
 * into a plant database. Each method first checks that the tables are ready; when they are not, it
 * returns an empty hash, false or -1 and touches nothing.
 */
#include "journal/DeviceCopies.h"

#include "platform/RegistrySettings.h"
#include "store/StoreTables.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {

qint64 wallClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

DeviceCopies::DeviceCopies(const QString &path) : m_tables(path), m_clock(&wallClock) {}

QString DeviceCopies::deviceKey(const QString &code, const QString &address)
{
    return code.isEmpty() ? QLatin1Char('@') + address : code;
}

QString DeviceCopies::pathKey(const QString &devicePath)
{
    // "DATA/Log.TXT" and "data/log.txt" fold to one key, so setReceived(), forget() and
    // forgetEverywhere() meet the same row whatever case the caller spells.
    return devicePath.toCaseFolded();
}

QHash<QString, DeviceCopies::Received> DeviceCopies::received(const QString &device)
{
    QHash<QString, Received> found;
    if (!m_tables.ready())
        return found;
    QSqlQuery query(m_tables.db());
    // The rows are walked once, front to back.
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
        // The hash is stored as hex text, the reverse of setReceived()'s toHex(); a NULL or empty
        // column gives an empty array.
        received.sha256 = QByteArray::fromHex(query.value(5).toString().toLatin1());
        // Keyed by the stored path_key, not folded again here.
        found.insert(query.value(0).toString(), received);
    }
    return found;
}

bool DeviceCopies::setReceived(const QString &device, const Received &received)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    const StoreTable &table = StoreTables::deviceContent();
    // A plant database updates the existing (device, path_key) row in place, and a local one uses
    // INSERT OR REPLACE; either way one row per device and path key remains, so a later call for
    // the same path in another case overwrites the earlier row.
    query.prepare(m_tables.isPlant()
                      ? table.insert(table.valueColumns()) +
                            QStringLiteral(" ON CONFLICT (device, path_key) DO UPDATE SET "
                                           "device_path = EXCLUDED.device_path, "
                                           "local_path = EXCLUDED.local_path, "
                                           "size = EXCLUDED.size, "
                                           "local_mtime = EXCLUDED.local_mtime, "
                                           "sha256 = EXCLUDED.sha256, time = EXCLUDED.time")
                      : table.insert(table.valueColumns(), QStringLiteral("INSERT OR REPLACE")));
    query.bindValue(QStringLiteral(":device"), device);
    // The key is derived here, so it always agrees with devicePath.
    query.bindValue(QStringLiteral(":path_key"), pathKey(received.devicePath));
    query.bindValue(QStringLiteral(":device_path"), received.devicePath);
    query.bindValue(QStringLiteral(":local_path"), received.localPath);
    query.bindValue(QStringLiteral(":size"), received.size);
    query.bindValue(QStringLiteral(":local_mtime"), received.localMtimeMs);
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(received.sha256.toHex()));
    // The row's time comes from m_clock, so a test's setClock() fixes it.
    query.bindValue(QStringLiteral(":time"), now());
    return query.exec();
}

bool DeviceCopies::forget(const QString &device, const QString &devicePath)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    query.prepare(QStringLiteral("DELETE FROM device_content WHERE device = ? AND path_key = ?"));
    query.addBindValue(device);
    query.addBindValue(pathKey(devicePath));
    return query.exec();
}

bool DeviceCopies::forgetEverywhere(const QString &devicePath)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    // No device condition: the path's rows go for every device.
    query.prepare(QStringLiteral("DELETE FROM device_content WHERE path_key = ?"));
    query.addBindValue(pathKey(devicePath));
    return query.exec();
}

qint64 DeviceCopies::copyFrom(DeviceCopies &local)
{
    // Only local rows into a plant database; any other pairing, or tables not ready, gives -1.
    if (!m_tables.isPlant() || local.m_tables.isPlant() || !m_tables.ready() ||
        !local.m_tables.ready())
        return -1;
    qint64 added = 0;
    const StoreTable &table = StoreTables::deviceContent();
    // Rows the plant already has for a device and path stay as they are, and added receives the
    // count of rows that were new.
    if (!table.copyRows(local.m_tables.db(), m_tables.db(), table.valueColumns(),
                        QStringLiteral("ON CONFLICT DO NOTHING"), &added))
        return -1;
    return added;
}
