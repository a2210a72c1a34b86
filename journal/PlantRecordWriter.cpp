/*
 * Writes journal entries to the plant database's records table under their record_uid in one
 * deferred transaction, and upserts this PC's host name into hosts. The public insert() first
 * tries the batch as a whole. When one record fails with a refusal while the connection is still
 * up, the whole batch is redone in careful mode: each record gets a savepoint, so refused records
 * are rolled back alone and returned with their reasons while the rest commit. On a record_uid
 * conflict, only the outcome columns are updated, and only when a begun row meets a later outcome.
 */
#include "journal/PlantRecordWriter.h"

#include "journal/JournalColumns.h"
#include "store/PlantDatabase.h"
#include "store/SqlTransaction.h"
#include "store/StoreTables.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

namespace {

// What an outcome changes in the record of its action's beginning: the values the insert
// proposed (EXCLUDED).
QString outcomeSets()
{
    // Builds one "column = EXCLUDED.column" pair per outcome column, joined by commas, for the DO
    // UPDATE clause; EXCLUDED is the row the conflicting insert proposed.
    QStringList sets;
    for (const QString &column : JournalColumns::outcomeNames())
        sets.append(QStringLiteral("%1 = EXCLUDED.%1").arg(column));
    return sets.join(QStringLiteral(", "));
}

QStringList withUid(const QString &uidColumn)
{
    return QStringList{uidColumn} + StoreTables::recordColumns();
}

} // namespace

bool PlantRecordWriter::insert(const QVector<JournalSpool::Entry> &entries, qint64 *added,
                               QVector<JournalSpool::Entry> *refused, QStringList *reasons)
{
    return insert(entries, false, added, refused, reasons);
}

bool PlantRecordWriter::insert(const QVector<JournalSpool::Entry> &entries, bool careful,
                               qint64 *added, QVector<JournalSpool::Entry> *refused,
                               QStringList *reasons)
{
    qint64 inserted = 0;
    bool withoutRefused = false;
    QSqlError error;
    SqlTransaction::Stage stage = SqlTransaction::Begin;
    const bool sent = SqlTransaction::run(
        m_db, SqlTransaction::Deferred,
        [&](QSqlError *failed) {
            // The server may have taken a record before the answer was lost: it stays one
            // record. An outcome replaces its begun record, never the other way round.
            QSqlQuery query(m_db);
            // The conflict clause makes a resend harmless. A stored begun row meeting an outcome
            // for the same uid gets its outcome columns overwritten. Any other pair leaves the row
            // untouched and affects 0 rows: a begun record arriving after its outcome, or the same
            // record sent twice.
            query.prepare(
                StoreTables::plantRecords().insert(withUid(QStringLiteral("record_uid"))) +
                QStringLiteral(" ON CONFLICT (record_uid) DO UPDATE SET %1 WHERE "
                               "records.result_code = %2 AND EXCLUDED.result_code <> %2")
                    .arg(outcomeSets())
                    .arg(JournalRecord::kBegunCode));
            QSqlQuery savepoint(m_db);
            for (const JournalSpool::Entry &entry : entries) {
                query.bindValue(QStringLiteral(":record_uid"), entry.uid);
                JournalColumns::bind(query, entry.record);
                // After the named binds, each bound value is read back by position and rebound
                // through PlantDatabase::storable.
                for (int i = 0; i <= JournalColumns::kCount; ++i)
                    query.bindValue(i, PlantDatabase::storable(query.boundValue(i)));
                // Every record reuses the name "one"; the newest savepoint of that name is the one
                // ROLLBACK TO reaches, so only this record's insert is undone.
                if (careful)
                    savepoint.exec(QStringLiteral("SAVEPOINT one"));
                if (query.exec()) {
                    // 1 for a new row or an outcome that replaced its begun row, 0 when the
                    // conflict clause left the row: a batch of 3 with one already stored adds 2.
                    inserted += query.numRowsAffected();
                    continue;
                }
                const QSqlError error = query.lastError();
                // A refusal counts only while the connection is still up; the same fault from a
                // lost server fails the transaction as a whole.
                const bool recordRefused =
                    PlantDatabase::faultOf(error) == PlantDatabase::Fault::Refused &&
                    PlantDatabase::isUp(m_db);
                if (careful && recordRefused) {
                    savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT one"));
                    refused->append(entry);
                    reasons->append(error.text().trimmed());
                    continue;
                }
                *failed = error;
                // One record the server will not take: the others go on without it.
                withoutRefused = !careful && recordRefused;
                return false;
            }
            return true;
        },
        &error, &stage);
    if (!sent) {
        m_error = (stage == SqlTransaction::Begin  ? QStringLiteral("begin: ")
                   : stage == SqlTransaction::Work ? QStringLiteral("insert: ")
                                                   : QStringLiteral("commit: ")) +
                  error.text();
        // Only the first, non-careful pass can lead here to a retry; the careful pass leaves
        // withoutRefused false, so its failure ends with its own m_error, and inserted is counted
        // afresh in the retry.
        return withoutRefused && insert(entries, true, added, refused, reasons);
    }
    if (added)
        *added = inserted;
    return true;
}

bool PlantRecordWriter::keepHostName(QSqlDatabase &db, const QString &hostId)
{
    const QString name = QSysInfo::machineHostName();
    // Nothing to write counts as kept, so the caller does not try again.
    if (hostId.isEmpty() || name.isEmpty())
        return true;
    QSqlQuery query(db);
    // The WHERE turns an unchanged name into a no-op rather than a rewrite of the row.
    query.prepare(
        StoreTables::hosts().insert({QStringLiteral("host_id"), QStringLiteral("host_name")}) +
        QStringLiteral(" ON CONFLICT (host_id) DO UPDATE SET host_name = "
                       "excluded.host_name WHERE hosts.host_name <> excluded.host_name"));
    query.bindValue(QStringLiteral(":host_id"), PlantDatabase::storable(hostId));
    query.bindValue(QStringLiteral(":host_name"), PlantDatabase::storable(name));
    if (query.exec())
        return true;
    // Logged at every failure, unlike the journal's one-time warning.
    qWarning().noquote() << "host name not kept:" << query.lastError().text();
    return false;
}
