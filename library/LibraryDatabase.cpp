#include "library/LibraryDatabase.h"

#include "library/ProgramName.h"
#include "store/SqlConnections.h"
#include "store/SqlTransaction.h"
#include "store/StoreSchema.h"
#include "store/StoreTables.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Each schema step as a build first released it; a released step is never changed, only new
// ones added.
const StoreSchema &schema()
{
    using S = SchemaChange;
    using namespace StoreTables;
    static const StoreSchema steps(
        SqlDialect::SQLite,
        {
            {
                S::addTable(programs()),
                S::addTable(revisions()),
                S::addIndex("revisions_sha256", revisions(), "sha256"),
                S::addTable(approvals()),
                S::addIndex("approvals_device", approvals(), "program_id, device, id"),
                S::addTable(deviceCopies()),
            },
            {
                S::addTable(deviceGroups()),
                S::addIndex("device_groups_device", deviceGroups(), "device"),
            },
            {
                S::addColumn(revisions(), "review"),
                S::addColumn(revisions(), "device"),
                S::addColumn(revisions(), "reviewed_time"),
                S::addColumn(revisions(), "reviewed_by"),
                S::addTable(machineRequests()),
            },
        });
    return steps;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("velkor-library-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isBusy(const QSqlError &error)
{
    // SQLITE_BUSY and SQLITE_LOCKED
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

LibraryRevision revisionFrom(const QSqlQuery &query, const QString &program)
{
    // Columns: number, sha256, size, time, host_id, host_name, user_name, comment, source
    LibraryRevision revision;
    revision.program = program;
    revision.number = query.value(0).toInt();
    revision.sha256 = QByteArray::fromHex(query.value(1).toString().toLatin1());
    revision.size = query.value(2).toLongLong();
    revision.timeMs = query.value(3).toLongLong();
    revision.hostId = query.value(4).toString();
    revision.hostName = query.value(5).toString();
    revision.user = query.value(6).toString();
    revision.comment = query.value(7).toString();
    LibraryRevision::sourceFromKey(query.value(8).toString(), &revision.source);
    return revision;
}

const char kRevisionColumns[] =
    "number, sha256, size, time, host_id, host_name, user_name, comment, source";

LibraryApproval approvalFrom(const QSqlQuery &query, const QString &program)
{
    // Columns: device, action, revision, folder, time, host_id, host_name, user_name
    LibraryApproval approval;
    approval.program = program;
    approval.device = query.value(0).toString();
    LibraryApproval::actionFromKey(query.value(1).toString(), &approval.action);
    approval.revision = query.value(2).toInt();
    approval.folder = query.value(3).toString();
    approval.timeMs = query.value(4).toLongLong();
    approval.hostId = query.value(5).toString();
    approval.hostName = query.value(6).toString();
    approval.user = query.value(7).toString();
    return approval;
}

const char kApprovalColumns[] =
    "device, action, revision, folder, time, host_id, host_name, user_name";

} // namespace

const int LibraryDatabase::kSchemaVersion = schema().version();

LibraryDatabase::LibraryDatabase(const QString &path)
    : m_path(path), m_connectionName(nextConnectionName())
{}

LibraryDatabase::~LibraryDatabase()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

LibraryError LibraryDatabase::failure(const QSqlQuery &query)
{
    return failure(query.lastError());
}

LibraryError LibraryDatabase::failure(const QSqlError &error)
{
    if (isBusy(error))
        return LibraryError(LibraryError::DatabaseBusy, {m_path});
    return LibraryError(LibraryError::DatabaseFailed, {error.text()});
}

LibraryError LibraryDatabase::open()
{
    if (m_db.isOpen())
        return LibraryError();
    if (!m_db.isValid()) {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return LibraryError(LibraryError::StoreUnwritable,
                                {QFileInfo(m_path).absolutePath(), QStringLiteral("mkdir")});
        m_db = SqlConnections::add(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    if (!m_db.open())
        return LibraryError(LibraryError::DatabaseFailed, {m_db.lastError().text()});
    const LibraryError schema = bringUpSchema();
    if (schema.failed())
        m_db.close();
    return schema;
}

LibraryError LibraryDatabase::bringUpSchema()
{
    QSqlQuery query(m_db);
    const auto version = [&](int *found) {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            return false;
        *found = query.value(0).toInt();
        query.finish();
        return true;
    };
    const auto newer = [&](int found) {
        return LibraryError(LibraryError::DatabaseNewer,
                            {m_path, QString::number(found), QString::number(kSchemaVersion)});
    };
    int found = 0;
    if (!version(&found))
        return failure(query);
    if (found > kSchemaVersion)
        return newer(found);
    if (found == kSchemaVersion)
        return LibraryError();
    // A file of its own, written by one program at a time: WAL lets readers on meanwhile.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return failure(query);
    query.finish();
    SqlTransaction transaction(m_db);
    if (!transaction.begin(SqlTransaction::Immediate))
        return failure(transaction.error());
    // Under the lock: another program may have brought it up meanwhile.
    if (!version(&found))
        return failure(query);
    if (found > kSchemaVersion)
        return newer(found);
    if (!schema().bringUp(query, found) ||
        !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)))
        return failure(query);
    query.finish();
    return transaction.commit() ? LibraryError() : failure(transaction.error());
}

LibraryError LibraryDatabase::findProgram(const QString &name, qint64 *id, QString *kept)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id, name FROM programs WHERE name_key = :key"));
    query.bindValue(QStringLiteral(":key"), ProgramName::key(name));
    if (!query.exec())
        return failure(query);
    *id = 0;
    if (query.next()) {
        *id = query.value(0).toLongLong();
        *kept = query.value(1).toString();
    }
    return LibraryError();
}

LibraryError LibraryDatabase::openProgram(const QString &name, qint64 *id, QString *kept)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    if (const LibraryError found = findProgram(name, id, kept); found.failed())
        return found;
    return *id == 0 ? LibraryError(LibraryError::NoSuchProgram, {name}) : LibraryError();
}

