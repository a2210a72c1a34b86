#include "journal/TransferJournal.h"

#include "journal/HostIdentity.h"
#include "journal/JournalColumns.h"
#include "journal/JournalOverflow.h"
#include "journal/LocalJournalSchema.h"
#include "platform/RegistrySettings.h"
#include "store/PlantDatabase.h"
#include "store/SqlConnections.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// What an outcome changes in the record of its action's beginning.
const char kOutcomeColumns[] = "size = ?, result_code = ?, result_text = ?, duration_ms = ?, "
                               "verified = ?, sha256 = ?";

// The same columns taken from the row an insert proposed (PostgreSQL's EXCLUDED).
QString excludedOutcome()
{
    QStringList sets;
    for (const char *column :
         {"size", "result_code", "result_text", "duration_ms", "verified", "sha256"})
        sets.append(QStringLiteral("%1 = EXCLUDED.%1").arg(QLatin1String(column)));
    return sets.join(QStringLiteral(", "));
}

QMutex &defaultPathMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &defaultPathOverride()
{
    static QString path;
    return path;
}

std::atomic<bool> &failureLogged()
{
    static std::atomic<bool> logged{false};
    return logged;
}

// Switching a new file to WAL needs the file to itself, and SQLite answers "locked" at once
// there instead of calling the busy handler; so wait here, under the same bound.
bool execWhileBusy(QSqlQuery &query, const QString &sql, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (query.exec(sql))
            return true;
        const QString code = query.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
        if (!busy || waited.elapsed() >= limitMs)
            return false;
        QThread::msleep(10);
    }
}

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("velkor-journal-%1").arg(++counter);
}

// Writes this PC's host name beside its id; the same words serve SQLite and PostgreSQL.
bool keepHostName(QSqlDatabase &db, const QString &hostId)
{
    const QString name = QSysInfo::machineHostName();
    if (hostId.isEmpty() || name.isEmpty())
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO hosts (host_id, host_name) VALUES (?, ?) ON CONFLICT (host_id) DO UPDATE "
        "SET host_name = excluded.host_name WHERE hosts.host_name <> excluded.host_name"));
    query.addBindValue(PlantDatabase::storable(hostId));
    query.addBindValue(PlantDatabase::storable(name));
    if (query.exec())
        return true;
    qWarning().noquote() << "host name not kept:" << query.lastError().text();
    return false;
}

constexpr qint64 kDayMs = 24 * 3600 * 1000;
constexpr int kForeverDays = 3650000; // beyond this, keeping days keeps everything
constexpr int kPruneBatch = 10000;    // records removed per transaction

// Records of the spool go to the server in batches of this many, each one transaction.
constexpr int kSpoolBatch = 500;
// Any number of the project's own: of several PCs checking at once, one prunes.
constexpr qint64 kPruneLock = 0x56454c4b5052;

// Whether records may wait in this PC's spool: set when one is kept there, cleared when a
// flush finds it empty. Every process starts by looking.
std::atomic<bool> &spoolMayHold()
{
    static std::atomic<bool> mayHold{true};
    return mayHold;
}

bool recordAt(const QSqlQuery &query, JournalRecord *record)
{
    return JournalColumns::read(query, 0, record);
}

