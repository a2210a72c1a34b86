#pragma once

#include <functional>

#include "library/LibraryApproval.h"
#include "library/LibraryError.h"
#include "library/LibraryRevision.h"
#include "store/StoreTable.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>

// The library's records: programs, their revisions, the approval history and what status last
// read back from the devices; in an SQLite file of this PC, or, when the path is a
// postgresql:// URI, in the plant database (schema velkor_library) that every PC shares. Every
// statement of the library lives in this class, the same text for both: the rest of the
// library knows none.
//
// A statement runs on both when it is portable SQL: named placeholders (":name"), no
// INSERT OR IGNORE / OR REPLACE (ON CONFLICT (key) DO NOTHING / DO UPDATE SET c = excluded.c),
// no lastInsertId() (select the row again by its key), no SQLite-only functions or PRAGMAs,
// and every change through write(), which holds the one write lock (BEGIN IMMEDIATE on the
// file, an advisory lock on the server), so that reads that decide and writes are one step.
//
// The schema version (the file's user_version, a table on the server) names the last step
// held; opening brings it up step by step in one transaction, and a newer one is refused.
// One object is one connection, used from the thread that made it; several objects (and
// processes, and PCs) share the records, each change in a transaction of its own. When the
// plant database cannot be reached every call fails (PlantUnavailable): nothing falls back to
// a library of this PC's own.
class LibraryDatabase
{
public:
    static const int kSchemaVersion;
    // How long a change waits for another connection's transaction.
    static constexpr int kBusyTimeoutMs = 10000;

