/*
 * Keeps the device catalogue and its shortcuts in a shared SQL database, read into a snapshot of
 * JSON rows and changed through run(). read() fetches devices, shortcuts and the server's identity
 * in one read-only transaction. It then either takes them and saves them as a JSON copy in this
 * PC's data folder, or falls back to that copy and marks the store read-only. Every ordinary write
 * re-reads first, so a server found to be a replacement refuses changes until restore() fills it
 * from the copy; adopt() and restore() skip that check through m_copying. m_read guards the
 * snapshot and is cleared before reads and writes so the next call reloads.
 */
#include "catalogue/PlantCatalogueStore.h"

#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueLog.h"
#include "catalogue/IniCatalogueStore.h"
#include "catalogue/ShortcutFolders.h"
#include "platform/RegistrySettings.h"
#include "store/PlantDatabase.h"
#include "store/StoreTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {

// The text form of addtime: add() and adopt() write it, and parseAddTime() reads it back.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// Stored as the ip of every non-static device that add() or update() writes; identity() ignores
// the ip of such devices, so it never changes which entries count as the same.
const char kPlaceholderIp[] = "ZNQ.0TR.0MB.KVR";
// Marks an scFile as the id of a database shortcut: shortcutKey() adds it and shortcutId() strips
// it.
const char kShortcutScheme[] = "plant-shortcut:";
// The ver of each device added here; adopt() keeps the local ver and restore() the copied one.
constexpr int kRecordVersion = 12;

// A device's row; another PC's row of the same identity stays the one entry.
QString insertDevice()
{
    const StoreTable &table = StoreTables::devices();
    // ON CONFLICT DO NOTHING turns a duplicate, such as an existing identity, into zero affected
    // rows instead of an error, which adopt() and restore() count as not added.
    return table.insert(table.valueColumns()) + QStringLiteral(" ON CONFLICT DO NOTHING");
}

// What a copy keeps of a device: all but its identity, which follows from the rest.
QStringList copiedDeviceColumns()
{
    QStringList columns = StoreTables::devices().valueColumns();
    // readServer() selects only these columns, so the copy never holds identity and restore()
    // rebuilds it with identity().
    columns.removeOne(QStringLiteral("identity"));
    return columns;
}

QStringList shortcutColumns()
{
    return StoreTables::shortcuts().valueColumns();
}

// Gives -1 for text that does not parse, e.g. an empty or missing addtime; otherwise seconds since
// the epoch as a qint32.
qint32 parseAddTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, QLatin1String(kTimeFormat));
    return time.isValid() ? qint32(time.toSecsSinceEpoch()) : -1;
}

// A row as an object keyed by its column names.
QJsonObject rowOf(const QSqlQuery &query)
{
    QJsonObject row;
    const QSqlRecord record = query.record();
    // Keys come from the query's own record, so they match whatever SELECT list produced the row.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), QJsonValue::fromVariant(query.value(i)));
    return row;
}

// A column missing from the row reads as an empty string or 0; regPath and devDir are not stored
// but derived from reg_group.
UdiskDevDef deviceFrom(const QJsonObject &row)
{
    UdiskDevDef record;
    const QString group = row.value(QStringLiteral("reg_group")).toString();
    record.isStatic = row.value(QStringLiteral("is_static")).toInt() != 0;
    record.addTime = parseAddTime(row.value(QStringLiteral("addtime")).toString());
    record.ver = row.value(QStringLiteral("ver")).toInt();
    record.udiskUid = row.value(QStringLiteral("udisk_uid")).toString();
    record.ip = row.value(QStringLiteral("ip")).toString();
    record.name = row.value(QStringLiteral("name")).toString();
    record.uid = row.value(QStringLiteral("uid")).toString();
    record.regGroup = group;
    record.regPath = RegistrySettings::catalogueKeyPath() + QLatin1Char('\\') + group;
    record.devKind = CUdiskType(row.value(QStringLiteral("dev_type")).toString()).type();
    record.devDir = ShortcutFolders::deviceFolder(group);
    return record;
}

} // namespace

PlantCatalogueStore::PlantCatalogueStore(const QString &uri) : m_uri(uri) {}

// One path for every instance; readCopy() refuses a copy whose database entry names another uri,
// so the file serves one server at a time.
QString PlantCatalogueStore::copyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/plant-catalogue.json");
}