LibraryError LibraryDatabase::write(const std::function<LibraryError(QSqlQuery &)> &work)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    // The write lock first: the reads that decide and the writes are one step. A failure of
    // work rolls back.
    SqlTransaction transaction(m_db);
    if (!transaction.begin(SqlTransaction::Immediate))
        return failure(transaction.error());
    QSqlQuery query(m_db);
    if (const LibraryError done = work(query); done.failed())
        return done;
    query.finish();
    return transaction.commit() ? LibraryError() : failure(transaction.error());
}

LibraryError LibraryDatabase::addRevision(const QString &name, LibraryRevision *revision,
                                          bool *added)
{
    *added = false;
    bool written = false;
    const LibraryError result = write([&](QSqlQuery &query) {
        qint64 id = 0;
        QString kept;
        if (const LibraryError found = findProgram(name, &id, &kept); found.failed())
            return found;
        if (id == 0) {
            query.prepare(StoreTables::programs().insert(StoreTables::programs().valueColumns()));
            query.bindValue(QStringLiteral(":name"), name);
            query.bindValue(QStringLiteral(":name_key"), ProgramName::key(name));
            query.bindValue(QStringLiteral(":created"), revision->timeMs);
            if (!query.exec())
                return failure(query);
            id = query.lastInsertId().toLongLong();
            kept = name;
        }
        query.prepare(QStringLiteral("SELECT %1 FROM revisions WHERE program_id = :id "
                                     "ORDER BY number DESC LIMIT 1")
                          .arg(QLatin1String(kRevisionColumns)));
        query.bindValue(QStringLiteral(":id"), id);
        if (!query.exec())
            return failure(query);
        int latest = 0;
        if (query.next()) {
            const LibraryRevision last = revisionFrom(query, kept);
            if (last.sha256 == revision->sha256) {
                *revision = last;
                return LibraryError();
            }
            latest = last.number;
        }
        query.finish();
        revision->program = kept;
        revision->number = latest + 1;
        query.prepare(StoreTables::revisions().insert(StoreTables::revisions().valueColumns()));
        query.bindValue(QStringLiteral(":program_id"), id);
        query.bindValue(QStringLiteral(":number"), revision->number);
        query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(revision->sha256.toHex()));
        query.bindValue(QStringLiteral(":size"), revision->size);
        query.bindValue(QStringLiteral(":time"), revision->timeMs);
        query.bindValue(QStringLiteral(":host_id"), revision->hostId);
        query.bindValue(QStringLiteral(":host_name"), revision->hostName);
        query.bindValue(QStringLiteral(":user_name"), revision->user);
        query.bindValue(QStringLiteral(":comment"), revision->comment);
        query.bindValue(QStringLiteral(":source"), LibraryRevision::sourceKey(revision->source));
        if (!query.exec())
            return failure(query);
        written = true;
        return LibraryError();
    });
    if (result.failed())
        return result;
    *added = written;
    return LibraryError();
}

