/*
 * Keeps the program library either in a SQLite file or in a PostgreSQL schema on the plant
 * database, chosen once by whether the path is a plant URI. Each call reaches the connection
 * through open(), which connects lazily and brings the schema up to kSchemaVersion under a lock.
 * Reads run directly on the connection, while changes go through write(), which runs a callback
 * inside a transaction holding the writers' lock. Programs own numbered revisions identified by
 * SHA-256, and approvals are only ever added, with the latest row per program and target holding.
 * On the plant database, content bytes are stored in fixed-size parts. Failures become
 * LibraryError values that tell an unreachable plant, a busy database and other errors apart.
 */
#include "library/LibraryDatabase.h"

#include "library/ProgramName.h"
#include "link/ContentHash.h"
#include "store/PlantDatabase.h"
#include "store/SqlConnections.h"
#include "store/SqlTransaction.h"
#include "store/StoreSchema.h"
#include "store/StoreTables.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// On the plant database the library's tables are a schema of their own, beside the plant's.
const char kPlantSchema[] = "velkor_library";
// Numbers of the project's own for the server's advisory locks: the library's writers take
// the first in turn, as BEGIN IMMEDIATE makes them on a file; the second while a PC brings
// the schema up.
constexpr qint64 kWriteLock = 0x56454c4b4c4942;
// A second key, so bringing the schema up and ordinary writes wait on different advisory locks.
constexpr qint64 kSchemaLock = kWriteLock + 1;
// The bytes on the plant database go in parts of this size: no value is ever huge.
constexpr qint64 kPartBytes = qint64(4) << 20;

// Each schema step as a build first released it; a released step is never changed, only new
// ones added. The file and the plant database take the same steps.
QVector<SchemaStep> steps()
{
    using S = SchemaChange;
    using namespace StoreTables;
    // bringUp is handed the version a database already holds, so released steps here are only
    // appended to, never reordered or edited.
    return {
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
            // Used on the plant database only: a file's bytes are files beside it.
            S::addTable(contents()),
            S::addTable(contentParts()),
            // On the server, names and codes sort by their bytes as in the file, whatever the
            // server's locale (both sides of a union the same).
            S::work(
                [](QSqlQuery &query) {
                    // On SQLite the step succeeds without doing anything, so the file takes the
                    // same numbered step and reaches the same version as the server.
                    if (query.driver()->dbmsType() != QSqlDriver::PostgreSQL)
                        return true;
                    // Any ALTER that fails makes the step fail, which aborts the whole bring-up
                    // transaction.
                    for (const auto &[table, column] : {std::pair{"programs", "name_key"},
                                                        {"device_groups", "name_key"},
                                                        {"device_groups", "device"},
                                                        {"approvals", "device"}}) {
                        // The table and column names spliced in come from the fixed list above,
                        // not from any caller.
                        if (!query.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE "
                                                       "TEXT COLLATE \"C\"")
                                            .arg(QLatin1String(table), QLatin1String(column))))
                            return false;
                    }
                    return true;
                },
                [](QSqlQuery &) { return true; }),
        },
    };
}

// Built once per dialect on first use, both from the same steps; function-local statics are
// initialised once even when several threads arrive together.
const StoreSchema &schema(SqlDialect dialect)
{
    static const StoreSchema file(SqlDialect::SQLite, steps());
    static const StoreSchema plant(SqlDialect::PostgreSQL, steps());
    return dialect == SqlDialect::SQLite ? file : plant;
}

// QSqlDatabase connections are keyed by name, so each instance needs a name of its own; the atomic
// counter keeps names distinct when instances are made on several threads, e.g.
// "velkor-library-0", then "velkor-library-1".
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("velkor-library-%1").arg(counter.fetchAndAddRelaxed(1));
}

// failure() uses this to report DatabaseBusy, so callers can tell contention apart from other
// errors.
bool isBusy(const QSqlError &error)
{
    // SQLITE_BUSY and SQLITE_LOCKED; on the server a deadlock, a failed serialization, a lock
    // not granted and a statement that ran out of time.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6") ||
           code == QLatin1String("40P01") || code == QLatin1String("40001") ||
           code == QLatin1String("55P03") || code == QLatin1String("57014");
}

// Reads by position, so the SELECT must list kRevisionColumns in that order. sha256 is stored as
// hex text and decoded back to bytes. An unknown source key leaves the default source, and NULL
// review columns read as empty or 0.
LibraryRevision revisionFrom(const QSqlQuery &query, const QString &program)
{
    // Columns: number, sha256, size, time, host_id, host_name, user_name, comment, source,
    // review, device, reviewed_time, reviewed_by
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
    revision.review = query.value(9).toString();
    revision.device = query.value(10).toString();
    revision.reviewedTimeMs = query.value(11).toLongLong();
    revision.reviewedBy = query.value(12).toString();
    return revision;
}