QString PlantCatalogueStore::identity(bool isStatic, const QString &udiskUid, const QString &ip)
{
    // A fixed-IP entry names its address and the device found there.
    return isStatic ? QStringLiteral("ip:%1/%2").arg(ip, udiskUid)
                    : QStringLiteral("code:") + udiskUid;
}

QString PlantCatalogueStore::shortcutKey(const QString &id)
{
    return QLatin1String(kShortcutScheme) + id;
}

// Anything without the prefix, such as a file path, gives an empty id; renameShortcut() and
// removeShortcut() report false whenever no row matches.
QString PlantCatalogueStore::shortcutId(const QString &scFile)
{
    return scFile.startsWith(QLatin1String(kShortcutScheme))
               ? scFile.mid(int(qstrlen(kShortcutScheme)))
               : QString();
}

bool PlantCatalogueStore::run(const QString &sql, const QVariantMap &values, int *rowsAffected)
{
    // Cleared first so that read() asks the server rather than reusing the snapshot.
    m_read = false; // what was read may no longer hold
    // A server that replaced the one the last copy is of takes no change but the restore.
    if (!m_copying) {
        read();
        // Cleared again after the check so the load following this write reads the change back.
        m_read = false;
        // A replaced server refuses every ordinary write; m_error already holds the reason read()
        // set.
        if (m_replaced)
            return false;
    }
    QSqlDatabase db = PlantDatabase::connection(m_uri, &m_error);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    query.prepare(sql);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        query.bindValue(StoreTable::placeholder(value.key()), PlantDatabase::storable(*value));
    // The driver's message is kept for errorString(); an update that would give a second entry the
    // same identity ends here.
    if (!query.exec()) {
        m_error = query.lastError().text();
        qCWarning(lcCatalogue).noquote() << "plant catalogue:" << m_error;
        return false;
    }
    // The row count lets callers tell a match from a no-op: rename and the shortcut calls fail at
    // 0, adopt() and restore() add it up.
    if (rowsAffected)
        *rowsAffected = query.numRowsAffected();
    return true;
}

bool PlantCatalogueStore::contains(const QString &value, bool byIp)
{
    m_read = false;
    // A fresh read, so the answer comes from the server when it answers and from the copy
    // otherwise.
    read();
    const QString column = byIp ? QStringLiteral("ip") : QStringLiteral("udisk_uid");
    for (const QJsonValue &device : qAsConst(m_devices)) {
        if (device.toObject().value(column).toString() == value)
            return true;
    }
    return false;
}

// reg_group and uid are fresh UUIDs and the name starts as the type's name; when the identity
// exists already the insert does nothing and run() still returns true.
bool PlantCatalogueStore::add(const NewDevice &device)
{
    const QString ip = device.isStatic ? device.ip : QString::fromLatin1(kPlaceholderIp);
    // The device another PC added meanwhile stays the one entry.
    return run(insertDevice(),
               {{QStringLiteral("identity"), identity(device.isStatic, device.udiskUid, ip)},
                {QStringLiteral("reg_group"), QUuid::createUuid().toString()},
                {QStringLiteral("udisk_uid"), device.udiskUid},
                {QStringLiteral("is_static"), device.isStatic ? 1 : 0},
                {QStringLiteral("ip"), ip},
                {QStringLiteral("dev_type"), device.devType},
                {QStringLiteral("name"), CUdiskType(device.devType).name()},
                {QStringLiteral("uid"), QUuid::createUuid().toString()},
                {QStringLiteral("ver"), kRecordVersion},
                {QStringLiteral("addtime"),
                 QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat))}});
}

// False both when the server refused and when no device has that uid.
bool PlantCatalogueStore::rename(const QString &uid, const QString &newName)
{
    int renamed = 0;
    return run(QStringLiteral("UPDATE devices SET name = :name WHERE uid = :uid"),
               {{QStringLiteral("name"), newName}, {QStringLiteral("uid"), uid}}, &renamed) &&
           renamed > 0;
}

