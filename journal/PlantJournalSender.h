#pragma once

#include "journal/JournalRecord.h"
#include "journal/JournalSpool.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>

// Takes a journal's records to the plant database: each once (PlantRecordWriter), on a new
// connection when the one it had was lost, the ones the server refuses set aside in the
// spool; empties the spool oldest first, and copies a local journal over in batches.
// Belongs to the thread of the journal that holds it.
class PlantJournalSender
{
public:
    // A failure worth the journal's one warning: what failed and why; answers false.
    using Failure = std::function<bool(const QString &what, const QString &why)>;
    // Reads records oldest first, handing each over until it answers false.
    using Reader = std::function<bool(const std::function<bool(const JournalRecord &)> &each)>;

    // uri with its password; path without it, for messages.
    PlantJournalSender(const QString &uri, const QString &path, Failure fail);

    // Whether records may wait in this PC's spool: set when one is kept there, cleared when
    // a flush finds it empty. Every process starts by looking.
    static bool spoolMayHold();
    static void noteSpooled();

    // The connection, opened (again when the server was lost); false with error() when not.
    bool open();
    QSqlDatabase database() const { return m_db; }
    QString error() const { return m_error; }

    // Stores the records; *added counts the ones the server did not have.
    bool send(const QVector<JournalSpool::Entry> &entries, JournalSpool &spool,
              qint64 *added = nullptr);
    // Sends what waits in spool: how many went, or -1; *spoolFailed tells a spool that could
    // not be read from a server that did not take its records.
    int flush(JournalSpool &spool, bool *spoolFailed);
    // Copies every record read into the plant database, each once however often this runs:
    // how many it did not have yet, or -1.
    qint64 copy(JournalSpool &spool, const Reader &read);

private:
    QString m_uri;
    QString m_path;
    Failure m_fail;
    QSqlDatabase m_db;
    QString m_hostId;
    bool m_hostNameKept = false;
    QString m_error;
};
