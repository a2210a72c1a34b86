#include "journal/JournalSpool.h"

#include "journal/JournalColumns.h"
#include "journal/TransferJournal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

JournalSpool::JournalSpool(const QString &path) : m_local(std::make_unique<TransferJournal>(path))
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
    QSqlQuery query(m_db);
    m_ready = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS plant_spool (seq INTEGER "
                                        "PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, "
                                        "time INTEGER NOT NULL, host_id TEXT, device_code TEXT, "
                                        "device_address TEXT, action TEXT NOT NULL, "
                                        "device_path TEXT, local_path TEXT, size INTEGER, "
                                        "result_code INTEGER, result_text TEXT, "
                                        "duration_ms INTEGER, verified TEXT, sha256 TEXT)"));
    if (!m_ready)
        m_error = query.lastError().text();
    return m_ready;
}

bool JournalSpool::keep(const QVector<Entry> &entries)
{
    if (!ready())
        return false;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = query.lastError().text();
        return false;
    }
    query.prepare(QStringLiteral("INSERT INTO plant_spool (uid, %1) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                      .arg(QLatin1String(JournalColumns::kNames)));
    for (const Entry &entry : entries) {
        query.addBindValue(entry.uid);
        JournalColumns::bind(query, entry.record);
        if (!query.exec()) {
            m_error = query.lastError().text();
            query.finish();
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT"))) {
        m_error = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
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
    query.prepare(QStringLiteral("SELECT seq, %1, uid FROM plant_spool WHERE seq > ? ORDER BY "
                                 "seq LIMIT ?")
                      .arg(QLatin1String(JournalColumns::kNames)));
    query.addBindValue(after);
    query.addBindValue(limit);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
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

qint64 JournalSpool::count()
{
    if (!ready())
        return -1;
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM plant_spool")) && query.next())
        return query.value(0).toLongLong();
    m_error = query.lastError().text();
    return -1;
}