// The conditions of a filter, joined by AND (empty for none), and the values they bind.
// The plant database's texts differ where SQLite has words of its own.
QString conditionsOf(const JournalFilter &filter, bool plant, QVariantList *values)
{
    QStringList terms;
    if (!filter.device.isEmpty()) {
        terms.append(plant ? QStringLiteral("(lower(device_code) = lower(?) OR "
                                            "lower(device_address) = lower(?))")
                           : QStringLiteral("(device_code = ? COLLATE NOCASE OR "
                                            "device_address = ? COLLATE NOCASE)"));
        *values << filter.device << filter.device;
    }
    if (filter.anyAction) {
        // A record of an action this version does not know is left out, not misread. The
        // "+" keeps this term off the action index: the time index serves such reads better.
        QStringList marks;
        for (int i = 0; i < JournalRecord::kActionCount; ++i) {
            marks.append(QStringLiteral("?"));
            *values << JournalRecord::actionName(JournalRecord::Action(i));
        }
        terms.append((plant ? QStringLiteral("action IN (%1)") : QStringLiteral("+action IN (%1)"))
                         .arg(marks.join(QLatin1Char(','))));
    } else {
        terms.append(QStringLiteral("action = ?"));
        *values << JournalRecord::actionName(filter.action);
    }
    if (filter.result != JournalFilter::Result::Any) {
        terms.append(QStringLiteral("(result_code <> 0) = ?"));
        const bool failed = filter.result == JournalFilter::Result::Failed;
        *values << (plant ? QVariant(failed) : QVariant(failed ? 1 : 0));
        // A file left as it was failed nothing, nor has an action that only began.
        if (failed) {
            terms.append(QStringLiteral("result_code NOT IN (?, ?)"));
            *values << JournalRecord::kSkippedCode << JournalRecord::kBegunCode;
        }
    }
    if (filter.firstMs() >= 0) {
        terms.append(QStringLiteral("time >= ?"));
        *values << filter.firstMs();
    }
    if (filter.endMs() >= 0) {
        terms.append(QStringLiteral("time < ?"));
        *values << filter.endMs();
    }
    return terms.join(QStringLiteral(" AND "));
}

} // namespace

QString TransferJournal::defaultPath()
{
    {
        QMutexLocker lock(&defaultPathMutex());
        if (!defaultPathOverride().isEmpty())
            return defaultPathOverride();
    }
    const QString plant = PlantDatabase::configuredUri();
    return plant.isEmpty() ? localPath() : plant;
}