    explicit LibraryDatabase(const QString &path);
    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase &) = delete;
    LibraryDatabase &operator=(const LibraryDatabase &) = delete;

    QString path() const { return m_path; }
    // Opens the file (made when missing) and brings its schema up; done by every call too.
    LibraryError open();

    // Adds revision (its sha256, size, time, PC, user, comment and source) to the program
    // of name, which is made when missing. Inside one write transaction (taken before the
    // read: BEGIN IMMEDIATE here, a row lock or a unique key on the plant) the program's latest
    // revision is read: bytes equal to it add nothing (*added false, *revision that one);
    // otherwise the revision is numbered one past the latest and stored (*added true). A copy
    // collected from a machine (Source::Machine, with its device) adds nothing when its bytes
    // are any revision's (*revision the latest of those), and is stored waiting for review.
    LibraryError addRevision(const QString &name, LibraryRevision *revision, bool *added);

    // Every revision of a program, in number order.
    LibraryError revisions(const QString &name, QVector<LibraryRevision> *revisions);
    LibraryError revision(const QString &name, int number, LibraryRevision *revision);

    // Appends an entry to the program's approval history, in one transaction with the
    // checks it needs: an approval's revision must exist, and a withdrawal needs an
    // approval in force (NotApproved otherwise). *changed is false when the entry would
    // repeat what holds already (the same revision and folder approved again): nothing is
    // written then.
    LibraryError recordApproval(LibraryApproval *approval, bool *changed);
    // The program's approval history, oldest first.
    LibraryError approvalHistory(const QString &name, QVector<LibraryApproval> *history);
    // The approvals in force: the latest entry of each device, when it approves; in the
    // order they were given.
    LibraryError approvalsInForce(const QString &name, QVector<LibraryApproval> *approvals);

    // A program approved for a device, with the approved bytes' hash.
    struct Approved
    {
        QString program;
        int revision = 0;
        QString folder;
        QByteArray sha256;
        QString group; // the group whose approval covers the device; empty for its own
    };
    // The approvals in force for a device, by program name: its own, else those of the
    // groups it belongs to. Its own approval wins over a group's whatever their times (the
    // one about this machine is the more particular); of two groups' the later wins.
    LibraryError approvedFor(const QString &device, QVector<Approved> *approved);
    // The devices any approval in force names or covers through a group.
    LibraryError devicesWithApprovals(QStringList *devices);

    // Named groups of devices (U-codes), compared without regard to case. A group exists
    // while it has members; adding makes it. *changed counts the members added or removed.
    LibraryError addToGroup(const QString &group, const QStringList &devices, int *changed);
    LibraryError removeFromGroup(const QString &group, const QStringList &devices, int *changed);
    // NoSuchGroup when it has no members; *kept is the name as first given.
    LibraryError groupMembers(const QString &group, QStringList *devices, QString *kept = nullptr);
    LibraryError groups(QStringList *names);
    // The latest revision of the program with these bytes; 0 when none has them.
    LibraryError revisionWithContent(const QString &name, const QByteArray &sha256, int *number);
    // Every program and revision with these bytes (program and number set), by program name
    // and then number.
    LibraryError revisionsWithContent(const QByteArray &sha256,
                                      QVector<LibraryRevision> *revisions);
    // Every program's name as kept, in name order (compared as ProgramName::key does).
    LibraryError programs(QStringList *names);
    // Whether the library has a program of that name.
    LibraryError isProgram(const QString &name, bool *known);

    // What a device copy held when it was last read back: its hash while its size and time
    // are still those (empty otherwise); and its record after a reading.
    LibraryError knownCopy(const QString &device, const QString &devicePath, qint64 size,
                           qint64 mtime, QByteArray *sha256);
    // Every copy of the device read back, by ProgramName::key of its path: one query for a
    // whole status of the device.
    struct KnownCopy
    {
        qint64 size = 0;
        qint64 mtime = 0;
        QByteArray sha256;
    };
    LibraryError knownCopies(const QString &device, QHash<QString, KnownCopy> *copies);
    LibraryError rememberCopy(const QString &device, const QString &devicePath, qint64 size,
                              qint64 mtime, const QByteArray &sha256, qint64 timeMs);

    // The revisions collected from machines that wait for review, of every program, oldest
    // first (program set).
    LibraryError pendingRevisions(QVector<LibraryRevision> *revisions);
    // Ends the review of a pending revision: review is LibraryRevision::kApproved or kSetAside,
    // stamped with when and by whom; *revision is the revision as reviewed. NotPending when it
    // waits for no review (never collected, or reviewed meanwhile).
    LibraryError endReview(const QString &name, int number, const QString &review, qint64 timeMs,
                           const QString &by, LibraryRevision *revision);
    // Makes a revision approved by endReview() pending again (its approvals could not all be
    // written).
    LibraryError reopenReview(const QString &name, int number);

    // Where the records of the library in folder are: the plant database when one is in use
    // (PlantDatabase::configuredUri()), else FOLDER/library.sqlite.
    static QString of(const QString &folder);
    // Whether there are records to read without making any: the file, or the plant's.
    static bool exists(const QString &path);
    bool isPlant() const { return m_dialect == SqlDialect::PostgreSQL; }

    // The revisions' bytes on the plant database, by SHA-256: *size is -1 when they are not
    // held. storeContent() streams source in parts, stored once whatever PCs add them, and
    // refuses bytes that do not have that hash (FileChanged, label naming them).
    // readContent() gives the parts in order to sink (which answers false to stop); *held is
    // false when they are not all there.
    LibraryError hasContent(const QByteArray &sha256, qint64 *size);
    LibraryError storeContent(const QByteArray &sha256, class QIODevice &source,
                              const QString &label);
    LibraryError readContent(const QByteArray &sha256,
                             const std::function<bool(const QByteArray &)> &sink, bool *held);
    // A request saved at a machine's control, as a service found it on the device.
    struct MachineRequest
    {
        QString device;     // U-code
        QString devicePath; // the request file as listed
        QByteArray sha256;  // of its bytes
        qint64 mtime = 0;   // its listed time
        QString program;    // the program it asks for
        qint64 timeMs = 0;
        QString hostId;
        QString hostName;
    };
    // Claims the request for this service: *claimed is true only for the one whose row went
    // in; any other service (on this PC or another) finds the row there and leaves it, and
    // *takenBy names the PC that took it (its name, else its id).
    LibraryError claimRequest(const MachineRequest &request, bool *claimed,
                              QString *takenBy = nullptr);
    // What the claimed request was answered, as the control shows it.
    LibraryError answerRequest(const MachineRequest &request, const QString &answer);

    // Which of names the library has programs of, as ProgramName::key gives them: one query
    // for a listing's worth of names rather than isProgram() for each.
    LibraryError programsAmong(const QStringList &names, QSet<QString> *keys);

private:
    LibraryError failure(const class QSqlQuery &query);
    LibraryError failure(const class QSqlError &error);
    LibraryError bringUpSchema();
    // open(), then work under the write lock, committed when it succeeds.
    LibraryError write(const std::function<LibraryError(class QSqlQuery &)> &work);
    // The program's id (0 when there is none) and the name it is kept under.
    LibraryError findProgram(const QString &name, qint64 *id, QString *kept);
    // open() and findProgram(), NoSuchProgram when there is none.
    LibraryError openProgram(const QString &name, qint64 *id, QString *kept);
    // Within a transaction: the approval in force of a group the device belongs to (the
    // latest); *group empty when none.
    LibraryError coveringGroup(qint64 programId, const QString &device, QString *group);
    // The program's approval entries that match where (":id" stands for the program).
    LibraryError selectApprovals(const QString &name, const QString &where,
                                 QVector<LibraryApproval> *approvals);

    LibraryError openPlant();
    // The path as messages show it (a URI without its password).
    QString shownPath() const;
    // A statement prepared once on this connection (those status asks for every device: the
    // server then plans it once); its reader ends with finish().
    class QSqlQuery &prepared(const QString &sql);

    QString m_path;
    QString m_connectionName;
    SqlDialect m_dialect;
    QSqlDatabase m_db;
    QHash<QString, class QSqlQuery> m_prepared;
};
