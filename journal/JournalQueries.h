#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QSqlQuery;

// The journal's reads on one open connection (this PC's file or the plant database): the
// filter's conditions and order in SQL, over the indexes on time, device, action and result,
// the records handed over one at a time.
class JournalQueries
{
public:
    JournalQueries(const QSqlDatabase &db, bool plant) : m_db(db), m_plant(plant) {}

    // See TransferJournal::read().
    bool read(const JournalFilter &filter, bool newestFirst,
              const std::function<bool(const JournalRecord &)> &each, const JournalRecord *after,
              int limit);
    bool readByContent(const QByteArray &sha256, JournalRecordList *records);
    // -1 on an error.
    qint64 count(const JournalFilter &filter);
    bool deviceCodes(QStringList *codes);

    QString error() const { return m_error; }

private:
    bool failed(const QSqlQuery &query);

    QSqlDatabase m_db;
    bool m_plant;
    QString m_error;
};
