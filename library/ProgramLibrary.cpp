/*
 * Implements the program library over a content store and a database kept in one folder. An add
 * stores the bytes first, then, with the plant database, sends them there as well, and only then
 * writes the revision record stamped with time, PC and user. Reads of records go straight to the
 * database. content and localFile check the bytes against the recorded SHA-256 and, with the plant
 * database, fetch again a local copy that fails the check. Approvals and the review of pending
 * machine copies are recorded through the database: approvePending ends the review before writing
 * any approval and reopens it when one fails.
 */
#include "library/ProgramLibrary.h"

#include "journal/HostIdentity.h"
#include "library/ProgramName.h"
#include "link/ContentHash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

#include <pwd.h>
#include <unistd.h>

QString ProgramLibrary::defaultFolder()
{
    // The per-user writable application data location with /library appended; localFile creates
    // the folder with mkpath when it fetches into it.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/library");
}

// The content store and the database are both bound to the same folder; LibraryDatabase::of gives
// the database object this folder uses.
ProgramLibrary::ProgramLibrary(const QString &folder)
    : m_folder(folder), m_content(folder), m_database(LibraryDatabase::of(folder))
{}

QString ProgramLibrary::thisUser()
{
    // The account's name, not what the environment claims; read once (getpwuid's answer is
    // shared by every thread).
    static const QString user = [] {
        // getpwuid_r fills entry and buffer supplied here instead of a shared static record, and
        // sets found only when a record for the uid exists.
        passwd entry = {};
        passwd *found = nullptr;
        char buffer[4096];
        // Taken only when the call returns 0, a record was found and it carries a name; an unknown
        // uid or a buffer too small for the record falls through to USER.
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
            found->pw_name)
            return QString::fromLocal8Bit(found->pw_name);
        return qEnvironmentVariable("USER");
    }();
    return user;
}

// Fills the four audit fields that every revision and approval written here carries: milliseconds
// since the epoch, this PC's identity, its host name and the account name.
void ProgramLibrary::stamp(qint64 *timeMs, QString *hostId, QString *hostName, QString *user) const
{
    *timeMs = QDateTime::currentMSecsSinceEpoch();
    *hostId = HostIdentity::thisPc();
    *hostName = QSysInfo::machineHostName();
    *user = thisUser();
}

LibraryError ProgramLibrary::addFile(const QString &path, const QString &comment,
                                     LibraryRevision::Source source, LibraryRevision *revision,
                                     bool *added, const QString &name)
{
    LibraryRevision adding;
    adding.comment = comment;
    adding.source = source;
    // An empty name falls back to the file's own name, so /tmp/O1234 is added as program O1234;
    // the revision's hash, size and stamp are filled by addAs.
    return addAs(path, name.isEmpty() ? QFileInfo(path).fileName() : name, adding, revision, added);
}

LibraryError ProgramLibrary::addAs(const QString &path, const QString &program,
                                   LibraryRevision adding, LibraryRevision *revision, bool *added)
{
    *added = false;
    // The name is checked before the disk or the database is touched, so an unusable name costs
    // nothing.
    if (const QString problem = ProgramName::problem(program); !problem.isEmpty())
        return LibraryError(LibraryError::NameUnusable, {problem});
    // The database is asked first: a newer build's file refuses before any byte is copied.
    if (const LibraryError opened = m_database.open(); opened.failed())
        return opened;
    // The store fills adding's sha256 and size from the bytes it took in; a failure here returns
    // before any record exists.
    if (const LibraryError stored = m_content.addFile(path, &adding.sha256, &adding.size);
        stored.failed())
        return stored;
    // Every PC reads the plant's bytes: they are there before the record that names them.
    if (m_database.isPlant()) {
        // Read from the local store's copy, so the plant receives exactly the bytes that were just
        // hashed rather than the source file a second time.
        QFile stored(m_content.pathOf(adding.sha256));
        if (!stored.open(QIODevice::ReadOnly))
            return LibraryError(LibraryError::StoreUnwritable,
                                {stored.fileName(), stored.errorString()});
        if (const LibraryError sent = m_database.storeContent(adding.sha256, stored, path);
            sent.failed())
            return sent;
    }
    // Stamped only once the bytes are in place, so the recorded time is that of the record.
    stamp(&adding.timeMs, &adding.hostId, &adding.hostName, &adding.user);
    // addRevision writes the record and reports through added whether it was new; *revision is set
    // only when this succeeds.
    const LibraryError recorded = m_database.addRevision(program, &adding, added);
    if (recorded.failed())
        return recorded;
    *revision = adding;
    return LibraryError();
}

LibraryError ProgramLibrary::programs(QStringList *names)
{
    return m_database.programs(names);
}

LibraryError ProgramLibrary::revisions(const QString &name, QVector<LibraryRevision> *revisions)
{
    return m_database.revisions(name, revisions);
}

LibraryError ProgramLibrary::revision(const QString &name, int number, LibraryRevision *revision)
{
    return m_database.revision(name, number, revision);
}

