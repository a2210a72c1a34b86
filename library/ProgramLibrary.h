#pragma once

#include "library/ContentStore.h"
#include "library/LibraryApproval.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryError.h"
#include "library/LibraryRevision.h"

#include <QString>
#include <QVector>

class QByteArray;

// The program library: NC programs by name (ProgramName), each with its revisions, and which
// revision is approved for which device. Revisions' bytes go to a ContentStore and their
// records to a LibraryDatabase, both in one folder (by default LIBRARY in this PC's data
// folder: library.sqlite and objects/). With the plant database every PC shares one library:
// the records are there, and so are the bytes (LibraryDatabase::storeContent); the folder's
// objects/ then only keeps copies fetched or added on this PC.
//
// Bytes are stored before their record: a revision in the database always has its bytes,
// and a failed add leaves at most a file nobody names. Nothing here asks a device; calls
// block on the disk and the database, so a window runs them on a worker.
class ProgramLibrary
{
public:
    static QString defaultFolder();

    explicit ProgramLibrary(const QString &folder = defaultFolder());

    QString folder() const { return m_folder; }

    // Adds a local file as a revision of the program of its file name (or of name, when
    // given). *added is false when its bytes equal the program's latest revision, which
    // *revision then is.
    LibraryError addFile(const QString &path, const QString &comment,
                         LibraryRevision::Source source, LibraryRevision *revision, bool *added,
                         const QString &name = QString());

    LibraryError programs(QStringList *names);
    LibraryError revisions(const QString &name, QVector<LibraryRevision> *revisions);
    LibraryError revision(const QString &name, int number, LibraryRevision *revision);
    // A revision's bytes whole, checked against its SHA-256 (for a diff: both texts are
    // held anyway). ContentDamaged when they no longer match.
    LibraryError content(const LibraryRevision &revision, QByteArray *bytes);

    // Approves the revision number of the program for the device (a U-code) with the
    // folder it belongs in there; *changed false when that approval holds already.
    LibraryError approve(const QString &name, int number, const QString &device,
                         const QString &folder, LibraryApproval *approval, bool *changed);
    // Withdraws the program's approval for the device: NotApproved when none holds.
    LibraryError withdraw(const QString &name, const QString &device, LibraryApproval *approval);
    LibraryError approvalHistory(const QString &name, QVector<LibraryApproval> *history);
    LibraryError approvalsInForce(const QString &name, QVector<LibraryApproval> *approvals);

    // The records themselves, for what works on them directly (DeviceProgramStatus).
    LibraryDatabase &database() { return m_database; }

    // Who acts: the login name of this process's user.
    static QString thisUser();

    // Adds a device copy's bytes, read into the local file path, as a revision of name
    // collected from device (a U-code): it waits for review and is never approved by itself.
    // Bytes that are a revision already add nothing (*added false, *revision that one).
    LibraryError addMachineCopy(const QString &path, const QString &name, const QString &device,
                                const QString &comment, LibraryRevision *revision, bool *added);
    // The revisions waiting for review, of every program, oldest first.
    LibraryError pending(QVector<LibraryRevision> *revisions);
    // Approves a pending revision for its machine, or for targets (U-codes, or group targets
    // "@KEY") when given, each in the folder its approval of the program holds now (else the
    // machine's, else "/"). Its review is ended first: NotPending, nothing written, when it
    // waits for none (answered meanwhile on another PC too); a failed approval leaves it
    // pending again. One approval and changed flag per target, in order.
    LibraryError approvePending(const QString &name, int number, const QStringList &targets,
                                QVector<LibraryApproval> *approvals, QVector<bool> *changed);
    // Sets a pending revision aside: it stays in the library, approved nowhere.
    LibraryError setAside(const QString &name, int number, LibraryRevision *revision);

    // The revision's bytes as a file of this PC (*path), checked against their SHA-256; those
    // of the plant database are fetched into the folder first. ContentDamaged when they are
    // nowhere whole.
    LibraryError localFile(const LibraryRevision &revision, QString *path);

private:
    void stamp(qint64 *timeMs, QString *hostId, QString *hostName, QString *user) const;
    // Adds the file's bytes as adding (its comment, source and device set) to program.
    LibraryError addAs(const QString &path, const QString &program, LibraryRevision adding,
                       LibraryRevision *revision, bool *added);
    // The folder the program's approval in force for target (a device or "@KEY") names; empty
    // when none holds.
    LibraryError approvedFolder(const QString &name, const QString &target, QString *folder);

    QString m_folder;
    ContentStore m_content;
    LibraryDatabase m_database;
};
