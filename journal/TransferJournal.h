#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlQuery;
class QThread;
class QVariant;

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
//
// Reads filter and order in SQL, over indexes on time, device, action and result, and hand
// the records over one at a time: a reader holds no more than the record it is at.
//
// The journal keeps "journal_keep_days" days (the application setting; see keepDaysFrom()).
// Each object's first append() then removes older records, once a day at most: the journal
// itself remembers when it last did, so every process that writes it (the client, velkorctl,
// the sync monitor) shares the one daily prune.
class TransferJournal
{
public:
    static constexpr int kBusyTimeoutMs = 10000;
    static constexpr int kDefaultKeepDays = 365;
    enum class Order { OldestFirst, NewestFirst };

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
    // The same for many records, in one transaction.
    bool append(const JournalRecordList &records);

    // The records the filter lets through, in order, handed to each() one at a time until it
    // answers false. With after, the read begins behind that record (in the order asked
    // for); limit < 0 reads to the end.
    bool read(const JournalFilter &filter, Order order,
              const std::function<bool(const JournalRecord &)> &each,
              const JournalRecord *after = nullptr, int limit = -1);
    // Every record, oldest first.
    bool readAll(JournalRecordList *records);
    // The records of transfers whose bytes had this SHA-256, oldest first.
    bool readByContent(const QByteArray &sha256, JournalRecordList *records);
    // How many records the filter lets through; -1 when the journal cannot be read.
    qint64 count(const JournalFilter &filter = JournalFilter());
    // The U-codes the journal names, sorted.
    bool deviceCodes(QStringList *codes);

    // Removes the records older than keepDays days, keepDays > 0; the number removed, or -1.
    // Any other keepDays keeps everything.
    int prune(int keepDays = kDefaultKeepDays);
    // prune(keepDaysSetting()) unless the journal was pruned less than a day ago, or the
    // setting keeps everything; the number removed (0 when not due), or -1.
    int pruneIfDue();

    // What the setting "journal_keep_days" asks for: a positive whole number keeps that many
    // days, 0 keeps everything, and no value keeps kDefaultKeepDays. Anything else (a word,
    // a negative number, an empty text) would be a guess: it keeps kDefaultKeepDays too, and
    // is logged once.
    static int keepDaysFrom(const QVariant &value);
    // keepDaysFrom() of the application setting.
    static int keepDaysSetting();

    QString errorString() const { return m_error; }

    // One record through a connection of its own, on any thread.
    static bool write(const JournalRecord &record);

    // This object's connection, opened and brought up to date; invalid when that failed.
    // For the tables that live beside the records (DeviceCopies), on this object's thread.
    QSqlDatabase database();

private:
    bool open();
    bool fail(const QString &what, const QString &why);
    bool readFailed(const QSqlQuery &query);
    bool insert(QSqlQuery &query, JournalRecord record);
    bool pruneDue();
    bool claimPrune();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    QThread *m_thread = nullptr;
    QString m_hostId;
    bool m_hostIdRead = false;
    bool m_pruneChecked = false;
    QString m_error;
};
