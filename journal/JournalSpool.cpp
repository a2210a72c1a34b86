#include "journal/JournalSpool.h"

#include "journal/JournalColumns.h"
#include "journal/TransferJournal.h"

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
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = query.lastError().text();
        return recovered(query.lastError()) && keep(entries);
    }
    query.prepare(QStringLiteral("INSERT INTO plant_spool (uid, %1, server) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                      .arg(QLatin1String(JournalColumns::kNames)));
    for (const Entry &entry : entries) {
        query.addBindValue(entry.uid);
        JournalColumns::bind(query, entry.record);
        query.addBindValue(m_server);
        if (!query.exec()) {
            const QSqlError error = query.lastError();
            m_error = error.text();
            query.finish();
            query.exec(QStringLiteral("ROLLBACK"));
            return recovered(error) && keep(entries);
        }
    }
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        m_error = error.text();
        query.exec(QStringLiteral("ROLLBACK"));
        return recovered(error) && keep(entries);
    }
    return true;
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
        entry.seq = entry.record.id;
        entry.record.id = 0;
        entry.uid = query.value(JournalColumns::kCount + 1).toString();
        entries->append(entry);
    }
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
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
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = query.lastError().text();
        return false;
    }
    query.prepare(QStringLiteral("INSERT INTO plant_refused (uid, %1, server, reason, refused) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                      .arg(QLatin1String(JournalColumns::kNames)));
    QStringList seqs;
    for (int i = 0; i < entries.size(); ++i) {
        query.addBindValue(entries.at(i).uid);
        JournalColumns::bind(query, entries.at(i).record);
        query.addBindValue(m_server);
        query.addBindValue(reasons.value(i));
        query.addBindValue(QDateTime::currentMSecsSinceEpoch());
        if (!query.exec()) {
            m_error = query.lastError().text();
            query.finish();
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        if (entries.at(i).seq > 0)
            seqs.append(QString::number(entries.at(i).seq));
    }
    query.finish();
    if ((!seqs.isEmpty() && !query.exec(QStringLiteral("DELETE FROM plant_spool WHERE seq IN (%1)")
                                            .arg(seqs.join(QLatin1Char(','))))) ||
        !query.exec(QStringLiteral("COMMIT"))) {
        m_error = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

qint64 JournalSpool::countOf(const QString &sql)
{
    if (!ready())
        return -1;
    QSqlQuery query(m_db);
    query.prepare(sql);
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
    return countOf(QStringLiteral("SELECT COUNT(*) FROM plant_spool WHERE server <> ?"));
}

qint64 JournalSpool::refused()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM plant_refused WHERE server = ?"));
}