QString TransferJournal::localPath()
{
    {
        QMutexLocker lock(&defaultPathMutex());
        const QString chosen = defaultPathOverride();
        if (!chosen.isEmpty() && !PlantDatabase::isUri(chosen))
            return chosen;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

void TransferJournal::setDefaultPath(const QString &path)
{
    QMutexLocker lock(&defaultPathMutex());
    defaultPathOverride() = path;
}

TransferJournal::TransferJournal(const QString &path)
    : m_path(path), m_plant(PlantDatabase::isUri(path)), m_connectionName(nextConnectionName()),
      m_thread(QThread::currentThread())
{
    if (m_plant) {
        m_uri = path;
        m_path = PlantDatabase::redacted(path);
    }
}

TransferJournal::~TransferJournal()
{
    // The plant database's connection is the thread's, kept for its next journal.
    if (!m_db.isValid() || m_plant)
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TransferJournal::write(const JournalRecord &record)
{
    return TransferJournal().append(record);
}

bool TransferJournal::fail(const QString &what, const QString &why)
{
    m_error = what + QStringLiteral(": ") + why;
    if (!failureLogged().exchange(true))
        qWarning().noquote() << "transfer journal" << m_path << "not written:" << m_error;
    return false;
}

bool TransferJournal::openPlant()
{
    if (m_db.isOpen() && PlantDatabase::isUp(m_db))
        return true;
    QString why;
    m_db = PlantDatabase::connection(m_uri, &why);
    if (m_db.isValid())
        return true;
    m_error = QStringLiteral("connect: ") + why;
    return false;
}

bool TransferJournal::open()
{
    Q_ASSERT(QThread::currentThread() == m_thread);
    if (m_plant)
        return openPlant();
    if (m_db.isOpen())
        return true;
    if (m_path.isEmpty())
        return fail(QStringLiteral("open"), QStringLiteral("no data folder"));
    if (!m_db.isValid()) {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return fail(QStringLiteral("open"), QStringLiteral("cannot create the folder"));
        m_db = SqlConnections::add(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    if (!m_db.open())
        return fail(QStringLiteral("open"), m_db.lastError().text());

    // A newer build's file is left as it is, down to its journal mode.
    QString why;
    if (LocalJournalSchema::isNewer(m_db, &why)) {
        m_db.close();
        m_heldBack = true;
        m_error = why;
        return false;
    }
    // WAL is a property of the file; asking again on a file that has it is free.
    QSqlQuery query(m_db);
    if (!execWhileBusy(query, QStringLiteral("PRAGMA journal_mode=WAL"), kBusyTimeoutMs) ||
        !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        const QSqlError error = query.lastError();
        query.finish();
        m_db.close();
        if (isDamage(error) && setAsideDamaged(error.text()))
            return open();
        return fail(QStringLiteral("WAL mode"), error.text());
    }
    // A power cut may lose the last records, never corrupt the file.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    query.finish();
    const LocalJournalSchema::Outcome schema =
        LocalJournalSchema::bringUp(m_db, kAppendWaitMs, &why);
    if (schema == LocalJournalSchema::Outcome::Current)
        return true;
    m_db.close();
    // A file another program holds, or one a newer build wrote, keeps its records waiting.
    m_heldBack = schema != LocalJournalSchema::Outcome::Failed;
    if (m_heldBack) {
        m_error = why;
        return false;
    }
    if (isDamage(QSqlError(QString(), why)) && setAsideDamaged(why))
        return open();
    return fail(QStringLiteral("schema"), why);
}

bool TransferJournal::isDamage(const QSqlError &error)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26") ||
           error.text().contains(QLatin1String("malformed")) ||
           error.text().contains(QLatin1String("not a database"));
}

bool TransferJournal::setAsideDamaged(const QString &why)
{
    if (m_plant || m_path.isEmpty())
        return false;
    m_db.close();
    const QString aside =
        m_path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(m_path, aside)) {
        m_error = QStringLiteral("damaged (%1), and not moved aside").arg(why);
        return false;
    }
    // Its write-ahead log belongs to it; the shared-memory index is rebuilt.
    QFile::rename(m_path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    qWarning().noquote() << "journal file" << m_path << "was damaged (" << why << "): kept aside as"
                         << aside << "and a new one started";
    return true;
}

QSqlDatabase TransferJournal::database()
{
    return open() ? m_db : QSqlDatabase();
}

void TransferJournal::readHostId()
{
    if (!m_hostIdRead) {
        m_hostId = HostIdentity::thisPc();
        m_hostIdRead = true;
    }
}

bool TransferJournal::append(JournalRecord record)
{
    return append(JournalRecordList{record});
}

bool TransferJournal::append(const JournalRecordList &records)
{
    readHostId();
    if (m_plant)
        return appendToPlant(records);
    JournalRecordList stamped = records;
    for (JournalRecord &record : stamped)
        stamp(&record);
    m_heldBack = false;
    if (!open())
        return m_heldBack && appendToOverflow(stamped, m_error);
    // BEGIN IMMEDIATE takes the write lock at once, under the busy time-out; a deferred
    // transaction could meet a busy database only at its first write and fail there. A
    // transfer waits no longer than kAppendWaitMs: past it, its records go to the overflow.
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kAppendWaitMs));
    const bool begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const QSqlError beginError = query.lastError();
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
    if (!begun)
        return isBusy(beginError)
                   ? appendToOverflow(stamped, QStringLiteral("transfer journal %1 is locked by "
                                                              "another program")
                                                   .arg(m_path))
                   : fail(QStringLiteral("begin"), beginError.text());
    keepHostName(m_db, m_hostId);
    query.prepare(
        QStringLiteral("INSERT INTO records (record_uid, %1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(QLatin1String(JournalColumns::kNames)));
    QSqlQuery outcome(m_db);
    for (const JournalRecord &record : qAsConst(stamped)) {
        // An outcome takes its begun record's place; without one (it waits in the overflow)
        // it is a record of its own.
        if (!record.uid.isEmpty() && record.resultCode != JournalRecord::kBegunCode) {
            outcome.prepare(QStringLiteral("UPDATE records SET %1 WHERE record_uid = ?")
                                .arg(QLatin1String(kOutcomeColumns)));
            JournalColumns::bindOutcome(outcome, record);
            outcome.addBindValue(record.uid);
            if (outcome.exec() && outcome.numRowsAffected() > 0)
                continue;
        }
        query.addBindValue(record.uid.isEmpty() ? QString() : record.uid);
        JournalColumns::bind(query, record);
        if (!query.exec()) {
            const QString why = query.lastError().text();
            query.finish();
            query.exec(QStringLiteral("ROLLBACK"));
            return fail(QStringLiteral("insert"), why);
        }
    }
    // What waited in the overflow joins in the same transaction.
    std::unique_ptr<JournalOverflow> overflow;
    if (JournalOverflow::mayHold()) {
        overflow = std::make_unique<JournalOverflow>(m_path);
        query.prepare(QStringLiteral("INSERT INTO records (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                          .arg(QLatin1String(JournalColumns::kNames)));
        overflow->moveInto(query);
    }
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QString commitWhy = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return fail(QStringLiteral("commit"), commitWhy);
    }
    if (overflow)
        overflow->commit();
    if (!m_pruneChecked) {
        m_pruneChecked = true;
        pruneIfDue();
    }
    return true;
}

bool TransferJournal::appendToOverflow(const JournalRecordList &records, const QString &why)
{
    JournalOverflow overflow(m_path);
    if (!overflow.keep(records))
        return fail(QStringLiteral("overflow"), overflow.errorString());
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        qWarning().noquote() << why + QStringLiteral(": records wait in ") + m_path +
                                    QStringLiteral("-overflow");
    return true;
}

bool TransferJournal::isBusy(const QSqlError &error)
{
    // SQLITE_BUSY and SQLITE_LOCKED.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

void TransferJournal::stamp(JournalRecord *record)
{
    if (!record->time.isValid())
        record->time = QDateTime::currentDateTimeUtc();
    if (record->hostId.isEmpty())
        record->hostId = m_hostId;
}

bool TransferJournal::appendToPlant(const JournalRecordList &records)
{
    QVector<JournalSpool::Entry> entries;
    entries.reserve(records.size());
    for (const JournalRecord &record : records) {
        JournalSpool::Entry entry;
        entry.uid =
            record.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : record.uid;
        entry.record = record;
        stamp(&entry.record);
        entries.append(entry);
    }
    JournalSpool spool(localPath(), m_path);
    // What waits goes first; while anything does, new records queue behind it. A spool that
    // cannot be read holds nothing back.
    bool spoolFailed = false;
    const bool queueFree = !spoolMayHold().load() || flush(spool, &spoolFailed) >= 0 || spoolFailed;
    if (queueFree && sendToPlant(entries, spool)) {
        if (!m_pruneChecked) {
            m_pruneChecked = true;
            pruneIfDue();
        }
        return true;
    }
    const QString serverError = m_error;
    if (!spool.keep(entries))
        return fail(QStringLiteral("spool"), spool.errorString());
    spoolMayHold() = true;
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        qWarning().noquote() << "plant database" << m_path << "did not take the journal ("
                             << serverError << "): journal records wait in" << localPath();
    return true;
}

bool TransferJournal::sendToPlant(const QVector<JournalSpool::Entry> &entries, JournalSpool &spool,
                                  qint64 *added)
{
    if (!openPlant())
        return false;
    QVector<JournalSpool::Entry> refused;
    QStringList reasons;
    bool sent = insertIntoPlant(entries, false, added, &refused, &reasons);
    // A restarted server ended the connection: one more try on a new one.
    if (!sent && !PlantDatabase::isUp(m_db))
        sent = openPlant() && insertIntoPlant(entries, false, added, &refused, &reasons);
    // After the records, on its own: a refusal here must not cost them.
    readHostId();
    if (sent && !m_hostNameKept)
        m_hostNameKept = keepHostName(m_db, m_hostId);
    if (!sent || refused.isEmpty())
        return sent;
    for (int i = 0; i < refused.size(); ++i)
        qWarning().noquote() << "plant database" << m_path << "refused the journal record of"
                             << refused.at(i).record.devicePath << "(" << reasons.at(i)
                             << "): kept aside in" << localPath();
    return spool.setAside(refused, reasons) ||
           fail(QStringLiteral("set aside"), spool.errorString());
}

bool TransferJournal::insertIntoPlant(const QVector<JournalSpool::Entry> &entries, bool careful,
                                      qint64 *added, QVector<JournalSpool::Entry> *refused,
                                      QStringList *reasons)
{
    qint64 inserted = 0;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN"))) {
        m_error = QStringLiteral("begin: ") + query.lastError().text();
        return false;
    }
    // The server may have taken a record before the answer was lost: it stays one record. An
    // outcome replaces its begun record, never the other way round.
    query.prepare(QStringLiteral("INSERT INTO records (record_uid, %1) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT (record_uid) DO "
                                 "UPDATE SET %2 WHERE records.result_code = %3 AND "
                                 "EXCLUDED.result_code <> %3")
                      .arg(QLatin1String(JournalColumns::kNames), excludedOutcome())
                      .arg(JournalRecord::kBegunCode));
    QSqlQuery savepoint(m_db);
    for (const JournalSpool::Entry &entry : entries) {
        query.addBindValue(entry.uid);
        JournalColumns::bind(query, entry.record);
        for (int i = 0; i <= JournalColumns::kCount; ++i)
            query.bindValue(i, PlantDatabase::storable(query.boundValue(i)));
        if (careful)
            savepoint.exec(QStringLiteral("SAVEPOINT one"));
        if (query.exec()) {
            inserted += query.numRowsAffected();
            continue;
        }
        const QSqlError error = query.lastError();
        const bool recordRefused = PlantDatabase::faultOf(error) == PlantDatabase::Fault::Refused &&
                                   PlantDatabase::isUp(m_db);
        if (careful && recordRefused) {
            savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT one"));
            refused->append(entry);
            reasons->append(error.text().trimmed());
            continue;
        }
        m_error = QStringLiteral("insert: ") + error.text();
        query.finish();
        query.exec(QStringLiteral("ROLLBACK"));
        // One record the server will not take: the others go on without it.
        return !careful && recordRefused && insertIntoPlant(entries, true, added, refused, reasons);
    }
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT"))) {
        m_error = QStringLiteral("commit: ") + query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (added)
        *added = inserted;
    return true;
}

qint64 TransferJournal::copyFrom(TransferJournal &local)
{
    if (!m_plant || local.m_plant)
        return -1;
    qint64 added = 0;
    QVector<JournalSpool::Entry> batch;
    JournalSpool spool(localPath(), m_path);
    const auto send = [&] {
        qint64 sent = 0;
        if (!sendToPlant(batch, spool, &sent))
            return false;
        added += sent;
        batch.clear();
        return true;
    };
    bool sent = true;
    const bool read = local.read(JournalFilter(), Order::OldestFirst, [&](const JournalRecord &r) {
        JournalSpool::Entry entry;
        // The same record makes the same id at every run, and no other record does.
        entry.uid = QStringLiteral("local:%1:%2:%3")
                        .arg(r.hostId)
                        .arg(r.id)
                        .arg(r.time.toMSecsSinceEpoch());
        entry.record = r;
        batch.append(entry);
        sent = batch.size() < kSpoolBatch || send();
        return sent;
    });
    if (!read) {
        m_error = local.errorString();
        return -1;
    }
    if (!sent || (!batch.isEmpty() && !send()))
        return -1;
    return added;
}

int TransferJournal::flushSpool()
{
    if (!m_plant)
        return 0;
    JournalSpool spool(localPath(), m_path);
    bool spoolFailed = false;
    return flush(spool, &spoolFailed);
}

int TransferJournal::flush(JournalSpool &spool, bool *spoolFailed)
{
    int sent = 0;
    qint64 after = 0;
    for (;;) {
        QVector<JournalSpool::Entry> entries;
        qint64 last = after;
        if (!spool.next(after, kSpoolBatch, &entries, &last)) {
            *spoolFailed = true;
            m_error = QStringLiteral("spool: ") + spool.errorString();
            return -1;
        }
        if (last == after) {
            spoolMayHold() = false;
            return sent;
        }
        if (!sendToPlant(entries, spool))
            return -1;
        // Removed only once the server has them; if removing fails they go again, and the
        // server keeps one of each. Those set aside are gone from the spool already.
        spool.drop(entries);
        sent += entries.size();
        after = last;
    }
}

qint64 TransferJournal::spooled()
{
    const QString path = defaultPath();
    return JournalSpool(localPath(),
                        PlantDatabase::isUri(path) ? PlantDatabase::redacted(path) : QString())
        .count();
}

bool TransferJournal::readFailed(const QSqlQuery &query)
{
    m_error = query.lastError().text();
    return false;
}

bool TransferJournal::read(const JournalFilter &filter, Order order,
                           const std::function<bool(const JournalRecord &)> &each,
                           const JournalRecord *after, int limit)
{
    if (!open())
        return false;
    const bool newestFirst = order == Order::NewestFirst;
    QVariantList values;
    QString conditions = conditionsOf(filter, m_plant, &values);
    if (after) {
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" AND ");
        conditions += newestFirst ? QStringLiteral("(time, id) < (?, ?)")
                                  : QStringLiteral("(time, id) > (?, ?)");
        values << after->time.toMSecsSinceEpoch() << after->id;
    }
    // Each PC by its host name, where one was stored: its id alone tells a reader nothing.
    QString sql = QStringLiteral("SELECT id, %1, (SELECT host_name FROM hosts WHERE "
                                 "hosts.host_id = records.host_id) FROM records")
                      .arg(QLatin1String(JournalColumns::kNames));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions;
    sql += newestFirst ? QStringLiteral(" ORDER BY time DESC, id DESC")
                       : QStringLiteral(" ORDER BY time, id");
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }

    // Forward only: both databases hand over one row at a time, and nothing is kept behind it.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    if (!query.exec())
        return readFailed(query);
    JournalRecord record;
    while (query.next()) {
        if (!recordAt(query, &record))
            continue;
        record.hostName = query.value(JournalColumns::kCount + 1).toString();
        if (!each(record))
            return true;
    }
    return !query.lastError().isValid() || readFailed(query);
}

bool TransferJournal::readAll(JournalRecordList *records)
{
    records->clear();
    return read(JournalFilter(), Order::OldestFirst, [records](const JournalRecord &record) {
        records->append(record);
        return true;
    });
}

bool TransferJournal::readByContent(const QByteArray &sha256, JournalRecordList *records)
{
    records->clear();
    if (!open())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, %1, (SELECT host_name FROM hosts WHERE "
                                 "hosts.host_id = records.host_id) FROM records WHERE sha256 = ? "
                                 "ORDER BY time, id")
                      .arg(QLatin1String(JournalColumns::kNames)));
    query.addBindValue(QString::fromLatin1(sha256.toHex()));
    if (!query.exec())
        return readFailed(query);
    while (query.next()) {
        JournalRecord record;
        if (!recordAt(query, &record))
            continue;
        record.hostName = query.value(JournalColumns::kCount + 1).toString();
        records->append(record);
    }
    return true;
}

qint64 TransferJournal::count(const JournalFilter &filter)
{
    if (!open())
        return -1;
    QVariantList values;
    const QString conditions = conditionsOf(filter, m_plant, &values);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM records") +
                  (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions));
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        readFailed(query);
        return -1;
    }
    return query.value(0).toLongLong();
}