// identity is recomputed from the new values, while name, reg_group, uid and addtime stay as they
// were.
bool PlantCatalogueStore::update(const QString &uid, const NewDevice &device)
{
    const QString ip = device.isStatic ? device.ip : QString::fromLatin1(kPlaceholderIp);
    int updated = 0;
    // An entry of the same identity refuses it (the identity is unique).
    return run(QStringLiteral("UPDATE devices SET identity = :identity, udisk_uid = :udisk_uid, "
                              "is_static = :is_static, ip = :ip, dev_type = :dev_type "
                              "WHERE uid = :uid"),
               {{QStringLiteral("identity"), identity(device.isStatic, device.udiskUid, ip)},
                {QStringLiteral("udisk_uid"), device.udiskUid},
                {QStringLiteral("is_static"), device.isStatic ? 1 : 0},
                {QStringLiteral("ip"), ip},
                {QStringLiteral("dev_type"), device.devType},
                {QStringLiteral("uid"), uid}},
               &updated) &&
           updated > 0;
}

// Unlike rename(), it reports true even when no device had that regGroup.
bool PlantCatalogueStore::remove(const QString &regGroup)
{
    // Its shortcuts go with it (ON DELETE CASCADE).
    return run(QStringLiteral("DELETE FROM devices WHERE reg_group = :reg_group"),
               {{QStringLiteral("reg_group"), regGroup}});
}

bool PlantCatalogueStore::clear()
{
    return run(QStringLiteral("DELETE FROM devices"), {});
}

QList<UdiskDevDef> PlantCatalogueStore::load()
{
    // Forces a fresh read; the order is readServer()'s reg_group order, or the copy's when the
    // copy is served.
    m_read = false;
    read();
    QList<UdiskDevDef> records;
    for (const QJsonValue &device : qAsConst(m_devices))
        records.append(deviceFrom(device.toObject()));
    return records;
}

void PlantCatalogueStore::read()
{
    // The snapshot is reused until a caller clears m_read; loadShortcuts() relies on this to pair
    // with the load() before it.
    if (m_read)
        return;
    m_read = true;
    QJsonArray devices;
    QJsonArray shortcuts;
    QString serverIdentity;
    // Reset on each read, so a server that no longer counts as replaced, e.g. after restore(),
    // takes writes again.
    m_replaced = false;
    if (readServer(&devices, &shortcuts, &serverIdentity)) {
        // The empty flag only matters when the copy carries no identity; see
        // copyIsOfAnotherServer().
        if (!copyIsOfAnotherServer(serverIdentity, devices.isEmpty() && shortcuts.isEmpty())) {
            m_devices = devices;
            m_shortcuts = shortcuts;
            m_identity = serverIdentity;
            m_readOnly = false;
            // The copy is refreshed on every successful read, so the fallback holds the latest
            // server state.
            keepCopy();
            return;
        }
        m_replaced = true;
        m_error = QCoreApplication::translate(
            "PlantCatalogueStore", "工厂数据库是新的或已被替换：本电脑保留上次读取的设备列表副本"
                                   "（velkorctl db restore 把它恢复到工厂数据库）");
    }
    // Both an unreachable and a replaced server end here; the uri is logged redacted.
    qCWarning(lcCatalogue).noquote() << "plant catalogue" << PlantDatabase::redacted(m_uri)
                                     << "not read:" << m_error << "- serving the last copy";
    m_readOnly = true;
    // No copy, or one of another uri, leaves an empty catalogue instead of stale rows from an
    // earlier read.
    if (!readCopy()) {
        m_devices = QJsonArray();
        m_shortcuts = QJsonArray();
    }
}

// readCopy() overwrites m_devices, m_shortcuts and m_identity, so they are saved first and put
// back unless the copy is judged another server's; in that case the copy's contents stay loaded
// for read() to serve.
bool PlantCatalogueStore::copyIsOfAnotherServer(const QString &identity, bool serverEmpty)
{
    QJsonArray devices = m_devices;
    QJsonArray shortcuts = m_shortcuts;
    const QString kept = m_identity;
    // Without a usable copy there is nothing to keep, so the server is taken.
    if (!readCopy())
        return false;
    // A copy without an identity was kept by an older version: only an empty server is
    // taken for another one then.
    const bool another = m_identity.isEmpty()
                             ? serverEmpty && !(m_devices.isEmpty() && m_shortcuts.isEmpty())
                             : m_identity != identity && !m_replacedHere.contains(m_identity);
    // E.g. copy identity A, server identity B: another, unless B's velkor_replaces lists A, which
    // restore() writes when it fills B from A's copy.
    if (!another) {
        m_devices = devices;
        m_shortcuts = shortcuts;
        m_identity = kept;
    }
    return another;
}

