/*
 * Decides when the journal is pruned and removes records past the kept days, on one connection
 * that is either the SQLite file or the plant database. keepDaysSetting() reads the registry value
 * and turns it into a number through keepDaysFrom(). claim() takes the write lock, checks due()
 * again under it and stamps the meta row "pruned", so that of several processes only one goes on.
 * removeOlderThan() then deletes in batches, keeping any error for error().
 */
#include "journal/JournalPruning.h"

#include "platform/RegistrySettings.h"
#include "store/StoreTables.h"

#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QSqlQuery>
#include <QStringList>

namespace {

constexpr qint64 kDayMs = 24 * 3600 * 1000;
// Also keeps keepDays * kDayMs well inside qint64, so the cut-off time cannot overflow.
constexpr int kForeverDays = 3650000; // beyond this, keeping days keeps everything
constexpr int kPruneBatch = 10000;    // records removed per transaction
// Any number of the project's own: of several PCs checking at once, one prunes.
constexpr qint64 kPruneLock = 0x56454c4b5052;

} // namespace

int JournalPruning::removeOlderThan(int keepDays)
{
    if (keepDays <= 0 || keepDays > kForeverDays)
        return 0;
    // For 365 days the cut-off is now minus 31,536,000,000 ms; the product is computed in qint64
    // because kDayMs is one.
    const qint64 before = QDateTime::currentMSecsSinceEpoch() - keepDays * kDayMs;
    // In batches, each its own transaction: a first prune of a large journal does not keep
    // the other writers waiting past their time-out.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM records WHERE id IN "
                                 "(SELECT id FROM records WHERE time < ? LIMIT ?)"));
    int removed = 0;
    // The loop ends on the first batch smaller than kPruneBatch: 25,000 old records go as 10,000,
    // 10,000 and 5,000, returning 25,000, while exactly 20,000 take a third, empty batch.
    for (;;) {
        query.addBindValue(before);
        query.addBindValue(kPruneBatch);
        if (!query.exec()) {
            m_error = query.lastError();
            return -1;
        }
        const int batch = query.numRowsAffected();
        removed += batch;
        if (batch < kPruneBatch)
            return removed;
    }
}

bool JournalPruning::due()
{
    QSqlQuery query(m_db);
    // A missing row or a failed read counts as due, so a new journal is pruned on its first check.
    if (!query.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'pruned'")) || !query.next())
        return true;
    const qint64 last = query.value(0).toLongLong();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return last > now || now - last >= kDayMs;
}

bool JournalPruning::claim()
{
    m_error = QSqlError();
    QSqlQuery query(m_db);
    // On the plant database the advisory lock holds until COMMIT or ROLLBACK ends the transaction;
    // on SQLite, BEGIN IMMEDIATE takes the write lock at once. A second claimer waits here and
    // then finds the stamp fresh.
    const bool locked =
        m_plant ? query.exec(QStringLiteral("BEGIN")) &&
                      query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kPruneLock))
                : query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!locked) {
        m_error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!due()) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    const QStringList columns = {QStringLiteral("key"), QStringLiteral("value")};
    // An upsert on either database: the "pruned" row is written whether or not it existed.
    query.prepare(m_plant
                      ? StoreTables::meta().insert(columns) +
                            QStringLiteral(" ON CONFLICT (key) DO UPDATE SET value = "
                                           "EXCLUDED.value")
                      : StoreTables::meta().insert(columns, QStringLiteral("INSERT OR REPLACE")));
    query.bindValue(QStringLiteral(":key"), QStringLiteral("pruned"));
    query.bindValue(QStringLiteral(":value"), QDateTime::currentMSecsSinceEpoch());
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        m_error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

int JournalPruning::keepDaysFrom(const QVariant &value)
{
    // An absent setting gives kDefaultKeepDays; 0 passes through and keeps everything in
    // removeOlderThan().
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
    // Warns again only when the bad text differs from the last one warned about; the mutex covers
    // threads reading the setting at once.
    if (told.isNull() || told != text) {
        told = text.isNull() ? QStringLiteral("") : text;
        qWarning().noquote() << "journal_keep_days:" << value.toString()
                             << "is no number of days (a positive number, or 0 to keep "
                                "everything); keeping"
                             << kDefaultKeepDays << "days";
    }
    return kDefaultKeepDays;
}

int JournalPruning::keepDaysSetting()
{
    return keepDaysFrom(
        RegistrySettings::openApplicationKey()->value(QStringLiteral("journal_keep_days")));
}