bool TransferJournal::deviceCodes(QStringList *codes)
{
    codes->clear();
    if (!open())
        return false;
    // From one code to the next on the device index: a few steps per device, however many
    // records each has. The plant database's index tells cases apart; they are merged here.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString collate = m_plant ? QString() : QStringLiteral(" COLLATE NOCASE");
    if (!query.exec(
            QStringLiteral("WITH RECURSIVE codes(code) AS ("
                           "SELECT MIN(device_code%1) FROM records "
                           "UNION ALL SELECT (SELECT MIN(device_code%1) FROM records "
                           "WHERE device_code > codes.code%1) FROM codes WHERE code IS NOT NULL) "
                           "SELECT code FROM codes WHERE code IS NOT NULL AND code <> ''")
                .arg(collate)))
        return readFailed(query);
    while (query.next())
        codes->append(query.value(0).toString());
    if (query.lastError().isValid())
        return readFailed(query);
    if (m_plant) {
        std::stable_sort(codes->begin(), codes->end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        codes->erase(std::unique(codes->begin(), codes->end(),
                                 [](const QString &a, const QString &b) {
                                     return a.compare(b, Qt::CaseInsensitive) == 0;
                                 }),
                     codes->end());
    }
    return true;
}

int TransferJournal::prune(int keepDays)
{
    if (!open())
        return -1;
    if (keepDays <= 0 || keepDays > kForeverDays)
        return 0;
    const qint64 before = QDateTime::currentMSecsSinceEpoch() - keepDays * kDayMs;
    // In batches, each its own transaction: a first prune of a large journal does not keep
    // the other writers waiting past their time-out.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM records WHERE id IN "
                                 "(SELECT id FROM records WHERE time < ? LIMIT ?)"));
    int removed = 0;
    for (;;) {
        query.addBindValue(before);
        query.addBindValue(kPruneBatch);
        if (!query.exec()) {
            readFailed(query);
            return -1;
        }
        const int batch = query.numRowsAffected();
        removed += batch;
        if (batch < kPruneBatch)
            return removed;
    }
}

