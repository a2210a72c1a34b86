#pragma once

#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <memory>

class TransferJournal;

// Journal records that wait in this PC's own journal file while the plant database does not
// answer. Each carries the id it is stored under on the server, so that a record sent
// again (its sending was cut off after the server took it) stays one record there.
//
// Like TransferJournal, an object belongs to the thread that created it.
class JournalSpool
{
public:
    struct Entry
    {
        qint64 seq = 0; // its place in the spool
        QString uid;    // its id on the server
        JournalRecord record;
    };

    // The spool in the local journal file at path.
    explicit JournalSpool(const QString &path);
    ~JournalSpool();

    // Keeps the entries (their seq is ignored), in one transaction.
    bool keep(const QVector<Entry> &entries);
    // The entries after seq `after`, oldest first, from up to limit rows; *last is the seq of
    // the last row looked at (`after` when there was none). A record of an action this
    // version does not know is left where it is, for the version that wrote it. False when
    // the spool cannot be read.
    bool next(qint64 after, int limit, QVector<Entry> *entries, qint64 *last);
    // Removes entries, once the server has them.
    bool drop(const QVector<Entry> &entries);
    // How many wait; -1 when the spool cannot be read.
    qint64 count();
    QString errorString() const { return m_error; }

private:
    bool ready();

    std::unique_ptr<TransferJournal> m_local;
    QSqlDatabase m_db;
    bool m_ready = false;
    QString m_error;
};