LibraryError LibraryDatabase::revisions(const QString &name, QVector<LibraryRevision> *revisions)
{
    revisions->clear();
    qint64 id = 0;
    QString kept;
    if (const LibraryError found = openProgram(name, &id, &kept); found.failed())
        return found;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT %1 FROM revisions WHERE program_id = :id ORDER BY number")
                      .arg(QLatin1String(kRevisionColumns)));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        return failure(query);
    while (query.next())
        revisions->append(revisionFrom(query, kept));
    return LibraryError();
}

LibraryError LibraryDatabase::programs(QStringList *names)
{
    names->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT name FROM programs ORDER BY name_key")))
        return failure(query);
    while (query.next())
        names->append(query.value(0).toString());
    return LibraryError();
}

LibraryError LibraryDatabase::revision(const QString &name, int number, LibraryRevision *revision)
{
    qint64 id = 0;
    QString kept;
    if (const LibraryError found = openProgram(name, &id, &kept); found.failed())
        return found;
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT %1 FROM revisions WHERE program_id = :id AND number = :number")
            .arg(QLatin1String(kRevisionColumns)));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":number"), number);
    if (!query.exec())
        return failure(query);
    if (!query.next())
        return LibraryError(LibraryError::NoSuchRevision,
                            {kept, QStringLiteral("r%1").arg(number)});
    *revision = revisionFrom(query, kept);
    return LibraryError();
}

LibraryError LibraryDatabase::recordApproval(LibraryApproval *approval, bool *changed)
{
    *changed = false;
    bool written = false;
    const LibraryError result = write([&](QSqlQuery &query) {
        qint64 id = 0;
        QString kept;
        if (const LibraryError found = findProgram(approval->program, &id, &kept); found.failed())
            return found;
        if (id == 0)
            return LibraryError(LibraryError::NoSuchProgram, {approval->program});
        approval->program = kept;
        const bool approving = approval->action == LibraryApproval::Action::Approve;
        if (approving) {
            query.prepare(QStringLiteral(
                "SELECT 1 FROM revisions WHERE program_id = :id AND number = :number"));
            query.bindValue(QStringLiteral(":id"), id);
            query.bindValue(QStringLiteral(":number"), approval->revision);
            if (!query.exec())
                return failure(query);
            if (!query.next())
                return LibraryError(LibraryError::NoSuchRevision,
                                    {kept, QStringLiteral("r%1").arg(approval->revision)});
            query.finish();
        }
        const QString group = LibraryApproval::groupOf(approval->device);
        if (approving && !group.isEmpty()) {
            // Only a group with members: a mistyped name approves nothing.
            query.prepare(QStringLiteral("SELECT 1 FROM device_groups WHERE name_key = :key"));
            query.bindValue(QStringLiteral(":key"), group);
            if (!query.exec())
                return failure(query);
            if (!query.next())
                return LibraryError(LibraryError::NoSuchGroup, {group});
            query.finish();
        }
        query.prepare(QStringLiteral("SELECT %1 FROM approvals WHERE program_id = :id AND "
                                     "device = :device ORDER BY id DESC LIMIT 1")
                          .arg(QLatin1String(kApprovalColumns)));
        query.bindValue(QStringLiteral(":id"), id);
        query.bindValue(QStringLiteral(":device"), approval->device);
        if (!query.exec())
            return failure(query);
        const bool inForce =
            query.next() && approvalFrom(query, kept).action == LibraryApproval::Action::Approve;
        if (!approving && !inForce) {
            QString covering;
            if (group.isEmpty()) {
                query.finish();
                if (const LibraryError looked = coveringGroup(id, approval->device, &covering);
                    looked.failed())
                    return looked;
            }
            if (!covering.isEmpty())
                return LibraryError(LibraryError::ApprovedThroughGroup,
                                    {kept, approval->device, covering});
            return LibraryError(LibraryError::NotApproved, {kept, approval->device});
        }
        if (approving && inForce) {
            const LibraryApproval holding = approvalFrom(query, kept);
            if (holding.revision == approval->revision && holding.folder == approval->folder) {
                *approval = holding;
                return LibraryError();
            }
        }
        query.finish();
        query.prepare(StoreTables::approvals().insert(StoreTables::approvals().valueColumns()));
        query.bindValue(QStringLiteral(":program_id"), id);
        query.bindValue(QStringLiteral(":device"), approval->device);
        query.bindValue(QStringLiteral(":action"), LibraryApproval::actionKey(approval->action));
        query.bindValue(QStringLiteral(":revision"),
                        approving ? QVariant(approval->revision) : QVariant(QVariant::Int));
        query.bindValue(QStringLiteral(":folder"),
                        approving ? QVariant(approval->folder) : QVariant(QVariant::String));
        query.bindValue(QStringLiteral(":time"), approval->timeMs);
        query.bindValue(QStringLiteral(":host_id"), approval->hostId);
        query.bindValue(QStringLiteral(":host_name"), approval->hostName);
        query.bindValue(QStringLiteral(":user_name"), approval->user);
        if (!query.exec())
            return failure(query);
        written = true;
        return LibraryError();
    });
    if (result.failed())
        return result;
    *changed = written;
    return LibraryError();
}

