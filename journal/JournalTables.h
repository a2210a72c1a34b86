#pragma once

#include "journal/TransferJournal.h"

#include <QSqlDatabase>
#include <QString>

// The connection of the tables that live beside the journal's records (DeviceCopies,
// UploadClaims, MirrorPromises) and this PC's id: the journal's own connection, opened on
// first use; the plant database's asked for again on every use, as it may have been lost and
// opened anew meanwhile. Belongs to the thread that made it, as TransferJournal does.
class JournalTables
{
public:
    explicit JournalTables(const QString &path) : m_journal(path) {}

    // Whether the tables can be used now (the journal's schema has them).
    bool ready();
    QSqlDatabase &db() { return m_db; }
    const QString &hostId() const { return m_hostId; }
    bool isPlant() const { return m_journal.isPlant(); }

private:
    TransferJournal m_journal;
    QSqlDatabase m_db;
    bool m_ready = false;
    QString m_hostId;
};