int TransferJournal::pruneIfDue()
{
    // Where a program looks after its journal, what waited for the plant database goes too.
    if (m_plant && spoolMayHold().load())
        flushSpool();
    if (!open())
        return -1;
    // A plain read first: nearly every call ends here, without the write lock.
    if (!pruneDue())
        return 0;
    const int keepDays = keepDaysSetting();
    if (keepDays <= 0)
        return 0; // everything is kept: nothing to do, nothing to remember
    if (!claimPrune())
        return m_error.isEmpty() ? 0 : -1;
    return prune(keepDays);
}

// Whether the last prune is a day old or more, or in the future (the clock was put back).
bool TransferJournal::pruneDue()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'pruned'")) || !query.next())
        return true;
    const qint64 last = query.value(0).toLongLong();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return last > now || now - last >= kDayMs;
}

// Notes the prune as done now, when it is still due under the write lock: of several
// processes starting together only one prunes.
bool TransferJournal::claimPrune()
{
    m_error.clear();
    QSqlQuery query(m_db);
    const bool locked =
        m_plant ? query.exec(QStringLiteral("BEGIN")) &&
                      query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kPruneLock))
                : query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!locked) {
        readFailed(query);
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!pruneDue()) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    query.prepare(m_plant ? QStringLiteral("INSERT INTO meta (key, value) VALUES ('pruned', ?) "
                                           "ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value")
                          : QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES "
                                           "('pruned', ?)"));
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        readFailed(query);
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

int TransferJournal::keepDaysFrom(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return kDefaultKeepDays;
    const QString text = value.toString().trimmed();
    bool number = false;
    const int days = text.toInt(&number);
    if (number && days >= 0)
        return days;
    // Each odd value is told once: the setting is read by every process that writes.
    static QMutex mutex;
    static QString told;
    QMutexLocker lock(&mutex);
    if (told.isNull() || told != text) {
        told = text.isNull() ? QStringLiteral("") : text;
        qWarning().noquote() << "journal_keep_days:" << value.toString()
                             << "is no number of days (a positive number, or 0 to keep "
                                "everything); keeping"
                             << kDefaultKeepDays << "days";
    }
    return kDefaultKeepDays;
}

int TransferJournal::keepDaysSetting()
{
    return keepDaysFrom(
        RegistrySettings::openApplicationKey()->value(QStringLiteral("journal_keep_days")));
}