LibraryError LibraryDatabase::approvalHistory(const QString &name,
                                              QVector<LibraryApproval> *history)
{
    return selectApprovals(name, QStringLiteral("program_id = :id"), history);
}

LibraryError LibraryDatabase::approvalsInForce(const QString &name,
                                               QVector<LibraryApproval> *approvals)
{
    // The latest entry of each device, when it approves.
    return selectApprovals(
        name,
        QStringLiteral("id IN (SELECT MAX(id) FROM approvals WHERE "
                       "program_id = :id GROUP BY device) AND action = 'approve'"),
        approvals);
}

LibraryError LibraryDatabase::selectApprovals(const QString &name, const QString &where,
                                              QVector<LibraryApproval> *approvals)
{
    approvals->clear();
    qint64 id = 0;
    QString kept;
    if (const LibraryError found = openProgram(name, &id, &kept); found.failed())
        return found;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT %1 FROM approvals WHERE %2 ORDER BY id")
                      .arg(QLatin1String(kApprovalColumns), where));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        return failure(query);
    while (query.next())
        approvals->append(approvalFrom(query, kept));
    return LibraryError();
}

LibraryError LibraryDatabase::coveringGroup(qint64 programId, const QString &device, QString *group)
{
    group->clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT g.name FROM approvals a JOIN device_groups g ON a.device = '@' || g.name_key "
        "WHERE g.device = :device AND a.action = 'approve' AND a.id IN (SELECT MAX(id) FROM "
        "approvals WHERE program_id = :id GROUP BY device) ORDER BY a.id DESC LIMIT 1"));
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":id"), programId);
    if (!query.exec())
        return failure(query);
    if (query.next())
        *group = query.value(0).toString();
    return LibraryError();
}

LibraryError LibraryDatabase::approvedFor(const QString &device, QVector<Approved> *approved)
{
    approved->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    // The latest entry of each program for the device and for each of its groups; the device's
    // own first, then the groups' latest first.
    query.prepare(QStringLiteral(
        "SELECT p.name, a.revision, a.folder, r.sha256, g.name, p.name_key FROM approvals a "
        "JOIN programs p ON p.id = a.program_id "
        "JOIN revisions r ON r.program_id = a.program_id AND r.number = a.revision "
        "LEFT JOIN device_groups g ON a.device = '@' || g.name_key AND g.device = :member "
        "WHERE a.id IN (SELECT MAX(id) FROM approvals WHERE device = :device OR device IN "
        "(SELECT '@' || name_key FROM device_groups WHERE device = :grouped) "
        "GROUP BY program_id, device) AND a.action = 'approve' "
        "ORDER BY p.name_key, g.name IS NOT NULL, a.id DESC"));
    query.bindValue(QStringLiteral(":member"), device);
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":grouped"), device);
    if (!query.exec())
        return failure(query);
    QString lastKey;
    while (query.next()) {
        const QString key = query.value(5).toString();
        if (!approved->isEmpty() && key == lastKey)
            continue;
        lastKey = key;
        Approved entry;
        entry.program = query.value(0).toString();
        entry.revision = query.value(1).toInt();
        entry.folder = query.value(2).toString();
        entry.sha256 = QByteArray::fromHex(query.value(3).toString().toLatin1());
        entry.group = query.value(4).toString();
        approved->append(entry);
    }
    return LibraryError();
}

