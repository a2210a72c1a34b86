/*
 * Implements the transfer journal over either a local SQLite file or the plant database. For a
 * file, open() connects on the object's thread, leaves a newer build's file alone, turns on WAL,
 * brings up the schema, and sets a damaged file aside to start afresh. append() stamps records and
 * writes them under BEGIN IMMEDIATE with a short lock wait, sending them to the overflow when the
 * lock stays busy. For the plant database, writing goes through PlantJournalSender: append()
 * flushes the local spool first and spools whatever the server does not take. Reads, counts and
 * pruning go to JournalQueries and JournalPruning over the connection open() gives.
 */
#include "journal/TransferJournal.h"

#include "journal/HostIdentity.h"
#include "journal/JournalColumns.h"
#include "journal/JournalOverflow.h"
#include "journal/JournalPruning.h"
#include "journal/JournalQueries.h"
#include "journal/LocalJournalFile.h"
#include "journal/LocalJournalSchema.h"
#include "journal/PlantJournalSender.h"
#include "journal/PlantRecordWriter.h"
#include "platform/RegistrySettings.h"
#include "store/PlantDatabase.h"
#include "store/SqlConnections.h"
#include "store/SqlTransaction.h"
#include "store/StoreTables.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <memory>

namespace {

// What an outcome changes in the record of its action's beginning.
QString outcomeSets()
{
    // Unlike PlantRecordWriter's EXCLUDED form, these are named placeholders (column = :column)
    // for a plain UPDATE that JournalColumns::bindOutcome fills.
    QStringList sets;
    for (const QString &column : JournalColumns::outcomeNames())
        sets.append(QStringLiteral("%1 = :%1").arg(column));
    return sets.join(QStringLiteral(", "));
}

QStringList withUid(const QString &uidColumn)
{
    return QStringList{uidColumn} + StoreTables::recordColumns();
}

// Guards the override, which setDefaultPath() may change on one thread while another reads it.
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
    // Process-wide, so fail() logs only the first failure of any journal object in the process.
    static std::atomic<bool> logged{false};
    return logged;
}

QString nextConnectionName()
{
    // QSqlDatabase connection names are process-wide, so each object takes its own; the atomic
    // counter keeps them distinct across threads.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("velkor-journal-%1").arg(++counter);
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
    // An empty configured URI means no plant database, so the local file is the journal.
    return plant.isEmpty() ? localPath() : plant;
}

QString TransferJournal::localPath()
{
    {
        QMutexLocker lock(&defaultPathMutex());
        const QString chosen = defaultPathOverride();
        // A URI override names the plant database, not a file, so the spool then stays in the
        // application data folder.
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
        // From here m_path holds the URI without its password, for messages; m_uri keeps the full
        // one for connecting.
        m_path = PlantDatabase::redacted(path);
        // The sender reports set-aside failures through fail(), so they share this object's
        // m_error and the process's one-time log.
        m_sender = std::make_unique<PlantJournalSender>(
            m_uri, m_path,
            [this](const QString &what, const QString &why) { return fail(what, why); });
    }
}

