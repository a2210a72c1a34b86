/*
 * Keeps the mirror's promises in three tables beside the journal: mirror_folders for cycles,
 * mirror_kept for promised files and mirror_confirmed for confirmed replacements. Their rows are
 * keyed by device, PC id and folder, and the last two also by DeviceCopies::pathKey() of the
 * device path. Every method asks JournalTables::ready() first, which also fills the PC id that
 * bindMirror() binds. Reads that fail give the cautious answer and writes give false. copyFrom()
 * moves a local journal's rows into a plant journal's.
 */
#include "journal/MirrorPromises.h"

#include "journal/DeviceCopies.h"
#include "platform/RegistrySettings.h"
#include "store/StoreTables.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

MirrorPromises::MirrorPromises(const QString &path) : m_tables(path) {}

// The PC id is the one ready() fetched, so each caller binds only after ready() returned true.
void MirrorPromises::bindMirror(QSqlQuery &query, const QString &device, const QString &folder)
{
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":host_id"), m_tables.hostId());
    query.bindValue(QStringLiteral(":folder"), folder);
}

bool MirrorPromises::mirroredBefore(const QString &device, const QString &folder)
{
    // Every failure answers true. A cycle that cannot be checked is taken for a later one, never
    // for a first.
    if (!m_tables.ready())
        return true;
    QSqlQuery query(m_tables.db());
    query.prepare(
        QStringLiteral("SELECT 1 FROM mirror_folders WHERE device = :device AND host_id = :host_id "
                       "AND folder = :folder"));
    bindMirror(query, device, folder);
    if (!query.exec())
        return true;
    return query.next();
}

bool MirrorPromises::folderMirroredBefore(const QString &folder)
{
    if (!m_tables.ready())
        return true;
    QSqlQuery query(m_tables.db());
    // Any device matches, so LIMIT 1 stops at the first row found.
    query.prepare(
        QStringLiteral("SELECT 1 FROM mirror_folders WHERE host_id = ? AND folder = ? LIMIT 1"));
    query.addBindValue(m_tables.hostId());
    query.addBindValue(folder);
    if (!query.exec())
        return true;
    return query.next();
}

bool MirrorPromises::cycleBegins(const QString &device, const QString &folder)
{
    // Unlike the reads, a database out of reach answers false here.
    if (!m_tables.ready())
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QSqlQuery query(m_tables.db());
    // On conflict only last_cycle moves, so first_cycle keeps the very first cycle. A cycle at
    // 1000 inserts both as 1000; one at 5000 leaves first_cycle at 1000 and sets last_cycle to
    // 5000.
    query.prepare(StoreTables::mirrorFolders().insert(StoreTables::mirrorFolders().valueColumns()) +
                  QStringLiteral(" ON CONFLICT (device, host_id, folder) DO UPDATE SET "
                                 "last_cycle = EXCLUDED.last_cycle"));
    bindMirror(query, device, folder);
    query.bindValue(QStringLiteral(":first_cycle"), now);
    query.bindValue(QStringLiteral(":last_cycle"), now);
    return query.exec();
}

QStringList MirrorPromises::otherMirrors(const QString &device, const QString &folder)
{
    QStringList others;
    if (!m_tables.ready())
        return others;
    QSqlQuery query(m_tables.db());
    query.setForwardOnly(true);
    // Another PC is named as people know it, by its host name, where one was stored.
    query.prepare(QStringLiteral(
        "SELECT host_id, folder, (SELECT host_name FROM hosts WHERE hosts.host_id = "
        "mirror_folders.host_id) FROM mirror_folders WHERE device = :device "
        "AND NOT (host_id = :host_id AND folder = :folder) ORDER BY host_id, folder"));
    // The bound pair excludes only this very mirror, so this PC's other folders on the same device
    // are still listed.
    bindMirror(query, device, folder);
    if (!query.exec())
        return others;
    while (query.next()) {
        const QString host = query.value(0).toString();
        const QString hostName = query.value(2).toString();
        // A PC with no hosts row gets NULL from the subquery, which reads as empty, so it is shown
        // by its id instead.
        const QString pc = hostName.isEmpty() ? host : hostName;
        // This PC's own folders appear bare and another's as name:folder. For example, host name
        // LAB-2 and folder D:/parts give LAB-2:D:/parts.
        others.append(host == m_tables.hostId()
                          ? query.value(1).toString()
                          : pc + QLatin1Char(':') + query.value(1).toString());
    }
    return others;
}

QHash<QString, MirrorPromises::Reason> MirrorPromises::kept(const QString &device,
                                                            const QString &folder)
{
    QHash<QString, Reason> found;
    if (!m_tables.ready())
        return found;
    QSqlQuery query(m_tables.db());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT path_key, reason FROM mirror_kept WHERE device = :device AND "
                       "host_id = :host_id AND folder = :folder"));
    bindMirror(query, device, folder);
    if (!query.exec())
        return found;
    while (query.next()) {
        // For example, a stored 7 reads as NotFromFolder, so the path stays in the hash and the
        // file stays kept.
        const int reason = query.value(1).toInt();
        // A number this build does not know keeps the file all the same.
        found.insert(query.value(0).toString(), reason == int(Reason::ChangedOnDevice) ||
                                                        reason == int(Reason::ChangedSincePreview)
                                                    ? Reason(reason)
                                                    : Reason::NotFromFolder);
    }
    return found;
}

