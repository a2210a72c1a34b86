#pragma once

#include "journal/JournalSpool.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

// Stores journal records on the plant database under their ids, in one transaction: the
// server may have taken a record before its answer was lost, and it stays one record; an
// outcome replaces its begun record, never the other way round. Records the server refuses
// (a constraint, a value) are left out and named, and the others stored.
class PlantRecordWriter
{
public:
    explicit PlantRecordWriter(const QSqlDatabase &db) : m_db(db) {}

    // *added: how many the server did not have. False with error() when the transaction
    // failed as a whole (the server is gone, say).
    bool insert(const QVector<JournalSpool::Entry> &entries, qint64 *added,
                QVector<JournalSpool::Entry> *refused, QStringList *reasons);
    QString error() const { return m_error; }

    // Writes this PC's host name beside its id (SQLite or PostgreSQL); false when refused.
    static bool keepHostName(QSqlDatabase &db, const QString &hostId);

private:
    // careful: each record in a savepoint of its own, the refused ones left out.
    bool insert(const QVector<JournalSpool::Entry> &entries, bool careful, qint64 *added,
                QVector<JournalSpool::Entry> *refused, QStringList *reasons);

    QSqlDatabase m_db;
    QString m_error;
};