LibraryError LibraryDatabase::devicesWithApprovals(QStringList *devices)
{
    devices->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral(
            "WITH held AS (SELECT device FROM approvals WHERE id IN (SELECT MAX(id) FROM "
            "approvals GROUP BY program_id, device) AND action = 'approve') "
            "SELECT device FROM held WHERE device NOT LIKE '@%' UNION "
            "SELECT g.device FROM device_groups g JOIN held h ON h.device = '@' || g.name_key "
            "ORDER BY 1")))
        return failure(query);
    while (query.next())
        devices->append(query.value(0).toString());
    return LibraryError();
}

LibraryError LibraryDatabase::addToGroup(const QString &group, const QStringList &devices,
                                         int *changed)
{
    *changed = 0;
    return write([&](QSqlQuery &query) {
        const QString key = group.toUpper();
        // The name as first given stays the group's.
        query.prepare(
            QStringLiteral("SELECT name FROM device_groups WHERE name_key = :key LIMIT 1"));
        query.bindValue(QStringLiteral(":key"), key);
        if (!query.exec())
            return failure(query);
        const QString kept = query.next() ? query.value(0).toString() : group;
        query.finish();
        const StoreTable &table = StoreTables::deviceGroups();
        for (const QString &device : devices) {
            query.prepare(table.insert(table.valueColumns(), QStringLiteral("INSERT OR IGNORE")));
            query.bindValue(QStringLiteral(":name_key"), key);
            query.bindValue(QStringLiteral(":name"), kept);
            query.bindValue(QStringLiteral(":device"), device.toUpper());
            if (!query.exec())
                return failure(query);
            *changed += query.numRowsAffected();
        }
        return LibraryError();
    });
}

LibraryError LibraryDatabase::removeFromGroup(const QString &group, const QStringList &devices,
                                              int *changed)
{
    *changed = 0;
    return write([&](QSqlQuery &query) {
        for (const QString &device : devices) {
            query.prepare(QStringLiteral(
                "DELETE FROM device_groups WHERE name_key = :key AND device = :device"));
            query.bindValue(QStringLiteral(":key"), group.toUpper());
            query.bindValue(QStringLiteral(":device"), device.toUpper());
            if (!query.exec())
                return failure(query);
            *changed += query.numRowsAffected();
        }
        return LibraryError();
    });
}

LibraryError LibraryDatabase::groupMembers(const QString &group, QStringList *devices,
                                           QString *kept)
{
    devices->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT name, device FROM device_groups WHERE name_key = :key ORDER BY device"));
    query.bindValue(QStringLiteral(":key"), group.toUpper());
    if (!query.exec())
        return failure(query);
    while (query.next()) {
        if (kept)
            *kept = query.value(0).toString();
        devices->append(query.value(1).toString());
    }
    return devices->isEmpty() ? LibraryError(LibraryError::NoSuchGroup, {group}) : LibraryError();
}

LibraryError LibraryDatabase::groups(QStringList *names)
{
    names->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral(
            "SELECT MIN(name) FROM device_groups GROUP BY name_key ORDER BY name_key")))
        return failure(query);
    while (query.next())
        names->append(query.value(0).toString());
    return LibraryError();
}

LibraryError LibraryDatabase::revisionWithContent(const QString &name, const QByteArray &sha256,
                                                  int *number)
{
    *number = 0;
    qint64 id = 0;
    QString kept;
    if (const LibraryError found = openProgram(name, &id, &kept); found.failed())
        return found;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT MAX(number) FROM revisions WHERE program_id = :id AND sha256 = :sha256"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(sha256.toHex()));
    if (!query.exec())
        return failure(query);
    if (query.next())
        *number = query.value(0).toInt();
    return LibraryError();
}

LibraryError LibraryDatabase::revisionsWithContent(const QByteArray &sha256,
                                                   QVector<LibraryRevision> *revisions)
{
    revisions->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT p.name, r.number FROM revisions r "
                                 "JOIN programs p ON p.id = r.program_id "
                                 "WHERE r.sha256 = :sha256 ORDER BY p.name_key, r.number"));
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(sha256.toHex()));
    if (!query.exec())
        return failure(query);
    while (query.next()) {
        LibraryRevision revision;
        revision.program = query.value(0).toString();
        revision.number = query.value(1).toInt();
        revision.sha256 = sha256;
        revisions->append(revision);
    }
    return LibraryError();
}

LibraryError LibraryDatabase::isProgram(const QString &name, bool *known)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    qint64 id = 0;
    QString kept;
    const LibraryError found = findProgram(name, &id, &kept);
    *known = id != 0;
    return found;
}