// All four selects share one repeatable-read, read-only transaction; each runs only if the one
// before succeeded and left no error, and any failure rolls back and keeps the driver's message.
bool PlantCatalogueStore::readServer(QJsonArray *devices, QJsonArray *shortcuts, QString *identity)
{
    QSqlDatabase db = PlantDatabase::connection(m_uri, &m_error);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // One snapshot for both: no shortcut of a device that is not listed.
    const bool read =
        query.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")) &&
        query.exec(QStringLiteral("SELECT %1 FROM devices ORDER BY reg_group")
                       .arg(copiedDeviceColumns().join(QStringLiteral(", "))));
    while (read && query.next())
        devices->append(rowOf(query));
    const bool readShortcuts =
        read && !query.lastError().isValid() &&
        query.exec(QStringLiteral("SELECT id, reg_group, path, name FROM shortcuts ORDER BY id"));
    while (readShortcuts && query.next())
        shortcuts->append(rowOf(query));
    const bool readIdentity = readShortcuts && !query.lastError().isValid() &&
                              query.exec(QStringLiteral("SELECT id FROM velkor_identity"));
    // An empty velkor_identity leaves *identity as passed in, which read() passes empty.
    if (readIdentity && query.next())
        *identity = query.value(0).toString();
    const bool readReplaced = readIdentity && !query.lastError().isValid() &&
                              query.exec(QStringLiteral("SELECT id FROM velkor_replaces"));
    // Refilled on every read, even one that fails further on.
    m_replacedHere.clear();
    while (readReplaced && query.next())
        m_replacedHere.insert(query.value(0).toString());
    if (!readReplaced || query.lastError().isValid()) {
        m_error = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    query.exec(QStringLiteral("COMMIT"));
    m_error.clear();
    return true;
}

// The database entry is the redacted uri that readCopy() compares, so a copy is only served back
// for the same server.
void PlantCatalogueStore::keepCopy() const
{
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("database"), PlantDatabase::redacted(m_uri)},
                                  {QStringLiteral("identity"), m_identity},
                                  {QStringLiteral("devices"), m_devices},
                                  {QStringLiteral("shortcuts"), m_shortcuts}})
            .toJson(QJsonDocument::Compact);
    QFile current(copyPath());
    // An unchanged copy is not rewritten, sparing a write on each load.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return;
    QDir().mkpath(QFileInfo(copyPath()).absolutePath());
    // QSaveFile replaces the old copy only on commit(), so a failed write leaves the previous copy
    // in place; the failure is only logged.
    QSaveFile file(copyPath());
    // It names the plant database: for this account only.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcCatalogue).noquote() << "plant catalogue: no copy kept in" << copyPath();
}

