#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalPruning.h"
#include "journal/JournalRecord.h"
#include "journal/JournalSpool.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class PlantJournalSender;
class QSqlError;
class QSqlQuery;
class QThread;
class QVariant;

// The transfer journal: one SQLite database that the client, every velkorctl run and the
// sync monitor append to at the same time; or, when the setting names one, the plant
// database that every PC of the plant shares (PlantDatabase). WAL mode lets readers go on while one
// process writes; writers queue behind each other for up to kAppendWaitMs, then leave their
// records in the overflow beside the file (JournalOverflow): none is lost, and none waits long.
// The file's tables are LocalJournalSchema's; a file of a newer build is not altered, and its
// records wait in that overflow too, for a build that knows the file.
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
// With the plant database, records that the server cannot take now (it is off, or the
// network is) wait in the local file's spool and go to the server with the next record
// written, at the next prune check, or with flushSpool(): the writer never loses one, and
// each carries an id of its own, so none is stored twice.
//
// The journal keeps "journal_keep_days" days (the application setting; see keepDaysFrom()).
// Each object's first append() then removes older records, once a day at most: the journal
// itself remembers when it last did, so every process that writes it (the client, velkorctl,
// the sync monitor) shares the one daily prune.
class TransferJournal
{
public:
    static constexpr int kBusyTimeoutMs = 10000;
    // How long a record waits for the local file's write lock before it goes to the
    // overflow (JournalOverflow) and the transfer goes on.
    static constexpr int kAppendWaitMs = 1000;
    static constexpr int kDefaultKeepDays = JournalPruning::kDefaultKeepDays;
    enum class Order { OldestFirst, NewestFirst };

    // The journal this PC writes: setDefaultPath()'s choice, else the plant database's URI
    // when the setting names one, else localPath().
    static QString defaultPath();
    // For tests and for programs that keep the journal elsewhere (a file or a plant database
    // URI); empty restores the default.
    static void setDefaultPath(const QString &path);
    // journal.sqlite under the user's application data folder (or the file setDefaultPath()
    // chose): the journal without a plant database, and the spool with one.
    static QString localPath();

    // path: a file, or a postgresql:// URI for the plant database.
    explicit TransferJournal(const QString &path = defaultPath());
    ~TransferJournal();
    TransferJournal(const TransferJournal &) = delete;
    TransferJournal &operator=(const TransferJournal &) = delete;

    // The file, or the plant database's URI without its password: fit for messages.
    QString path() const { return m_path; }
    bool isPlant() const { return m_plant; }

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

    // Sends what waits in the spool to the plant database, oldest first: how many records went,
    // or -1 when the server did not take them (they wait on). 0 for a local journal. Records
    // the server refuses are set aside (JournalSpool::refused()) and the rest go on.
    int flushSpool();
    // How many records wait in the spool for the plant database of defaultPath(); -1 when it
    // cannot be read.
    static qint64 spooled();
    // Copies every record of a local journal into this plant journal; each goes once
    // however often this runs. How many the plant database did not have yet, or -1.
    qint64 copyFrom(TransferJournal &local);

    QString errorString() const { return m_error; }

    // Whether an error says the file is locked by another connection.
    static bool isBusy(const QSqlError &error);
    // Whether an error says the file is damaged (rather than busy or missing).
    static bool isDamage(const QSqlError &error);
    // Keeps a damaged local file aside under a dated name (reported in the log) and starts
    // a new one at the next use; false when it could not be moved.
    bool setAsideDamaged(const QString &why);

    // One record through a connection of its own, on any thread.
    static bool write(const JournalRecord &record);

    // This object's connection, opened and brought up to date; invalid when that failed.
    // For the tables that live beside the records (DeviceCopies), on this object's thread.
    QSqlDatabase database();

private:
    bool open();
    bool openPlant();
    bool fail(const QString &what, const QString &why);
    void stamp(JournalRecord *record);
    bool appendToPlant(const JournalRecordList &records);
    // why: what keeps the file from taking them, a sentence for the log.
    bool appendToOverflow(const JournalRecordList &records, const QString &why);
    // What flushSpool() does with a spool at hand; *spoolFailed tells a spool that could not
    // be read from a server that did not take its records.
    int flush(JournalSpool &spool, bool *spoolFailed);
    // This PC's id, read (or made) once.
    void readHostId();
    // Stores records on the plant database (PlantJournalSender).
    bool sendToPlant(const QVector<JournalSpool::Entry> &entries, JournalSpool &spool);

    QString m_path;
    QString m_uri; // the plant database's, with its password; empty for a file
    bool m_plant = false;
    QString m_connectionName;
    QSqlDatabase m_db;
    QThread *m_thread = nullptr;
    QString m_hostId;
    bool m_hostIdRead = false;
    bool m_pruneChecked = false;
    bool m_heldBack = false; // the last open() met a locked file, or one of a newer build
    QString m_error;
    std::unique_ptr<PlantJournalSender> m_sender; // with the plant database only
};