// Must match revisionFrom's positions; pendingRevisions rewrites this list with an "r." prefix on
// each column.
const char kRevisionColumns[] = "number, sha256, size, time, host_id, host_name, user_name, "
                                "comment, source, review, device, reviewed_time, reviewed_by";

// Same positional rule, with kApprovalColumns. A withdrawal's NULL revision and folder read back
// as 0 and empty.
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

// Taken from the SQLite schema; both dialects are built from the same steps(), so they agree.
const int LibraryDatabase::kSchemaVersion = schema(SqlDialect::SQLite).version();

// The dialect is fixed here from the form of the path; nothing connects until open().
LibraryDatabase::LibraryDatabase(const QString &path)
    : m_path(path), m_connectionName(nextConnectionName()),
      m_dialect(PlantDatabase::isUri(path) ? SqlDialect::PostgreSQL : SqlDialect::SQLite)
{}

// Prepared queries are cleared first because they belong to the connection. m_db is reset before
// removeDatabase, since Qt expects no QSqlDatabase object to still use the name.
LibraryDatabase::~LibraryDatabase()
{
    m_prepared.clear();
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

// A plant connection that is down is reported as PlantUnavailable whatever the error code, and it
// is closed so the next open() reconnects instead of reusing it.
LibraryError LibraryDatabase::failure(const QSqlError &error)
{
    if (isPlant() && !PlantDatabase::isUp(m_db)) {
        // Opened again by the next call.
        m_db.close();
        return LibraryError(LibraryError::PlantUnavailable,
                            {PlantDatabase::redacted(m_path), error.text().trimmed()});
    }
    if (isBusy(error))
        return LibraryError(LibraryError::DatabaseBusy, {shownPath()});
    return LibraryError(LibraryError::DatabaseFailed, {error.text()});
}

// The form used in messages: a plant URI appears only as PlantDatabase::redacted gives it.
QString LibraryDatabase::shownPath() const
{
    return isPlant() ? PlantDatabase::redacted(m_path) : m_path;
}

// Returns at once while the connection is open (and, for the plant, still up). Otherwise it drops
// the prepared statements and reconnects. For a file it creates the folder, sets the busy timeout,
// opens the file and brings up the schema. A failed bring-up closes the connection again, so the
// next call starts over.
LibraryError LibraryDatabase::open()
{
    if (m_db.isOpen() && (!isPlant() || PlantDatabase::isUp(m_db)))
        return LibraryError();
    // Statements prepared on the connection that went go with it.
    m_prepared.clear();
    if (isPlant())
        return openPlant();
    // The connection is added once per instance; later opens reuse it with the same settings.
    if (!m_db.isValid()) {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return LibraryError(LibraryError::StoreUnwritable,
                                {QFileInfo(m_path).absolutePath(), QStringLiteral("mkdir")});
        m_db = SqlConnections::add(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        // A statement that meets another program's lock waits up to kBusyTimeoutMs before it fails
        // busy.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    if (!m_db.open())
        return LibraryError(LibraryError::DatabaseFailed, {m_db.lastError().text()});
    const LibraryError schema = bringUpSchema();
    if (schema.failed())
        m_db.close();
    return schema;
}

// Reads the version the database holds. A newer one than this build knows gives DatabaseNewer and
// changes nothing; an equal one needs nothing. Otherwise, inside a transaction under the lock, it
// reads the version again, takes the missing steps and records kSchemaVersion, all committed
// together. Example: found 1 with kSchemaVersion 3 runs bringUp(query, 1) and then sets
// user_version=3.
LibraryError LibraryDatabase::bringUpSchema()
{
    QSqlQuery query(m_db);
    // The version held: the file's user_version; on the server a table of the library's schema,
    // none before its first PC.
    const auto version = [&](int *found) {
        *found = 0;
        // A fresh SQLite file reports user_version 0, so it takes every step.
        if (!isPlant()) {
            if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
                return false;
        } else {
            // to_regclass gives NULL for a missing table, so a server no PC has set up reads as
            // version 0 without any error.
            if (!query.exec(QStringLiteral("SELECT to_regclass('%1.velkor_schema') IS NOT NULL")
                                .arg(QLatin1String(kPlantSchema))) ||
                !query.next())
                return false;
            // MAX over an empty table is NULL, which toInt() reads as 0.
            if (query.value(0).toBool() &&
                (!query.exec(QStringLiteral("SELECT MAX(version) FROM %1.velkor_schema")
                                 .arg(QLatin1String(kPlantSchema))) ||
                 !query.next()))
                return false;
        }
        *found = query.value(0).toInt();
        // Releases the result, so the same query can run the next statement.
        query.finish();
        return true;
    };
    const auto newer = [&](int found) {
        return LibraryError(LibraryError::DatabaseNewer,
                            {shownPath(), QString::number(found), QString::number(kSchemaVersion)});
    };
    int found = 0;
    if (!version(&found))
        return failure(query);
    // A database written by a newer build is refused before anything is written to it.
    if (found > kSchemaVersion)
        return newer(found);
    if (found == kSchemaVersion)
        return LibraryError();
    // A file of its own, written by one program at a time: WAL lets readers on meanwhile. Two
    // programs opening a new file at once may both ask; SQLite then refuses one at once rather
    // than deadlock, and the other's switch serves both (the file works either way).
    if (!isPlant() && !query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
        !isBusy(query.lastError()))
        return failure(query);
    query.finish();
    // Programs (and PCs) bringing it up at once take turns: the file's write lock, or the
    // server's advisory lock for the library's schema.
    SqlTransaction transaction(m_db);
    // On the file, Immediate takes the write lock at BEGIN; on the server the advisory lock below
    // does the ordering, so Deferred is enough.
    if (!transaction.begin(isPlant() ? SqlTransaction::Deferred : SqlTransaction::Immediate))
        return failure(transaction.error());
    // pg_advisory_xact_lock waits for the key and holds it until the transaction ends, so only one
    // PC at a time creates the schema and takes the steps.
    if (isPlant() &&
        (!query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock)) ||
         !query.exec(
             QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QLatin1String(kPlantSchema)))))
        return failure(query);
    // Under the lock: another program may have brought it up meanwhile.
    if (!version(&found))
        return failure(query);
    if (found > kSchemaVersion)
        return newer(found);
    // On the server, the version table is made first, the steps are taken, and then its single row
    // is replaced with kSchemaVersion. On the file, the steps are followed by setting
    // user_version. If any part fails, the function returns before commit.
    const bool noted =
        isPlant() ? query.exec(StoreTables::schemaVersion().create(m_dialect, {}, true)) &&
                        schema(m_dialect).bringUp(query, found) &&
                        query.exec(QStringLiteral("DELETE FROM velkor_schema")) &&
                        query.exec(QStringLiteral("INSERT INTO velkor_schema (version) VALUES (%1)")
                                       .arg(kSchemaVersion))
                  : schema(m_dialect).bringUp(query, found) &&
                        query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    if (!noted)
        return failure(query);
    query.finish();
    return transaction.commit() ? LibraryError() : failure(transaction.error());
}

