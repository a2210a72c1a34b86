#pragma once

#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QThread;

// The transfer journal: one SQLite database that the client, every velkorctl run and the
// sync monitor append to at the same time. WAL mode lets readers go on while one process
// writes; writers queue behind each other for up to kBusyTimeoutMs, so none loses a record.
//
// An object belongs to the thread that created it and opens its own connection there on
// first use (a database connection cannot cross threads). A worker that writes many records
// keeps one for its run; a one-off record goes through TransferJournal::write().
//
// Writing never fails the caller's action: append() answers false, and only the first
// failure of the process is logged.
class TransferJournal
{
public:
    static constexpr int kBusyTimeoutMs = 10000;
    static constexpr int kDefaultKeepDays = 365;

    // journal.sqlite under the user's application data folder, unless setDefaultPath()
    // chose another file.
    static QString defaultPath();
    // For tests and for programs that keep the journal elsewhere; empty restores the default.
    static void setDefaultPath(const QString &path);

    explicit TransferJournal(const QString &path = defaultPath());
    ~TransferJournal();
    TransferJournal(const TransferJournal &) = delete;
    TransferJournal &operator=(const TransferJournal &) = delete;

    QString path() const { return m_path; }

    // Stamps the time (when invalid) and the host id, then stores the record.
    bool append(JournalRecord record);
    // Every record, oldest first.
    bool readAll(JournalRecordList *records);
    // The records of transfers whose bytes had this SHA-256, oldest first.
    bool readByContent(const QByteArray &sha256, JournalRecordList *records);
    // Removes the records older than keepDays days; the number removed, or -1.
    int prune(int keepDays = kDefaultKeepDays);
    QString errorString() const { return m_error; }

    // One record through a connection of its own, on any thread.
    static bool write(const JournalRecord &record);

    // This object's connection, opened and brought up to date; invalid when that failed.
    // For the tables that live beside the records (DeviceCopies), on this object's thread.
    QSqlDatabase database();

private:
    bool open();
    bool select(const QString &where, const QVariant &value, JournalRecordList *records);
    bool fail(const QString &what, const QString &why);

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    QThread *m_thread = nullptr;
    QString m_hostId;
    bool m_hostIdRead = false;
    QString m_error;
};