bool PlantCatalogueStore::readCopy()
{
    QFile file(copyPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject copy = QJsonDocument::fromJson(file.readAll()).object();
    // A copy of another server's catalogue is not this one's.
    if (copy.value(QStringLiteral("database")).toString() != PlantDatabase::redacted(m_uri))
        return false;
    // The members change only after the uri matched, so a refused copy leaves the current snapshot
    // as it is.
    m_devices = copy.value(QStringLiteral("devices")).toArray();
    m_shortcuts = copy.value(QStringLiteral("shortcuts")).toArray();
    m_identity = copy.value(QStringLiteral("identity")).toString();
    return true;
}

bool PlantCatalogueStore::saveShortcut(const UdiskDevDef &device, const QString &path,
                                       const QString &name)
{
    // A device without regGroup is refused before any statement; otherwise the shortcut gets a
    // fresh UUID id, shown to callers as scFile through shortcutKey().
    return !device.regGroup.isEmpty() &&
           run(StoreTables::shortcuts().insert(shortcutColumns()),
               {{QStringLiteral("id"), QUuid::createUuid().toString()},
                {QStringLiteral("reg_group"), device.regGroup},
                {QStringLiteral("path"), path},
                {QStringLiteral("name"), name}});
}

QList<UdiskDevDef> PlantCatalogueStore::loadShortcuts(const QList<UdiskDevDef> &devices)
{
    // Uses the snapshot without re-reading; shortcuts of devices not in the list are left out, and
    // the result follows the order of devices, then the stored order.
    read();
    QList<UdiskDevDef> records;
    for (const UdiskDevDef &device : devices) {
        for (const QJsonValue &value : qAsConst(m_shortcuts)) {
            const QJsonObject row = value.toObject();
            if (row.value(QStringLiteral("reg_group")).toString() != device.regGroup)
                continue;
            // Each shortcut starts as a copy of its device, so it carries the device's ip, type
            // and regGroup.
            UdiskDevDef shortcut = device;
            shortcut.isShortcut = true;
            shortcut.scPath = row.value(QStringLiteral("path")).toString();
            shortcut.scFile = shortcutKey(row.value(QStringLiteral("id")).toString());
            shortcut.name = row.value(QStringLiteral("name")).toString();
            records.append(shortcut);
        }
    }
    return records;
}

bool PlantCatalogueStore::renameShortcut(const QString &scFile, const QString &newName)
{
    int renamed = 0;
    return run(QStringLiteral("UPDATE shortcuts SET name = :name WHERE id = :id"),
               {{QStringLiteral("name"), newName}, {QStringLiteral("id"), shortcutId(scFile)}},
               &renamed) &&
           renamed > 0;
}

bool PlantCatalogueStore::removeShortcut(const QString &scFile)
{
    int removed = 0;
    return run(QStringLiteral("DELETE FROM shortcuts WHERE id = :id"),
               {{QStringLiteral("id"), shortcutId(scFile)}}, &removed) &&
           removed > 0;
}

bool PlantCatalogueStore::clearShortcuts()
{
    return run(QStringLiteral("DELETE FROM shortcuts"), {});
}

bool PlantCatalogueStore::adopt(IniCatalogueStore &local, int *devicesAdded, int *shortcutsAdded)
{
    // The rollback puts m_copying back on every return, so run() writes even while the server
    // counts as replaced.
    const QScopedValueRollback<bool> copying(m_copying, true);
    *devicesAdded = 0;
    *shortcutsAdded = 0;
    QHash<QString, QString> devTypes;
    // dev_type below is looked up in devTypes by regGroup.
    const QList<UdiskDevDef> devices = local.load(&devTypes);
    QHash<QString, QString> plantGroups; // the local key of a device, its key here
    for (const UdiskDevDef &device : devices) {
        const QString key = identity(device.isStatic, device.udiskUid, device.ip);
        int added = 0;
        // The local regGroup is offered as the plant key; if the identity exists already, 0 rows
        // are added and the existing entry stays.
        if (!run(insertDevice(),
                 {{QStringLiteral("identity"), key},
                  {QStringLiteral("reg_group"), device.regGroup},
                  {QStringLiteral("udisk_uid"), device.udiskUid},
                  {QStringLiteral("is_static"), device.isStatic ? 1 : 0},
                  {QStringLiteral("ip"), device.ip},
                  {QStringLiteral("dev_type"), devTypes.value(device.regGroup)},
                  {QStringLiteral("name"), device.name},
                  {QStringLiteral("uid"), device.uid},
                  {QStringLiteral("ver"), device.ver},
                  {QStringLiteral("addtime"), QDateTime::fromSecsSinceEpoch(device.addTime)
                                                  .toString(QLatin1String(kTimeFormat))}},
                 &added))
            return false;
        *devicesAdded += added;
        // The plant's reg_group for this identity is looked up afterwards, whether just inserted
        // or another PC's, so the device's shortcuts join the entry that stays. E.g. local {L}
        // matching plant {P} maps L to P.
        QSqlDatabase db = PlantDatabase::connection(m_uri, &m_error);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT reg_group FROM devices WHERE identity = ?"));
        query.addBindValue(key);
        if (!db.isValid() || !query.exec() || !query.next()) {
            if (m_error.isEmpty())
                m_error = query.lastError().text();
            return false;
        }
        plantGroups.insert(device.regGroup, query.value(0).toString());
    }
    // Only shortcuts of these devices come back, so each one's regGroup is in plantGroups.
    for (const UdiskDevDef &shortcut : local.loadShortcuts(devices)) {
        const QString group = plantGroups.value(shortcut.regGroup);
        int added = 0;
        // A shortcut with the same plant device, path and name is skipped, which makes a second
        // adopt() add nothing; ON CONFLICT covers an id already there, the id being the shortcut
        // file's base name.
        if (!run(StoreTables::shortcuts().insertWhere(
                     shortcutColumns(),
                     QStringLiteral("NOT EXISTS (SELECT 1 FROM shortcuts WHERE reg_group = "
                                    ":reg_group AND path = :path AND name = :name) "
                                    "ON CONFLICT DO NOTHING")),
                 {{QStringLiteral("id"), QFileInfo(shortcut.scFile).completeBaseName()},
                  {QStringLiteral("reg_group"), group},
                  {QStringLiteral("path"), shortcut.scPath},
                  {QStringLiteral("name"), shortcut.name}},
                 &added))
            return false;
        *shortcutsAdded += added;
    }
    return true;
}

bool PlantCatalogueStore::restore(int *devicesAdded, int *shortcutsAdded)
{
    // Statements run between BEGIN and COMMIT on the connection from PlantDatabase::connection();
    // failed() issues ROLLBACK before returning false.
    const QScopedValueRollback<bool> copying(m_copying, true);
    *devicesAdded = 0;
    *shortcutsAdded = 0;
    if (!readCopy()) {
        m_error = QStringLiteral("this PC keeps no copy of the catalogue of ") +
                  PlantDatabase::redacted(m_uri);
        return false;
    }
    // Taken before the loops; m_identity still names the server the copy was read from, which goes
    // into velkor_replaces so copyIsOfAnotherServer() on other PCs accepts this server.
    const QJsonArray devices = m_devices;
    const QJsonArray shortcuts = m_shortcuts;
    QSqlDatabase db = PlantDatabase::connection(m_uri, &m_error);
    if (!db.isValid())
        return false;
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN"))) {
        m_error = begin.lastError().text();
        return false;
    }
    const auto failed = [&] {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // The other PCs that kept a copy of the same server take this one as its successor.
    if (!m_identity.isEmpty() && !run(StoreTables::replaces().insert({QStringLiteral("id")}) +
                                          QStringLiteral(" ON CONFLICT DO NOTHING"),
                                      {{QStringLiteral("id"), m_identity}}))
        return failed();
    // What the server holds already stays as it is.
    for (const QJsonValue &value : devices) {
        const QJsonObject row = value.toObject();
        int added = 0;
        QVariantMap values;
        for (const QString &column : StoreTables::devices().valueColumns())
            values.insert(column, row.value(column).toString());
        // Numbers as the table keeps them, whatever the copy's JSON made of them.
        values.insert(QStringLiteral("is_static"), row.value(QStringLiteral("is_static")).toInt());
        values.insert(QStringLiteral("ver"), row.value(QStringLiteral("ver")).toInt());
        values.insert(QStringLiteral("identity"),
                      identity(row.value(QStringLiteral("is_static")).toInt() != 0,
                               row.value(QStringLiteral("udisk_uid")).toString(),
                               row.value(QStringLiteral("ip")).toString()));
        if (!run(insertDevice(), values, &added))
            return failed();
        *devicesAdded += added;
    }
    for (const QJsonValue &value : shortcuts) {
        const QJsonObject row = value.toObject();
        int added = 0;
        QVariantMap values;
        for (const QString &column : shortcutColumns())
            values.insert(column, row.value(column).toString());
        // A shortcut whose reg_group has no device on the server is skipped, e.g. when the server
        // kept another entry for that identity under another reg_group; an existing id is skipped
        // by ON CONFLICT.
        if (!run(StoreTables::shortcuts().insertWhere(
                     shortcutColumns(),
                     QStringLiteral("EXISTS (SELECT 1 FROM devices WHERE reg_group = :reg_group) "
                                    "ON CONFLICT DO NOTHING")),
                 values, &added))
            return failed();
        *shortcutsAdded += added;
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        m_error = commit.lastError().text();
        return failed();
    }
    // The server is this catalogue's now: the next read keeps it.
    m_identity = PlantDatabase::identity(db);
    keepCopy();
    m_read = false;
    read();
    // True only when that re-read reached the server and took it.
    return !m_readOnly;
}