bool MirrorPromises::keep(const QString &device, const QString &folder, const QString &devicePath,
                          Reason reason)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    // DO NOTHING leaves an existing promise with its first reason and time. A second keep() with
    // another reason changes nothing and still returns true when the statement runs.
    query.prepare(StoreTables::mirrorKept().insert(StoreTables::mirrorKept().valueColumns()) +
                  QStringLiteral(" ON CONFLICT (device, host_id, folder, path_key) DO NOTHING"));
    bindMirror(query, device, folder);
    // kept() returns its hash by this key, so callers look paths up through
    // DeviceCopies::pathKey() too.
    query.bindValue(QStringLiteral(":path_key"), DeviceCopies::pathKey(devicePath));
    query.bindValue(QStringLiteral(":device_path"), devicePath);
    query.bindValue(QStringLiteral(":reason"), int(reason));
    query.bindValue(QStringLiteral(":time"), QDateTime::currentMSecsSinceEpoch());
    return query.exec();
}

bool MirrorPromises::release(const QString &device, const QString &folder,
                             const QString &devicePath)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    query.prepare(
        QStringLiteral("DELETE FROM mirror_kept WHERE device = :device AND host_id = :host_id AND "
                       "folder = :folder AND path_key = :path_key"));
    bindMirror(query, device, folder);
    query.bindValue(QStringLiteral(":path_key"), DeviceCopies::pathKey(devicePath));
    // The result is held first so that dropConfirmation() runs even when this delete failed. The
    // method is true only when both deletes succeeded.
    const bool released = query.exec();
    return dropConfirmation(device, folder, devicePath) && released;
}

bool MirrorPromises::confirm(const QString &device, const QString &folder,
                             const Confirmed &confirmed)
{
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    // A confirmation already stored under the same key is overwritten field by field, time
    // included, so confirmed() sees only the latest state the user saw.
    query.prepare(
        StoreTables::mirrorConfirmed().insert(StoreTables::mirrorConfirmed().valueColumns()) +
        QStringLiteral(" ON CONFLICT (device, host_id, folder, path_key) DO UPDATE SET "
                       "device_path = EXCLUDED.device_path, size = EXCLUDED.size, "
                       "mtime = EXCLUDED.mtime, sha256 = EXCLUDED.sha256, time = EXCLUDED.time"));
    bindMirror(query, device, folder);
    query.bindValue(QStringLiteral(":path_key"), DeviceCopies::pathKey(confirmed.devicePath));
    query.bindValue(QStringLiteral(":device_path"), confirmed.devicePath);
    query.bindValue(QStringLiteral(":size"), confirmed.size);
    query.bindValue(QStringLiteral(":mtime"), confirmed.mtime);
    // An empty hash binds QString() rather than hex text. Either way, confirmed() reads it back as
    // an empty array.
    query.bindValue(QStringLiteral(":sha256"), confirmed.sha256.isEmpty()
                                                   ? QString()
                                                   : QString::fromLatin1(confirmed.sha256.toHex()));
    query.bindValue(QStringLiteral(":time"), QDateTime::currentMSecsSinceEpoch());
    return query.exec();
}

QHash<QString, MirrorPromises::Confirmed> MirrorPromises::confirmed(const QString &device,
                                                                    const QString &folder)
{
    QHash<QString, Confirmed> found;
    if (!m_tables.ready())
        return found;
    QSqlQuery query(m_tables.db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT path_key, device_path, size, mtime, sha256 FROM "
        "mirror_confirmed WHERE device = :device AND host_id = :host_id AND folder = :folder"));
    bindMirror(query, device, folder);
    if (!query.exec())
        return found;
    while (query.next()) {
        Confirmed confirmed;
        confirmed.devicePath = query.value(1).toString();
        // A NULL size or mtime reads as -1, the struct's default, so a row without them compares
        // like a fresh Confirmed.
        confirmed.size = query.value(2).isNull() ? -1 : query.value(2).toLongLong();
        confirmed.mtime = query.value(3).isNull() ? -1 : query.value(3).toLongLong();
        confirmed.sha256 = QByteArray::fromHex(query.value(4).toString().toLatin1());
        found.insert(query.value(0).toString(), confirmed);
    }
    return found;
}

bool MirrorPromises::dropConfirmation(const QString &device, const QString &folder,
                                      const QString &devicePath)
{
    // Only the mirror_confirmed row goes; the mirror_kept promise is untouched.
    if (!m_tables.ready())
        return false;
    QSqlQuery query(m_tables.db());
    query.prepare(
        QStringLiteral("DELETE FROM mirror_confirmed WHERE device = :device AND host_id = :host_id "
                       "AND folder = :folder AND path_key = :path_key"));
    bindMirror(query, device, folder);
    query.bindValue(QStringLiteral(":path_key"), DeviceCopies::pathKey(devicePath));
    return query.exec();
}

qint64 MirrorPromises::copyFrom(MirrorPromises &local)
{
    // Copying runs only into a plant journal from a local one. Any other pairing, or either side
    // not ready, answers -1.
    if (!m_tables.isPlant() || local.m_tables.isPlant() || !m_tables.ready() ||
        !local.m_tables.ready())
        return -1;
    qint64 added = 0;
    // added grows across all three tables in this order. A failing table returns -1 at once, after
    // the earlier tables' copies have already run.
    for (const StoreTable *table : {&StoreTables::mirrorFolders(), &StoreTables::mirrorKept(),
                                    &StoreTables::mirrorConfirmed()}) {
        // ON CONFLICT DO NOTHING lets rows the plant database already holds stay as they are, so
        // only rows it lacked are added.
        if (!table->copyRows(local.m_tables.db(), m_tables.db(), table->valueColumns(),
                             QStringLiteral("ON CONFLICT DO NOTHING"), &added))
            return -1;
    }
    return added;
}