LibraryError LibraryDatabase::knownCopy(const QString &device, const QString &devicePath,
                                        qint64 size, qint64 mtime, QByteArray *sha256)
{
    sha256->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT sha256 FROM device_copies WHERE device = :device AND "
                                 "path_key = :key AND size = :size AND mtime = :mtime"));
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":key"), ProgramName::key(devicePath));
    query.bindValue(QStringLiteral(":size"), size);
    query.bindValue(QStringLiteral(":mtime"), mtime);
    if (!query.exec())
        return failure(query);
    if (query.next())
        *sha256 = QByteArray::fromHex(query.value(0).toString().toLatin1());
    return LibraryError();
}

LibraryError LibraryDatabase::knownCopies(const QString &device, QHash<QString, KnownCopy> *copies)
{
    copies->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT path_key, size, mtime, sha256 FROM device_copies WHERE device = :device"));
    query.bindValue(QStringLiteral(":device"), device);
    if (!query.exec())
        return failure(query);
    while (query.next()) {
        copies->insert(query.value(0).toString(),
                       {query.value(1).toLongLong(), query.value(2).toLongLong(),
                        QByteArray::fromHex(query.value(3).toString().toLatin1())});
    }
    return LibraryError();
}

LibraryError LibraryDatabase::rememberCopy(const QString &device, const QString &devicePath,
                                           qint64 size, qint64 mtime, const QByteArray &sha256,
                                           qint64 timeMs)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(StoreTables::deviceCopies().insert(StoreTables::deviceCopies().valueColumns(),
                                                     QStringLiteral("INSERT OR REPLACE")));
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":path_key"), ProgramName::key(devicePath));
    query.bindValue(QStringLiteral(":size"), size);
    query.bindValue(QStringLiteral(":mtime"), mtime);
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(sha256.toHex()));
    query.bindValue(QStringLiteral(":time"), timeMs);
    if (!query.exec())
        return failure(query);
    return LibraryError();
}

namespace {

void bindRequestKey(QSqlQuery &query, const LibraryDatabase::MachineRequest &request)
{
    query.bindValue(QStringLiteral(":device"), request.device.toUpper());
    query.bindValue(QStringLiteral(":path_key"), ProgramName::key(request.devicePath));
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(request.sha256.toHex()));
    query.bindValue(QStringLiteral(":mtime"), request.mtime);
}

} // namespace

LibraryError LibraryDatabase::claimRequest(const MachineRequest &request, bool *claimed,
                                           QString *takenBy)
{
    *claimed = false;
    return write([&](QSqlQuery &query) {
        const QStringList columns{QStringLiteral("device"),  QStringLiteral("path_key"),
                                  QStringLiteral("sha256"),  QStringLiteral("mtime"),
                                  QStringLiteral("program"), QStringLiteral("time"),
                                  QStringLiteral("host_id"), QStringLiteral("host_name")};
        query.prepare(StoreTables::machineRequests().insert(columns) +
                      QStringLiteral(" ON CONFLICT (device, path_key, sha256, mtime) DO NOTHING"));
        bindRequestKey(query, request);
        query.bindValue(QStringLiteral(":program"), request.program);
        query.bindValue(QStringLiteral(":time"), request.timeMs);
        query.bindValue(QStringLiteral(":host_id"), request.hostId);
        query.bindValue(QStringLiteral(":host_name"), request.hostName);
        if (!query.exec())
            return failure(query);
        *claimed = query.numRowsAffected() == 1;
        if (*claimed || !takenBy)
            return LibraryError();
        query.prepare(QStringLiteral("SELECT host_name, host_id FROM machine_requests WHERE "
                                     "device = :device AND path_key = :path_key AND "
                                     "sha256 = :sha256 AND mtime = :mtime"));
        bindRequestKey(query, request);
        if (!query.exec())
            return failure(query);
        if (query.next())
            *takenBy = query.value(0).toString().isEmpty() ? query.value(1).toString()
                                                           : query.value(0).toString();
        return LibraryError();
    });
}

LibraryError LibraryDatabase::answerRequest(const MachineRequest &request, const QString &answer)
{
    return write([&](QSqlQuery &query) {
        query.prepare(QStringLiteral(
            "UPDATE machine_requests SET answer = :answer WHERE device = :device AND "
            "path_key = :path_key AND sha256 = :sha256 AND mtime = :mtime"));
        query.bindValue(QStringLiteral(":answer"), answer);
        bindRequestKey(query, request);
        return query.exec() ? LibraryError() : failure(query);
    });
}
