/*
 * Keeps records bound for a plant server in the plant_spool table of the local journal's own
 * database, where they wait until that server takes them. A flusher pages through them by seq with
 * next(). It then calls drop() for those the server took, or setAside() for those it refused,
 * which moves them to plant_refused with a reason. Each call first goes through ready(), which
 * borrows the journal's connection. On damage, recovered() has the journal set its file aside and
 * forgets the connection, so the step is tried once more on the connection ready() takes next.
 */
#include "journal/JournalSpool.h"

#include "journal/JournalColumns.h"
#include "journal/TransferJournal.h"
#include "store/SqlTransaction.h"
#include "store/StoreTables.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Records spooled before the spool noted servers go to the first server that flushes.
const char kThisServer[] = "(server = ? OR server IS NULL)";

} // namespace

JournalSpool::JournalSpool(const QString &path, const QString &server)
    : m_local(std::make_unique<TransferJournal>(path)), m_server(server)
{}

JournalSpool::~JournalSpool() = default;

bool JournalSpool::ready()
{
    // The connection is taken once and kept until recovered() clears it.
    if (m_ready)
        return true;
    m_db = m_local->database();
    if (!m_db.isOpen()) {
        m_error = m_local->errorString();
        return false;
    }
    // The journal's schema has the tables.
    m_ready = true;
    return true;
}

bool JournalSpool::recovered(const QSqlError &error)
{
    // Only damage the journal managed to set aside counts; any other error is left to the caller,
    // with m_error already set.
    if (!TransferJournal::isDamage(error) || !m_local->setAsideDamaged(error.text()))
        return false;
    m_ready = false;
    m_db = QSqlDatabase();
    return true;
}

bool JournalSpool::keep(const QVector<Entry> &entries)
{
    if (!ready())
        return false;
    QSqlError error;
    // One immediate transaction for the whole batch: every entry is spooled, or none is.
    const bool kept = SqlTransaction::run(
        m_db, SqlTransaction::Immediate,
        [&](QSqlError *failed) {
            QSqlQuery query(m_db);
            query.prepare(StoreTables::plantSpool().insert(QStringList{QStringLiteral("uid")} +
                                                           StoreTables::recordColumns() +
                                                           QStringList{QStringLiteral("server")}));
            for (const Entry &entry : entries) {
                query.bindValue(QStringLiteral(":uid"), entry.uid);
                JournalColumns::bind(query, entry.record);
                query.bindValue(QStringLiteral(":server"), m_server);
                if (!query.exec()) {
                    *failed = query.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    if (kept)
        return true;
    m_error = error.text();
    // After a recovery the whole batch is written again; without one, false with m_error.
    return recovered(error) && keep(entries);
}

bool JournalSpool::next(qint64 after, int limit, QVector<Entry> *entries, qint64 *last)
{
    entries->clear();
    *last = after;
    if (!ready())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT seq, %1, uid FROM plant_spool WHERE seq > ? AND %2 "
                                 "ORDER BY seq LIMIT ?")
                      .arg(QLatin1String(JournalColumns::kNames), QLatin1String(kThisServer)));
    query.addBindValue(after);
    query.addBindValue(m_server);
    query.addBindValue(limit);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return recovered(query.lastError()) && next(after, limit, entries, last);
    }
    while (query.next()) {
        Entry entry;
        *last = query.value(0).toLongLong();
        if (!JournalColumns::read(query, 0, &entry.record))
            continue;
        // Column 0 is seq, which JournalColumns::read() puts into id; it moves to seq, and id goes
        // back to 0 because the record has no row in the journal.
        entry.seq = entry.record.id;
        entry.record.id = 0;
        entry.uid = query.value(JournalColumns::kCount + 1).toString();
        entries->append(entry);
    }
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        // Cleared so that a failure partway through hands back no half page.
        entries->clear();
        return recovered(query.lastError()) && next(after, limit, entries, last);
    }
    return true;
}

bool JournalSpool::drop(const QVector<Entry> &entries)
{
    if (entries.isEmpty())
        return true;
    if (!ready())
        return false;
    QStringList seqs;
    for (const Entry &entry : entries)
        seqs.append(QString::number(entry.seq));
    QSqlQuery query(m_db);
    // The list holds only numbers from QString::number(), so it goes into the statement directly.
    if (query.exec(QStringLiteral("DELETE FROM plant_spool WHERE seq IN (%1)")
                       .arg(seqs.join(QLatin1Char(',')))))
        return true;
    m_error = query.lastError().text();
    return false;
}

bool JournalSpool::setAside(const QVector<Entry> &entries, const QStringList &reasons)
{
    if (entries.isEmpty())
        return true;
    if (!ready())
        return false;
    QSqlError error;
    const bool setAside = SqlTransaction::run(
        m_db, SqlTransaction::Immediate,
        [&](QSqlError *failed) {
            QSqlQuery query(m_db);
            query.prepare(StoreTables::plantRefused().insert(
                QStringList{QStringLiteral("uid")} + StoreTables::recordColumns() +
                QStringList{QStringLiteral("server"), QStringLiteral("reason"),
                            QStringLiteral("refused")}));
            QStringList seqs;
            for (int i = 0; i < entries.size(); ++i) {
                query.bindValue(QStringLiteral(":uid"), entries.at(i).uid);
                JournalColumns::bind(query, entries.at(i).record);
                query.bindValue(QStringLiteral(":server"), m_server);
                // reasons.value(i) gives an empty text when fewer reasons than entries were given.
                query.bindValue(QStringLiteral(":reason"), reasons.value(i));
                query.bindValue(QStringLiteral(":refused"), QDateTime::currentMSecsSinceEpoch());
                if (!query.exec()) {
                    *failed = query.lastError();
                    return false;
                }
                // Only entries with a seq above 0 are deleted from the spool; the others are only
                // recorded as refused.
                if (entries.at(i).seq > 0)
                    seqs.append(QString::number(entries.at(i).seq));
            }
            // The delete shares the inserts' transaction, so an entry never ends up in both tables
            // or in neither.
            if (!seqs.isEmpty() &&
                !query.exec(QStringLiteral("DELETE FROM plant_spool WHERE seq IN (%1)")
                                .arg(seqs.join(QLatin1Char(','))))) {
                *failed = query.lastError();
                return false;
            }
            return true;
        },
        &error);
    if (!setAside)
        m_error = error.text();
    return setAside;
}

qint64 JournalSpool::countOf(const QString &sql)
{
    if (!ready())
        return -1;
    QSqlQuery query(m_db);
    query.prepare(sql);
    // Each count's statement has exactly one placeholder, the server.
    query.addBindValue(m_server);
    if (query.exec() && query.next())
        return query.value(0).toLongLong();
    m_error = query.lastError().text();
    return recovered(query.lastError()) ? countOf(sql) : -1;
}

qint64 JournalSpool::count()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM plant_spool WHERE %1")
                       .arg(QLatin1String(kThisServer)));
}

qint64 JournalSpool::countForOthers()
{
    // Rows with no server are left out here, since server <> ? is not true for NULL; count()
    // includes them.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM plant_spool WHERE server <> ?"));
}

qint64 JournalSpool::refused()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM plant_refused WHERE server = ?"));
}
