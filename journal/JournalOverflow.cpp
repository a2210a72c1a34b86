/*
 * Keeps journal records aside in a separate SQLite file, the journal path plus "-overflow", and
 * hands them on later. keep() writes a batch in one immediate transaction. moveInto() runs the
 * caller's insert for each stored record in id order and remembers the ids it moved, and commit()
 * deletes those ids. A process-wide atomic flag, true at start, is set by keep() and cleared when
 * moveInto() finds no file or no rows, so mayHold() tells callers whether looking is worth it.
 */
#include "journal/JournalOverflow.h"

#include "journal/JournalColumns.h"
#include "store/SqlConnections.h"
#include "store/SqlTransaction.h"
#include "store/StoreTables.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <atomic>

namespace {

// Short: the overflow is locked only for the moment of one insert or one removal.
constexpr int kBusyTimeoutMs = 2000;

// Every process starts by looking, once.
std::atomic<bool> &mayHoldFlag()
{
    static std::atomic<bool> mayHold{true};
    return mayHold;
}

} // namespace

// The UUID makes each object's connection name unique, so several objects can hold connections at
// once.
JournalOverflow::JournalOverflow(const QString &journalPath)
    : m_path(journalPath + QStringLiteral("-overflow")),
      m_connectionName(QStringLiteral("velkor-overflow-") +
                       QUuid::createUuid().toString(QUuid::Id128))
{}

JournalOverflow::~JournalOverflow()
{
    if (!m_db.isValid())
        return;
    // The handle is released before removeDatabase(), which needs the connection to have no users.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool JournalOverflow::mayHold()
{
    return mayHoldFlag().load();
}

bool JournalOverflow::open()
{
    if (m_db.isOpen())
        return true;
    // The connection is added once per object; a later open() after a failure reuses it.
    if (!m_db.isValid()) {
        m_db = SqlConnections::add(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    QSqlQuery query(m_db);
    // Each open runs the records table's create statement, so the table exists before it is used.
    if (m_db.open() &&
        query.exec(StoreTables::overflowRecords().create(SqlDialect::SQLite, {}, true)))
        return true;
    // The error comes from the query when the file opened, otherwise from the database.
    m_error = m_db.isOpen() ? query.lastError().text() : m_db.lastError().text();
    m_db.close();
    return false;
}

bool JournalOverflow::keep(const JournalRecordList &records)
{
    if (!open())
        return false;
    QSqlError error;
    // The batch is written in one immediate transaction; the first failing insert stops it, and
    // its error is kept.
    const bool kept = SqlTransaction::run(
        m_db, SqlTransaction::Immediate,
        [&](QSqlError *failed) {
            QSqlQuery query(m_db);
            query.prepare(StoreTables::overflowRecords().insert(StoreTables::recordColumns()));
            for (const JournalRecord &record : records) {
                JournalColumns::bind(query, record);
                if (!query.exec()) {
                    *failed = query.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    if (!kept) {
        m_error = error.text();
        return false;
    }
    // A successful keep marks the overflow as worth reading in this process.
    mayHoldFlag() = true;
    return true;
}

bool JournalOverflow::moveInto(QSqlQuery &insert)
{
    // Cleared first, so commit() deletes only what this call moved.
    m_moved.clear();
    // Checked before open(), which would create the file; no file means nothing is held.
    if (!QFile::exists(m_path)) {
        mayHoldFlag() = false;
        return true;
    }
    if (!open())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, %1 FROM records ORDER BY id")
                        .arg(QLatin1String(JournalColumns::kNames)))) {
        m_error = query.lastError().text();
        return false;
    }
    bool any = false;
    while (query.next()) {
        JournalRecord record;
        any = true;
        // A record of an action this version does not know waits for the version that wrote it.
        if (!JournalColumns::read(query, 0, &record))
            continue;
        JournalColumns::bind(insert, record);
        if (!insert.exec()) {
            m_error = insert.lastError().text();
            return false;
        }
        // Only rows the caller's insert took are listed for deletion.
        m_moved.append(QString::number(record.id));
    }
    // The flag clears only for an empty table.
    if (!any)
        mayHoldFlag() = false;
    return true;
}

void JournalOverflow::commit()
{
    // Only after moveInto(): its listed ids are deleted, and if the delete fails they stay listed
    // for a later call.
    if (m_moved.isEmpty())
        return;
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("DELETE FROM records WHERE id IN (%1)")
                       .arg(m_moved.join(QLatin1Char(',')))))
        m_moved.clear();
}