LibraryError ProgramLibrary::content(const LibraryRevision &revision, QByteArray *bytes)
{
    // One error value serves every failure below, naming the program and the revision's label.
    const LibraryError damaged(LibraryError::ContentDamaged, {revision.program, revision.label()});
    // With the plant database, a local copy that is absent or fails verify is fetched through
    // localFile first; only its effect of filling the store is wanted, not the path.
    if (m_database.isPlant() && !m_content.verify(revision.sha256)) {
        QString path;
        if (const LibraryError fetched = localFile(revision, &path); fetched.failed())
            return fetched;
    }
    const std::unique_ptr<QFile> file = m_content.open(revision.sha256);
    if (!file)
        return damaged;
    *bytes = file->readAll();
    // A read error or a hash mismatch clears the bytes, so a caller never keeps a partial or
    // altered text.
    if (file->error() != QFileDevice::NoError || ContentHash::of(*bytes) != revision.sha256) {
        bytes->clear();
        return damaged;
    }
    return LibraryError();
}

LibraryError ProgramLibrary::approve(const QString &name, int number, const QString &device,
                                     const QString &folder, LibraryApproval *approval,
                                     bool *changed)
{
    QString problem;
    // normalFolder returns an empty string and sets problem when the folder cannot be used, and
    // that reason goes into the error.
    const QString normal = LibraryApproval::normalFolder(folder, &problem);
    if (normal.isEmpty())
        return LibraryError(LibraryError::FolderUnusable, {folder, problem});
    LibraryApproval adding;
    adding.program = name;
    // Devices are stored upper-cased, and approvedFolder compares them exactly, so the case the
    // caller used does not matter.
    adding.device = device.toUpper();
    adding.action = LibraryApproval::Action::Approve;
    adding.revision = number;
    adding.folder = normal;
    stamp(&adding.timeMs, &adding.hostId, &adding.hostName, &adding.user);
    // recordApproval sets changed false when the same approval already holds; *approval is filled
    // only on success.
    const LibraryError recorded = m_database.recordApproval(&adding, changed);
    if (!recorded.failed())
        *approval = adding;
    return recorded;
}

LibraryError ProgramLibrary::withdraw(const QString &name, const QString &device,
                                      LibraryApproval *approval)
{
    LibraryApproval adding;
    adding.program = name;
    adding.device = device.toUpper();
    adding.action = LibraryApproval::Action::Withdraw;
    stamp(&adding.timeMs, &adding.hostId, &adding.hostName, &adding.user);
    bool changed = false;
    const LibraryError recorded = m_database.recordApproval(&adding, &changed);
    if (!recorded.failed())
        *approval = adding;
    return recorded;
}

LibraryError ProgramLibrary::approvalHistory(const QString &name, QVector<LibraryApproval> *history)
{
    return m_database.approvalHistory(name, history);
}

LibraryError ProgramLibrary::approvalsInForce(const QString &name,
                                              QVector<LibraryApproval> *approvals)
{
    return m_database.approvalsInForce(name, approvals);
}

LibraryError ProgramLibrary::addMachineCopy(const QString &path, const QString &name,
                                            const QString &device, const QString &comment,
                                            LibraryRevision *revision, bool *added)
{
    LibraryRevision adding;
    adding.comment = comment;
    adding.source = LibraryRevision::Source::Machine;
    // Source Machine and the upper-cased device mark the revision as a copy collected from that
    // device; the shared path through addAs then stores and records it.
    adding.device = device.toUpper();
    return addAs(path, name, adding, revision, added);
}

LibraryError ProgramLibrary::pending(QVector<LibraryRevision> *revisions)
{
    return m_database.pendingRevisions(revisions);
}

LibraryError ProgramLibrary::approvedFolder(const QString &name, const QString &target,
                                            QString *folder)
{
    // Cleared first, so "no approval holds" comes back as an empty folder with no error.
    folder->clear();
    // A group target "@KEY" is matched exactly against the program's approvals in force; when
    // several match, the last one in the list wins.
    if (target.startsWith(QLatin1Char('@'))) {
        QVector<LibraryApproval> inForce;
        if (const LibraryError error = m_database.approvalsInForce(name, &inForce); error.failed())
            return error;
        for (const LibraryApproval &approval : qAsConst(inForce)) {
            if (approval.device == target)
                *folder = approval.folder;
        }
        return LibraryError();
    }
    // A device's own approval or its group's, as a release reads them.
    QVector<LibraryDatabase::Approved> approved;
    if (const LibraryError error = m_database.approvedFor(target, &approved); error.failed())
        return error;
    for (const LibraryDatabase::Approved &entry : qAsConst(approved)) {
        // Names compare through ProgramName::key, so "o1234" matches an entry for "O1234"; if the
        // device's own approval and its group's both appear, the later entry in the database's
        // list decides.
        if (ProgramName::key(entry.program) == ProgramName::key(name))
            *folder = entry.folder;
    }
    return LibraryError();
}