// Matches on ProgramName::key(name), so spellings with the same key find one program, and *kept
// receives the stored spelling. An *id of 0 means not found, which is not an error, and *kept is
// then left untouched. The caller must already have opened the connection.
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

// findProgram for callers outside a write: it opens first and turns "not found" into
// NoSuchProgram.
LibraryError LibraryDatabase::openProgram(const QString &name, qint64 *id, QString *kept)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    if (const LibraryError found = findProgram(name, id, kept); found.failed())
        return found;
    return *id == 0 ? LibraryError(LibraryError::NoSuchProgram, {name}) : LibraryError();
}

// work's own failure is returned before commit, so none of its changes are committed; *added and
// *changed in callers rely on this.
LibraryError LibraryDatabase::write(const std::function<LibraryError(QSqlQuery &)> &work)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    // The write lock first: the reads that decide and the writes are one step. A failure of
    // work rolls back. On the server the lock is the library's advisory lock, held to the end
    // of the transaction; every statement after it sees what the writers before committed.
    SqlTransaction transaction(m_db);
    if (!transaction.begin(isPlant() ? SqlTransaction::Deferred : SqlTransaction::Immediate))
        return failure(transaction.error());
    QSqlQuery query(m_db);
    if (isPlant() &&
        !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLock)))
        return failure(query);
    // Frees the query from the lock SELECT before work reuses it.
    query.finish();
    if (const LibraryError done = work(query); done.failed())
        return done;
    query.finish();
    return transaction.commit() ? LibraryError() : failure(transaction.error());
}