TransferJournal::~TransferJournal()
{
    // The plant database's connection is the thread's, kept for its next journal.
    if (!m_db.isValid() || m_plant)
        return;
    // The handle is dropped before removeDatabase, which otherwise warns that the connection is
    // still in use.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TransferJournal::write(const JournalRecord &record)
{
    // A temporary journal on defaultPath() and the calling thread; its destructor removes a file
    // connection again.
    return TransferJournal().append(record);
}

bool TransferJournal::fail(const QString &what, const QString &why)
{
    m_error = what + QStringLiteral(": ") + why;
    // exchange returns the old value, so only the first call in the process sees false and logs.
    if (!failureLogged().exchange(true))
        qWarning().noquote() << "transfer journal" << m_path << "not written:" << m_error;
    return false;
}

bool TransferJournal::openPlant()
{
    const bool opened = m_sender->open();
    // Taken from the sender on every call, since the sender may have opened a new connection after
    // losing the server.
    m_db = m_sender->database();
    if (!opened)
        m_error = m_sender->error();
    return opened;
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
    // The connection is added once per object; a later open() after close() reuses it with the
    // same path.
    if (!m_db.isValid()) {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return fail(QStringLiteral("open"), QStringLiteral("cannot create the folder"));
        m_db = SqlConnections::add(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        // The busy timeout is set as a connect option too, so SQLite waits for locks from the
        // first statement on, the WAL switch included.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    if (!m_db.open())
        return fail(QStringLiteral("open"), m_db.lastError().text());

    // A newer build's file is left as it is, down to its journal mode.
    QString why;
    if (LocalJournalSchema::isNewer(m_db, &why)) {
        m_db.close();
        // m_heldBack makes append() keep the records in the overflow instead of reporting a
        // failure.
        m_heldBack = true;
        m_error = why;
        return false;
    }
    QSqlError walError;
    if (!LocalJournalFile::useWal(m_db, kBusyTimeoutMs, &walError)) {
        m_db.close();
        // Only damage leads to setting the file aside; open() then recurses to create a new file
        // at the same path. When the move fails, setAsideDamaged answers false, so the recursion
        // does not happen.
        if (isDamage(walError) && setAsideDamaged(walError.text()))
            return open();
        return fail(QStringLiteral("WAL mode"), walError.text());
    }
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
    // The schema step reports text only, so it is wrapped in a QSqlError for the damage test.
    if (isDamage(QSqlError(QString(), why)) && setAsideDamaged(why))
        return open();
    return fail(QStringLiteral("schema"), why);
}

bool TransferJournal::isDamage(const QSqlError &error)
{
    return LocalJournalFile::isDamage(error);
}

bool TransferJournal::setAsideDamaged(const QString &why)
{
    // The plant database is never moved aside, and neither is a journal without a path.
    if (m_plant || m_path.isEmpty())
        return false;
    m_db.close();
    return LocalJournalFile::setAside(m_path, why, &m_error);
}

QSqlDatabase TransferJournal::database()
{
    return open() ? m_db : QSqlDatabase();
}

void TransferJournal::readHostId()
{
    // HostIdentity is asked once per object, on its first append.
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
    // Stamping works on a copy, so the caller's records stay as given.
    JournalRecordList stamped = records;
    for (JournalRecord &record : stamped)
        stamp(&record);
    // Cleared before open(), so a hold-back left by an earlier call cannot send these records to
    // the overflow.
    m_heldBack = false;
    if (!open())
        return m_heldBack && appendToOverflow(stamped, m_error);
    // BEGIN IMMEDIATE takes the write lock at once, under the busy time-out; a deferred
    // transaction could meet a busy database only at its first write and fail there. A
    // transfer waits no longer than kAppendWaitMs: past it, its records go to the overflow.
    bool waitLong = false;
    const auto waitAsUsual = [&] {
        if (!waitLong)
            QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
        waitLong = true;
    };
    // BEGIN IMMEDIATE waits at most 1000 ms for the write lock. Once inside, waitAsUsual raises
    // the wait to 10000 ms for the inserts; after the transaction it is raised again only if the
    // body never ran.
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kAppendWaitMs));
    std::unique_ptr<JournalOverflow> overflow;
    QSqlError error;
    SqlTransaction::Stage stage = SqlTransaction::Begin;
    const bool written = SqlTransaction::run(
        m_db, SqlTransaction::Immediate,
        [&](QSqlError *failed) {
            waitAsUsual();
            // Its answer is ignored: a host name the file refuses does not stop the records.
            PlantRecordWriter::keepHostName(m_db, m_hostId);
            QSqlQuery query(m_db);
            query.prepare(StoreTables::records().insert(withUid(QStringLiteral("record_uid"))));
            QSqlQuery outcome(m_db);
            for (const JournalRecord &record : qAsConst(stamped)) {
                // An outcome takes its begun record's place; without one (it waits in the
                // overflow) it is a record of its own.
                if (!record.uid.isEmpty() && record.resultCode != JournalRecord::kBegunCode) {
                    outcome.prepare(
                        QStringLiteral("UPDATE records SET %1 WHERE record_uid = :record_uid")
                            .arg(outcomeSets()));
                    JournalColumns::bindOutcome(outcome, record);
                    outcome.bindValue(QStringLiteral(":record_uid"), record.uid);
                    // Zero rows means no begun record with that uid is in the file, so the outcome
                    // falls through and is inserted as a record of its own.
                    if (outcome.exec() && outcome.numRowsAffected() > 0)
                        continue;
                }
                query.bindValue(QStringLiteral(":record_uid"),
                                record.uid.isEmpty() ? QString() : record.uid);
                JournalColumns::bind(query, record);
                // One failed insert fails the transaction at the Work stage, reported below as
                // "insert".
                if (!query.exec()) {
                    *failed = query.lastError();
                    return false;
                }
            }
            // What waited in the overflow joins in the same transaction.
            if (JournalOverflow::mayHold()) {
                // Kept outside the lambda so it can be committed once the transaction has
                // committed.
                overflow = std::make_unique<JournalOverflow>(m_path);
                query.prepare(StoreTables::records().insert(StoreTables::recordColumns()));
                overflow->moveInto(query);
            }
            return true;
        },
        &error, &stage);
    waitAsUsual();
    // Failing to begin: a busy or locked file sends the records to the overflow, and any other
    // error goes through fail().
    if (!written && stage == SqlTransaction::Begin)
        return isBusy(error) ? appendToOverflow(stamped, QStringLiteral("transfer journal %1 is "
                                                                        "locked by another program")
                                                             .arg(m_path))
                             : fail(QStringLiteral("begin"), error.text());
    if (!written)
        return fail(stage == SqlTransaction::Work ? QStringLiteral("insert")
                                                  : QStringLiteral("commit"),
                    error.text());
    // Told only after the records and the moved overflow are committed in the file.
    if (overflow)
        overflow->commit();
    // Pruning is checked once per object, after its first successful append.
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
    // A flag of its own: the overflow warning is logged once per process, apart from fail()'s.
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
    // Only missing values are filled; a record keeps the time and host it came with.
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
    // The spool lives in the local file, keyed by the redacted plant path.
    JournalSpool spool(localPath(), m_path);
    // What waits goes first; while anything does, new records queue behind it. A spool that
    // cannot be read holds nothing back.
    bool spoolFailed = false;
    // queueFree holds when the spool is known empty, when a flush emptied it, or when the spool
    // could not be read. A flush the server refused leaves it false, so the new records join the
    // spool behind the waiting ones.
    const bool queueFree =
        !PlantJournalSender::spoolMayHold() || flush(spool, &spoolFailed) >= 0 || spoolFailed;
    if (queueFree && sendToPlant(entries, spool)) {
        if (!m_pruneChecked) {
            m_pruneChecked = true;
            pruneIfDue();
        }
        return true;
    }
    // Saved now, since fail() would replace m_error with the spool's error.
    const QString serverError = m_error;
    if (!spool.keep(entries))
        return fail(QStringLiteral("spool"), spool.errorString());
    // Makes the next append in this process flush the spool first.
    PlantJournalSender::noteSpooled();
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        qWarning().noquote() << "plant database" << m_path << "did not take the journal ("
                             << serverError << "): journal records wait in" << localPath();
    // Spooled records count as written: the caller's action goes on.
    return true;
}

bool TransferJournal::sendToPlant(const QVector<JournalSpool::Entry> &entries, JournalSpool &spool)
{
    const bool sent = m_sender->send(entries, spool);
    m_db = m_sender->database();
    if (!sent)
        m_error = m_sender->error();
    return sent;
}

qint64 TransferJournal::copyFrom(TransferJournal &local)
{
    // Only a plant journal copies, and only from a local one.
    if (!m_plant || local.m_plant)
        return -1;
    JournalSpool spool(localPath(), m_path);
    bool readFailed = false;
    const qint64 added =
        m_sender->copy(spool, [&](const std::function<bool(const JournalRecord &)> &each) {
            // readFailed lets the error come from the local journal rather than from the sender.
            readFailed = !local.read(JournalFilter(), Order::OldestFirst, each);
            return !readFailed;
        });
    m_db = m_sender->database();
    if (added < 0)
        m_error = readFailed ? local.errorString() : m_sender->error();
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
    const int sent = m_sender->flush(spool, spoolFailed);
    m_db = m_sender->database();
    if (sent < 0)
        m_error = m_sender->error();
    return sent;
}

qint64 TransferJournal::spooled()
{
    const QString path = defaultPath();
    // Static, so the spool key comes from defaultPath(): the redacted URI for a plant database, an
    // empty key otherwise.
    return JournalSpool(localPath(),
                        PlantDatabase::isUri(path) ? PlantDatabase::redacted(path) : QString())
        .count();
}

bool TransferJournal::read(const JournalFilter &filter, Order order,
                           const std::function<bool(const JournalRecord &)> &each,
                           const JournalRecord *after, int limit)
{
    if (!open())
        return false;
    JournalQueries queries(m_db, m_plant);
    // JournalQueries is told whether it faces the plant database or the local file.
    const bool ok = queries.read(filter, order == Order::NewestFirst, each, after, limit);
    if (!ok)
        m_error = queries.error();
    return ok;
}

bool TransferJournal::readByContent(const QByteArray &sha256, JournalRecordList *records)
{
    records->clear();
    if (!open())
        return false;
    JournalQueries queries(m_db, m_plant);
    const bool ok = queries.readByContent(sha256, records);
    if (!ok)
        m_error = queries.error();
    return ok;
}

qint64 TransferJournal::count(const JournalFilter &filter)
{
    if (!open())
        return -1;
    JournalQueries queries(m_db, m_plant);
    const qint64 counted = queries.count(filter);
    if (counted < 0)
        m_error = queries.error();
    return counted;
}

bool TransferJournal::deviceCodes(QStringList *codes)
{
    codes->clear();
    if (!open())
        return false;
    JournalQueries queries(m_db, m_plant);
    const bool ok = queries.deviceCodes(codes);
    if (!ok)
        m_error = queries.error();
    return ok;
}

int TransferJournal::prune(int keepDays)
{
    if (!open())
        return -1;
    JournalPruning pruning(m_db, m_plant);
    const int removed = pruning.removeOlderThan(keepDays);
    if (removed < 0)
        m_error = pruning.error().text();
    return removed;
}

int TransferJournal::pruneIfDue()
{
    // Where a program looks after its journal, what waited for the plant database goes too.
    if (m_plant && PlantJournalSender::spoolMayHold())
        flushSpool();
    if (!open())
        return -1;
    JournalPruning pruning(m_db, m_plant);
    // A plain read first: nearly every call ends here, without the write lock.
    if (!pruning.due())
        return 0;
    const int keepDays = keepDaysSetting();
    if (keepDays <= 0)
        return 0; // everything is kept: nothing to do, nothing to remember
    m_error.clear();
    // A claim refused without an error is treated like not due and returns 0; only a real error
    // answers -1.
    if (!pruning.claim()) {
        if (!pruning.error().isValid())
            return 0;
        m_error = pruning.error().text();
        return -1;
    }
    return prune(keepDays);
}

int TransferJournal::keepDaysFrom(const QVariant &value)
{
    return JournalPruning::keepDaysFrom(value);
}

int TransferJournal::keepDaysSetting()
{
    return JournalPruning::keepDaysSetting();
}
