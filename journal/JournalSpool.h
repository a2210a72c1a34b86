#pragma once

#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <memory>

class QSqlError;
class TransferJournal;

// Journal records that wait in this PC's own journal file while the plant database does not
// answer. Each carries the id it is stored under on the server, so that a record sent
// again (its sending was cut off after the server took it) stays one record there; and the
// server it is for, so that it goes there and nowhere else.
//
// A record the server refused is moved aside (refused()), with the server's reason, so that
// the records behind it go on. A spool file found damaged is kept aside under a dated name and
// a new one started (TransferJournal::setAsideDamaged()).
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

    // The spool in the local journal file at path, of the records for server (a plant
    // database's URI without its password).
    JournalSpool(const QString &path, const QString &server);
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
    // Moves entries the server refused aside, each with its reason.
    bool setAside(const QVector<Entry> &entries, const QStringList &reasons);
    // How many wait for this server; -1 when the spool cannot be read.
    qint64 count();
    // How many wait for other servers.
    qint64 countForOthers();
    // How many were refused by this server and set aside.
    qint64 refused();
    QString errorString() const { return m_error; }

private:
    bool ready();
    // Whether the error was the file's damage, now set aside for a new file: worth one more try.
    bool recovered(const QSqlError &error);
    qint64 countOf(const QString &sql);

    std::unique_ptr<TransferJournal> m_local;
    QString m_server;
    QSqlDatabase m_db;
    bool m_ready = false;
    QString m_error;
};
