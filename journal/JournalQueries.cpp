#include "journal/JournalQueries.h"

#include "journal/JournalColumns.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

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

bool JournalQueries::failed(const QSqlQuery &query)
{
    m_error = query.lastError().text();
    return false;
}

bool JournalQueries::read(const JournalFilter &filter, bool newestFirst,
                          const std::function<bool(const JournalRecord &)> &each,
                          const JournalRecord *after, int limit)
{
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
        return failed(query);
    JournalRecord record;
    while (query.next()) {
        if (!JournalColumns::read(query, 0, &record))
            continue;
        record.hostName = query.value(JournalColumns::kCount + 1).toString();
        if (!each(record))
            return true;
    }
    return !query.lastError().isValid() || failed(query);
}

bool JournalQueries::readByContent(const QByteArray &sha256, JournalRecordList *records)
{
    records->clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, %1, (SELECT host_name FROM hosts WHERE "
                                 "hosts.host_id = records.host_id) FROM records WHERE sha256 = ? "
                                 "ORDER BY time, id")
                      .arg(QLatin1String(JournalColumns::kNames)));
    query.addBindValue(QString::fromLatin1(sha256.toHex()));
    if (!query.exec())
        return failed(query);
    while (query.next()) {
        JournalRecord record;
        if (!JournalColumns::read(query, 0, &record))
            continue;
        record.hostName = query.value(JournalColumns::kCount + 1).toString();
        records->append(record);
    }
    return true;
}

qint64 JournalQueries::count(const JournalFilter &filter)
{
    QVariantList values;
    const QString conditions = conditionsOf(filter, m_plant, &values);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM records") +
                  (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions));
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        failed(query);
        return -1;
    }
    return query.value(0).toLongLong();
}

bool JournalQueries::deviceCodes(QStringList *codes)
{
    codes->clear();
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
        return failed(query);
    while (query.next())
        codes->append(query.value(0).toString());
    if (query.lastError().isValid())
        return failed(query);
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