// In one write, it creates the program if it is new, then either returns an existing revision
// instead of adding or inserts number latest+1. A machine copy matches any revision with the same
// bytes; other sources match only the latest. Example: latest r3 with other bytes gives a new r4,
// while bytes equal to r3 return r3 with *added false.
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
            // A new program records the revision's time as its creation time.
            query.prepare(StoreTables::programs().insert(StoreTables::programs().valueColumns()));
            query.bindValue(QStringLiteral(":name"), name);
            query.bindValue(QStringLiteral(":name_key"), ProgramName::key(name));
            query.bindValue(QStringLiteral(":created"), revision->timeMs);
            if (!query.exec())
                return failure(query);
            // Frees the query before findProgram reads again on the same connection.
            query.finish();
            // Asked again rather than through the driver's last id, the same in both dialects.
            if (const LibraryError made = findProgram(name, &id, &kept); made.failed())
                return made;
            if (id == 0)
                return LibraryError(LibraryError::NoSuchProgram, {name});
        }
        const bool collected = revision->source == LibraryRevision::Source::Machine;
        if (collected) {
            // A machine's copy that is any revision already adds nothing: collecting it again,
            // or a machine holding an older revision, would only make a review of known bytes.
            query.prepare(QStringLiteral("SELECT %1 FROM revisions WHERE program_id = :id AND "
                                         "sha256 = :sha256 ORDER BY number DESC LIMIT 1")
                              .arg(QLatin1String(kRevisionColumns)));
            query.bindValue(QStringLiteral(":id"), id);
            query.bindValue(QStringLiteral(":sha256"),
                            QString::fromLatin1(revision->sha256.toHex()));
            if (!query.exec())
                return failure(query);
            // Returns the highest-numbered revision with these bytes, with its review state as
            // stored.
            if (query.next()) {
                *revision = revisionFrom(query, kept);
                return LibraryError();
            }
            query.finish();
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
            // Only the latest is compared here: a manual add that repeats an older revision's
            // bytes still makes a new revision.
            if (last.sha256 == revision->sha256) {
                *revision = last;
                return LibraryError();
            }
            latest = last.number;
        }
        query.finish();
        revision->program = kept;
        // Example: no revisions yet gives latest 0, so the first revision is r1.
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
        // Every copy from a machine waits for review, however it was collected.
        revision->review = collected ? QString::fromLatin1(LibraryRevision::kPending) : QString();
        // Only machine copies keep the device they came from; every other source stores NULL
        // there.
        if (!collected)
            revision->device.clear();
        // QVariant(QVariant::String) binds a typed NULL, as does QVariant::LongLong for the review
        // time below.
        query.bindValue(QStringLiteral(":review"),
                        collected ? QVariant(revision->review) : QVariant(QVariant::String));
        query.bindValue(QStringLiteral(":device"),
                        collected ? QVariant(revision->device) : QVariant(QVariant::String));
        query.bindValue(QStringLiteral(":reviewed_time"), QVariant(QVariant::LongLong));
        query.bindValue(QStringLiteral(":reviewed_by"), QVariant(QVariant::String));
        if (!query.exec())
            return failure(query);
        // Set only when a row was inserted, so returning an existing revision reports *added
        // false.
        written = true;
        return LibraryError();
    });
    // *added stays false whenever the write did not commit, even if the insert had run.
    if (result.failed())
        return result;
    *added = written;
    return LibraryError();
}

// Revisions in ascending order; an unknown name gives NoSuchProgram and an empty list.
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

// Sorted by name_key, the same key findProgram matches on.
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

// A missing number gives NoSuchRevision labelled like "r4".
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