LibraryError ProgramLibrary::approvePending(const QString &name, int number,
                                            const QStringList &targets,
                                            QVector<LibraryApproval> *approvals,
                                            QVector<bool> *changed)
{
    approvals->clear();
    changed->clear();
    LibraryRevision revision;
    if (const LibraryError error = m_database.revision(name, number, &revision); error.failed())
        return error;
    // Refused when the revision is no longer pending, or when it has no device and no targets were
    // given, since there is then nowhere to approve it.
    if (!revision.isPending() || (targets.isEmpty() && revision.device.isEmpty()))
        return LibraryError(LibraryError::NotPending, {revision.program, revision.label()});
    // The machine's copy lives where its approval put it: other targets without one of their
    // own get that folder too.
    QString machineFolder;
    if (!revision.device.isEmpty()) {
        if (const LibraryError error = approvedFolder(name, revision.device, &machineFolder);
            error.failed())
            return error;
    }
    // Example: a copy from U12 whose approval put it in /PROG/, approved for U12 and U13, where
    // U13 has no approval of its own, puts both in /PROG/. If U13 already has one in /A/, U13
    // keeps /A/, and if U12 had none either, the fallback is "/".
    if (machineFolder.isEmpty())
        machineFolder = QStringLiteral("/");
    // All folders are worked out before anything is written, so a lookup error leaves the review
    // untouched.
    const QStringList to = targets.isEmpty() ? QStringList{revision.device} : targets;
    QStringList folders;
    for (const QString &target : to) {
        QString folder;
        if (const LibraryError error = approvedFolder(name, target.toUpper(), &folder);
            error.failed())
            return error;
        folders << (folder.isEmpty() ? machineFolder : folder);
    }
    // The review is ended first: of two PCs answering it at once, one approves or sets it aside
    // and the other is told, having written nothing.
    LibraryRevision reviewed;
    // endReview fails for the second of two PCs answering the same review, and it returns before
    // either approval loop has written anything.
    if (const LibraryError error =
            m_database.endReview(name, number, QString::fromLatin1(LibraryRevision::kApproved),
                                 QDateTime::currentMSecsSinceEpoch(), thisUser(), &reviewed);
        error.failed())
        return error;
    for (int i = 0; i < to.size(); ++i) {
        LibraryApproval approval;
        bool written = false;
        // Approvals are written in target order, so approvals and changed line up with to index by
        // index.
        if (const LibraryError error =
                approve(name, number, to.at(i), folders.at(i), &approval, &written);
            error.failed()) {
            // Pending again, to be answered once more; what was approved stays in the history.
            m_database.reopenReview(name, number);
            return error;
        }
        approvals->append(approval);
        changed->append(written);
    }
    return LibraryError();
}

LibraryError ProgramLibrary::setAside(const QString &name, int number, LibraryRevision *revision)
{
    return m_database.endReview(name, number, QString::fromLatin1(LibraryRevision::kSetAside),
                                QDateTime::currentMSecsSinceEpoch(), thisUser(), revision);
}

// The error reported when no whole copy can be had from either the local store or the plant.
LibraryError ProgramLibrary::localFile(const LibraryRevision &revision, QString *path)
{
    const LibraryError damaged(LibraryError::ContentDamaged, {revision.program, revision.label()});
    *path = m_content.pathOf(revision.sha256);
    if (m_content.verify(revision.sha256))
        return LibraryError();
    // Without the plant database the local store is the only copy, so a failed check cannot be
    // repaired here.
    if (!m_database.isPlant())
        return damaged;
    // This PC's copy is only a copy of the plant's: a damaged one goes, and is fetched again
    // into the folder, where the content store checks the hash as it takes the file in.
    if (m_content.contains(revision.sha256))
        QFile::remove(*path);
    // The temporary file lives in the library folder and is removed when it goes out of scope,
    // after addDevice has taken its bytes in.
    QTemporaryFile fetched(m_folder + QStringLiteral("/fetch-XXXXXX"));
    if (!QDir().mkpath(m_folder) || !fetched.open())
        return LibraryError(LibraryError::StoreUnwritable, {m_folder, fetched.errorString()});
    bool held = false;
    bool written = true;
    ContentHash hash;
    // Each part from the database is hashed and written as it arrives; a short write makes the
    // callback return false, and the written flag then reports StoreUnwritable below.
    const LibraryError read = m_database.readContent(
        revision.sha256,
        [&](const QByteArray &part) {
            hash.add(part.constData(), part.size());
            written = fetched.write(part) == part.size();
            return written;
        },
        &held);
    if (read.failed())
        return read;
    if (!written)
        return LibraryError(LibraryError::StoreUnwritable,
                            {fetched.fileName(), fetched.errorString()});
    // held false means the database has no bytes for this hash. The streamed hash must equal the
    // record's, and seek(0) rewinds the file so addDevice reads it from the start.
    if (!held || hash.result() != revision.sha256 || !fetched.seek(0))
        return damaged;
    QByteArray sha256;
    qint64 size = 0;
    if (const LibraryError stored =
            m_content.addDevice(fetched, fetched.fileName(), &sha256, &size);
        stored.failed())
        return stored;
    // addDevice hashes the bytes again as it stores them, and the result must still match the
    // revision's hash.
    return sha256 == revision.sha256 ? LibraryError() : damaged;
}
