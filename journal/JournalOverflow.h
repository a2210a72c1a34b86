#pragma once

#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

// Records that found the local journal file locked by another program for longer than a
// transfer may wait: they wait in a small file of their own beside it (the journal's name
// and "-overflow"), so that the transfer goes on, and join the journal with its next
// record written. A record joins at least once: should a program stop between the journal's
// commit and the overflow's, the next joining adds it again.
//
// Belongs to the thread that created it.
class JournalOverflow
{
public:
    explicit JournalOverflow(const QString &journalPath);
    ~JournalOverflow();
    JournalOverflow(const JournalOverflow &) = delete;
    JournalOverflow &operator=(const JournalOverflow &) = delete;

    // Keeps stamped records; false with errorString().
    bool keep(const JournalRecordList &records);
    // Inserts what waits through insert (the journal's prepared INSERT, inside its open
    // transaction); then commit() removes it here, once the journal committed.
    bool moveInto(QSqlQuery &insert);
    void commit();
    // Whether this process kept records here that may still wait.
    static bool mayHold();
    QString errorString() const { return m_error; }

private:
    bool open();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    QStringList m_moved; // the rows moved, removed by commit()
    QString m_error;
};