// Checks in order: the program exists; an approval names an existing revision; a group target has
// members. It then reads the target's latest entry. Withdrawing when nothing is in force fails
// with ApprovedThroughGroup or NotApproved. Approving the same revision and folder again returns
// the held entry without adding a row. Otherwise it adds the entry, and *changed is true only
// after the commit.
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
        // A withdrawal needs no revision check, since it stores NULL in place of a revision.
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
            // The key is the text after "@" in the target, which groupTarget writes in upper case
            // to match name_key.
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
        // The query stays on this row, so it can be read again below. A latest entry that
        // withdraws, or no entry at all, means nothing is in force.
        const bool inForce =
            query.next() && approvalFrom(query, kept).action == LibraryApproval::Action::Approve;
        if (!approving && !inForce) {
            QString covering;
            // Only a device target looks for a covering group; a group target goes straight to
            // NotApproved.
            if (group.isEmpty()) {
                // Frees this query before coveringGroup runs its own on the same connection.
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
            // Only an exact repeat is skipped. Example: r3 to "/NC/" is held, and approving r3 to
            // "/" adds a new entry that takes over.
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
        // A withdrawal stores NULL revision and folder, which approvalFrom reads back as 0 and
        // empty.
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

// Every entry for the program, oldest first, withdrawals included.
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

// where is spliced in as SQL text and must use :id for the program; both callers pass fixed
// strings.
LibraryError LibraryDatabase::selectApprovals(const QString &name, const QString &where,
                                              QVector<LibraryApproval> *approvals)
{
    approvals->clear();
    qint64 id = 0;
    QString kept;
    if (const LibraryError found = openProgram(name, &id, &kept); found.failed())
        return found;
    QSqlQuery query(m_db);
    // Ordered by id, so entries come back in the order they were written.
    query.prepare(QStringLiteral("SELECT %1 FROM approvals WHERE %2 ORDER BY id")
                      .arg(QLatin1String(kApprovalColumns), where));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        return failure(query);
    while (query.next())
        approvals->append(approvalFrom(query, kept));
    return LibraryError();
}

// Finds the newest group approval in force for this program among the groups that contain the
// device. The program filter sits in the subquery: a.id must be some target's latest entry for
// this program. '@' || name_key rebuilds the target form. The result is empty when no group covers
// the device.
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

// One entry per program approved for the device, directly or through a group. Rows sort by program
// key, then the device's own entry first (g.name IS NOT NULL is false for it), then newest first,
// and the loop keeps the first row of each program. Example: P approved directly at r2 and through
// group L at r3 yields r2 with an empty group.
LibraryError LibraryDatabase::approvedFor(const QString &device, QVector<Approved> *approved)
{
    approved->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    // The latest entry of each program for the device and for each of its groups; the device's
    // own first, then the groups' latest first.
    QSqlQuery &query = prepared(QStringLiteral(
        "SELECT p.name, a.revision, a.folder, r.sha256, g.name, p.name_key FROM approvals a "
        "JOIN programs p ON p.id = a.program_id "
        "JOIN revisions r ON r.program_id = a.program_id AND r.number = a.revision "
        "LEFT JOIN device_groups g ON a.device = '@' || g.name_key AND g.device = :member "
        "WHERE a.id IN (SELECT MAX(id) FROM approvals WHERE device = :device OR device IN "
        "(SELECT '@' || name_key FROM device_groups WHERE device = :grouped) "
        "GROUP BY program_id, device) AND a.action = 'approve' "
        "ORDER BY p.name_key, g.name IS NOT NULL, a.id DESC"));
    // The same device is bound under three names, one for each place the statement uses it.
    query.bindValue(QStringLiteral(":member"), device);
    query.bindValue(QStringLiteral(":device"), device);
    query.bindValue(QStringLiteral(":grouped"), device);
    if (!query.exec())
        return failure(query);
    QString lastKey;
    while (query.next()) {
        const QString key = query.value(5).toString();
        // The isEmpty() test lets the first row through even when its key equals the empty
        // lastKey.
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
    // The cached statement is finished so it holds no result until its next use.
    query.finish();
    return LibraryError();
}

// Devices with any approval in force, either their own or as a member of a group that has one.
// UNION removes duplicates, and the list is sorted.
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

// Group key and devices are upper-cased. The name the group first got is kept for every new row.
// ON CONFLICT skips members already present, so *changed counts only real additions; e.g. adding A
// and B to a group holding A gives 1.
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
        // The name comes from any existing row, or is taken as given for a new group.
        const QString kept = query.next() ? query.value(0).toString() : group;
        query.finish();
        const StoreTable &table = StoreTables::deviceGroups();
        for (const QString &device : devices) {
            query.prepare(table.insert(table.valueColumns()) +
                          QStringLiteral(" ON CONFLICT (name_key, device) DO NOTHING"));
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

// Groups exist only as member rows, so removing the last member removes the group. *changed counts
// the rows deleted.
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

// A name with no rows gives NoSuchGroup, so a group without members counts as no group. kept may
// be null.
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

// All rows of a group carry the name addToGroup copied, so MIN(name) gives that one name per key.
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

// MAX over no rows is NULL, so *number is 0 when no revision has these bytes; otherwise it is the
// highest matching number.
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

// Matches across every program; only program, number and sha256 are filled in.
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

// If the lookup fails, id stays 0 and *known is false alongside the error.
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

// A hash cache: it hits only when device, path key, size and mtime all match. Any change leaves
// *sha256 empty.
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

// Every cached copy of one device, keyed by path_key, leaving the size and mtime comparison to the
// caller.
LibraryError LibraryDatabase::knownCopies(const QString &device, QHash<QString, KnownCopy> *copies)
{
    copies->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery &query = prepared(QStringLiteral(
        "SELECT path_key, size, mtime, sha256 FROM device_copies WHERE device = :device"));
    query.bindValue(QStringLiteral(":device"), device);
    if (!query.exec())
        return failure(query);
    while (query.next()) {
        copies->insert(query.value(0).toString(),
                       {query.value(1).toLongLong(), query.value(2).toLongLong(),
                        QByteArray::fromHex(query.value(3).toString().toLatin1())});
    }
    query.finish();
    return LibraryError();
}

// One row per device and path key, overwritten with the latest size, mtime, hash and time. It runs
// as a single statement outside write().
LibraryError LibraryDatabase::rememberCopy(const QString &device, const QString &devicePath,
                                           qint64 size, qint64 mtime, const QByteArray &sha256,
                                           qint64 timeMs)
{
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(StoreTables::deviceCopies().insert(StoreTables::deviceCopies().valueColumns()) +
                  QStringLiteral(" ON CONFLICT (device, path_key) DO UPDATE SET size = "
                                 "excluded.size, mtime = excluded.mtime, sha256 = "
                                 "excluded.sha256, time = excluded.time"));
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

LibraryError LibraryDatabase::pendingRevisions(QVector<LibraryRevision> *revisions)
{
    revisions->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    // Forward-only: each row is read once and not kept by the driver.
    query.setForwardOnly(true);
    // The program's name last: revisionFrom reads the revision's columns from the first.
    query.prepare(QStringLiteral("SELECT %1, p.name FROM revisions r "
                                 "JOIN programs p ON p.id = r.program_id "
                                 "WHERE r.review = :review ORDER BY r.time, p.name_key, r.number")
                      .arg(QStringLiteral("r.") + QString::fromLatin1(kRevisionColumns)
                                                      .split(QStringLiteral(", "))
                                                      .join(QStringLiteral(", r."))));
    // Oldest first by time, then by program key and number.
    query.bindValue(QStringLiteral(":review"), QString::fromLatin1(LibraryRevision::kPending));
    if (!query.exec())
        return failure(query);
    while (query.next())
        revisions->append(revisionFrom(query, query.value(13).toString()));
    return LibraryError();
}

// The update matches only a pending revision, so of two reviewers the second gets NotPending. The
// revision is read either way and filled into *revision, so the caller sees its current state.
// Returning NotPending skips the commit, which loses nothing because the update matched no row.
LibraryError LibraryDatabase::endReview(const QString &name, int number, const QString &review,
                                        qint64 timeMs, const QString &by, LibraryRevision *revision)
{
    return write([&](QSqlQuery &query) {
        qint64 id = 0;
        QString kept;
        if (const LibraryError found = findProgram(name, &id, &kept); found.failed())
            return found;
        if (id == 0)
            return LibraryError(LibraryError::NoSuchProgram, {name});
        const QString label = QStringLiteral("r%1").arg(number);
        // Only a pending one: of two PCs reviewing at once, the second is told.
        query.prepare(QStringLiteral("UPDATE revisions SET review = :review, reviewed_time = "
                                     ":time, reviewed_by = :by WHERE program_id = :id AND "
                                     "number = :number AND review = :pending"));
        query.bindValue(QStringLiteral(":review"), review);
        query.bindValue(QStringLiteral(":time"), timeMs);
        query.bindValue(QStringLiteral(":by"), by);
        query.bindValue(QStringLiteral(":id"), id);
        query.bindValue(QStringLiteral(":number"), number);
        query.bindValue(QStringLiteral(":pending"), QString::fromLatin1(LibraryRevision::kPending));
        if (!query.exec())
            return failure(query);
        const bool ended = query.numRowsAffected() == 1;
        query.prepare(
            QStringLiteral("SELECT %1 FROM revisions WHERE program_id = :id AND number = :number")
                .arg(QLatin1String(kRevisionColumns)));
        query.bindValue(QStringLiteral(":id"), id);
        query.bindValue(QStringLiteral(":number"), number);
        if (!query.exec())
            return failure(query);
        if (!query.next())
            return LibraryError(LibraryError::NoSuchRevision, {kept, label});
        *revision = revisionFrom(query, kept);
        return ended ? LibraryError() : LibraryError(LibraryError::NotPending, {kept, label});
    });
}

// Moves an approved review back to pending and clears the reviewer. A revision in any other state,
// or none at all, is left as it is and no error is given.
LibraryError LibraryDatabase::reopenReview(const QString &name, int number)
{
    return write([&](QSqlQuery &query) {
        qint64 id = 0;
        QString kept;
        if (const LibraryError found = findProgram(name, &id, &kept); found.failed())
            return found;
        query.prepare(QStringLiteral("UPDATE revisions SET review = :pending, reviewed_time = "
                                     "NULL, reviewed_by = NULL WHERE program_id = :id AND "
                                     "number = :number AND review = :approved"));
        query.bindValue(QStringLiteral(":pending"), QString::fromLatin1(LibraryRevision::kPending));
        query.bindValue(QStringLiteral(":id"), id);
        query.bindValue(QStringLiteral(":number"), number);
        query.bindValue(QStringLiteral(":approved"),
                        QString::fromLatin1(LibraryRevision::kApproved));
        return query.exec() ? LibraryError() : failure(query);
    });
}

// A configured plant URI wins, so every folder then maps to the same plant database; otherwise
// "/data/lib" gives "/data/lib/library.sqlite".
QString LibraryDatabase::of(const QString &folder)
{
    const QString plant = PlantDatabase::configuredUri();
    return plant.isEmpty() ? folder + QStringLiteral("/library.sqlite") : plant;
}

// A plant URI counts as existing without any connection being made.
bool LibraryDatabase::exists(const QString &path)
{
    return PlantDatabase::isUri(path) || QFileInfo::exists(path);
}

// Adds the QPSQL connection once and closes it, so openOwn always starts fresh. search_path makes
// unqualified table names resolve to the library's schema. Only the first line of a failure's
// reason is shown.
LibraryError LibraryDatabase::openPlant()
{
    if (!m_db.isValid())
        m_db = SqlConnections::add(QStringLiteral("QPSQL"), m_connectionName);
    m_db.close();
    // The library's tables come first by name, then the plant's (none share a name).
    QString why;
    if (!PlantDatabase::openOwn(
            m_db, m_path,
            QStringLiteral("-c search_path=%1,public").arg(QLatin1String(kPlantSchema)), &why))
        return LibraryError(LibraryError::PlantUnavailable, {PlantDatabase::redacted(m_path),
                                                             why.section(QLatin1Char('\n'), 0, 0)});
    const LibraryError schema = bringUpSchema();
    if (schema.failed())
        m_db.close();
    return schema;
}

// *size is -1 when the bytes are absent, so stored empty content reads as 0.
LibraryError LibraryDatabase::hasContent(const QByteArray &sha256, qint64 *size)
{
    *size = -1;
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT size FROM contents WHERE sha256 = :sha256"));
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(sha256.toHex()));
    if (!query.exec())
        return failure(query);
    if (query.next())
        *size = query.value(0).toLongLong();
    return LibraryError();
}

// Returns early when the bytes are already held or the lookup failed. The source is read in
// kPartBytes parts numbered from 0 and hashed as it goes. Example: 9 MiB is stored as parts 0, 1
// and 2 (4, 4 and 1 MiB), with a contents row of parts=3. A read error or hash mismatch returns
// before commit.
LibraryError LibraryDatabase::storeContent(const QByteArray &sha256, QIODevice &source,
                                           const QString &label)
{
    qint64 held = -1;
    if (const LibraryError looked = hasContent(sha256, &held); looked.failed() || held >= 0)
        return looked;
    // One transaction: the parts and the row that says they are whole appear together. Two
    // PCs storing the same bytes at once leave them once (the second waits, then adds nothing).
    SqlTransaction transaction(m_db);
    if (!transaction.begin())
        return failure(transaction.error());
    QSqlQuery query(m_db);
    // A part already stored by another PC is left as it is.
    query.prepare(StoreTables::contentParts().insert(StoreTables::contentParts().valueColumns()) +
                  QStringLiteral(" ON CONFLICT (sha256, part) DO NOTHING"));
    const QString hex = QString::fromLatin1(sha256.toHex());
    ContentHash hash;
    qint64 total = 0;
    int part = 0;
    // One buffer is reused for every part.
    QByteArray piece(int(kPartBytes), Qt::Uninitialized);
    for (;; ++part) {
        const qint64 got = source.read(piece.data(), kPartBytes);
        if (got < 0)
            return LibraryError(LibraryError::FileUnreadable, {label, source.errorString()});
        if (got == 0)
            break;
        hash.add(piece.constData(), got);
        total += got;
        query.bindValue(QStringLiteral(":sha256"), hex);
        query.bindValue(QStringLiteral(":part"), part);
        // Only the bytes read are copied, since the last part is usually short.
        query.bindValue(QStringLiteral(":bytes"), QByteArray(piece.constData(), int(got)));
        if (!query.exec())
            return failure(query);
    }
    // What went in is what the record will name.
    if (hash.result() != sha256)
        return LibraryError(LibraryError::FileChanged, {label});
    query.prepare(StoreTables::contents().insert(StoreTables::contents().valueColumns()) +
                  QStringLiteral(" ON CONFLICT (sha256) DO NOTHING"));
    query.bindValue(QStringLiteral(":sha256"), hex);
    query.bindValue(QStringLiteral(":size"), total);
    // After the loop, part equals the number of parts written.
    query.bindValue(QStringLiteral(":parts"), part);
    if (!query.exec())
        return failure(query);
    query.finish();
    return transaction.commit() ? LibraryError() : failure(transaction.error());
}

// Hands the parts to sink in order. *held becomes true only after every part is delivered. Absent
// content, a missing part, or sink returning false all end with no error and *held false.
LibraryError LibraryDatabase::readContent(const QByteArray &sha256,
                                          const std::function<bool(const QByteArray &)> &sink,
                                          bool *held)
{
    *held = false;
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT parts FROM contents WHERE sha256 = :sha256"));
    const QString hex = QString::fromLatin1(sha256.toHex());
    query.bindValue(QStringLiteral(":sha256"), hex);
    if (!query.exec())
        return failure(query);
    if (!query.next())
        return LibraryError();
    const int parts = query.value(0).toInt();
    query.finish();
    // A part at a time: nothing holds a whole program.
    query.prepare(
        QStringLiteral("SELECT bytes FROM content_parts WHERE sha256 = :sha256 AND part = :part"));
    for (int part = 0; part < parts; ++part) {
        query.bindValue(QStringLiteral(":sha256"), hex);
        query.bindValue(QStringLiteral(":part"), part);
        if (!query.exec())
            return failure(query);
        if (!query.next())
            return LibraryError();
        if (!sink(query.value(0).toByteArray()))
            return LibraryError();
    }
    *held = true;
    return LibraryError();
}

// Caches one prepared statement per SQL text on this connection. It is prepared again after an
// error, and open() clears the cache when it reconnects.
QSqlQuery &LibraryDatabase::prepared(const QString &sql)
{
    auto found = m_prepared.find(sql);
    if (found == m_prepared.end()) {
        found = m_prepared.insert(sql, QSqlQuery(m_db));
        found->setForwardOnly(true);
        found->prepare(sql);
    } else if (found->lastError().isValid()) {
        found->prepare(sql);
    }
    return *found;
}

namespace {

// The four-column key, in the form stored: device upper-cased, path through ProgramName::key, hash
// as hex, and mtime.
void bindRequestKey(QSqlQuery &query, const LibraryDatabase::MachineRequest &request)
{
    query.bindValue(QStringLiteral(":device"), request.device.toUpper());
    query.bindValue(QStringLiteral(":path_key"), ProgramName::key(request.devicePath));
    query.bindValue(QStringLiteral(":sha256"), QString::fromLatin1(request.sha256.toHex()));
    query.bindValue(QStringLiteral(":mtime"), request.mtime);
}

} // namespace

// Inserts the request only if none has this key, so *claimed is true just for the PC that inserted
// it. Otherwise, when takenBy is given, it reports the holder's host name, or its host id when the
// name is empty. Example: two PCs claim one copy; the second gets false and the first's host name.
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

// Sets the answer on the row with this key; when no row matches, nothing changes and no error is
// given.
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

// Gives the keys, not the names, of those names that are programs. No names means no statement and
// an empty set. Example: 450 names run as statements of 200, 200 and 50.
LibraryError LibraryDatabase::programsAmong(const QStringList &names, QSet<QString> *keys)
{
    keys->clear();
    if (const LibraryError opened = open(); opened.failed())
        return opened;
    // In parts: a statement takes a bounded number of placeholders.
    constexpr int kPart = 200;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    for (int from = 0; from < names.size(); from += kPart) {
        const int count = std::min(kPart, int(names.size()) - from);
        QStringList holders;
        for (int i = 0; i < count; ++i)
            holders << QStringLiteral(":k%1").arg(i);
        query.prepare(QStringLiteral("SELECT name_key FROM programs WHERE name_key IN (%1)")
                          .arg(holders.join(QStringLiteral(", "))));
        for (int i = 0; i < count; ++i)
            query.bindValue(holders.at(i), ProgramName::key(names.at(from + i)));
        if (!query.exec())
            return failure(query);
        while (query.next())
            keys->insert(query.value(0).toString());
    }
    return LibraryError();
}
