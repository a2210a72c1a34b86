#include "edit/EditSession.h"

#include "edit/EditLog.h"
#include "actions/CFileSend.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "link/ContentHash.h"
#include "link/DevicePath.h"
#include "link/ReadBack.h"
#include "link/UploadVerifier.h"
#include "platform/ExchangeQueue.h"
#include "platform/ThreadStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kManifest = QStringLiteral(".velkor-edit.ini");
// Device exchanges end within their own time-outs; this only bounds the wait for them.
constexpr unsigned long kJoinMs = 20000;
// How long ending an edit waits for its cancelled transfer.
constexpr unsigned long kStopMs = 3000;

// What a folder under the root holds, from its manifest; false for a folder that is no edit's.
bool readManifest(const QString &folder, EditSession::Leftover *leftover, QByteArray *digest)
{
    const QString manifestPath = folder + QLatin1Char('/') + kManifest;
    if (!QFile::exists(manifestPath))
        return false;
    QSettings manifest(manifestPath, QSettings::IniFormat);
    leftover->folder = folder;
    leftover->ip = manifest.value(QStringLiteral("ip")).toString();
    leftover->deviceCode = manifest.value(QStringLiteral("device")).toString();
    leftover->devicePath = manifest.value(QStringLiteral("path")).toString();
    const QString name = DevicePath::nameOf(leftover->devicePath);
    if (name.isEmpty() || !TransferJobs::isSafeRelativePath(name) || name == kManifest)
        return false;
    leftover->localPath = folder + QLatin1Char('/') + name;
    leftover->changed = QFileInfo(leftover->localPath).lastModified();
    *digest = QByteArray::fromHex(manifest.value(QStringLiteral("digest")).toByteArray());
    return true;
}

// Whether an edit folder holds changes of the user's that the device never got. A copy whose
// download never ended (no digest yet) was never handed to an editor; a copy that cannot be
// read is taken to hold changes, since nobody can tell.
bool holdsUserChanges(const QString &folder, EditSession::Leftover *leftover)
{
    QByteArray digest;
    if (!readManifest(folder, leftover, &digest) || digest.isEmpty())
        return false;
    if (!QFileInfo(leftover->localPath).isFile())
        return false;
    return ContentHash::ofFile(leftover->localPath) != digest;
}

// Whether a copy holds a state the device never got and that is kept nowhere else.
bool copyHoldsUnsaved(const QString &localPath, const QByteArray &deviceDigest,
                      const QByteArray &keptDigest)
{
    const QByteArray digest = ContentHash::ofFile(localPath);
    if (digest.isEmpty()) // gone, or unreadable: nobody can tell, so it stays
        return QFileInfo::exists(localPath);
    return digest != deviceDigest && digest != keptDigest;
}

// A refused state: its SHA-256, and where it was kept (empty when it could not be).
struct Refusal
{
    QByteArray digest;
    QString kept;
};

// Keeps a refused state in a folder of its own under keptFolder, named after the device and
// the time: the copy keeps its name, which is the program's name on the device.
QString keepRefused(const QString &keptFolder, QString device, const QString &localPath,
                    const QByteArray &digest)
{
    if (!TransferJobs::isSafeRelativePath(device) || device.contains(QLatin1Char('/')))
        device = QStringLiteral("device");
    const QString base =
        keptFolder + QLatin1Char('/') + device + QLatin1Char(' ') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral(" (%1)").arg(n);
    if (!QDir().mkpath(folder))
        return QString();
    const QString kept = folder + QLatin1Char('/') + QFileInfo(localPath).fileName();
    if (!QFile::copy(localPath, kept) || ContentHash::ofFile(kept) != digest) {
        QDir(folder).removeRecursively();
        return QString();
    }
    return kept;
}

// The edit folders under root: those open() made.
QStringList editFolders(const QString &root)
{
    QStringList folders;
    const QStringList names = QDir(root).entryList(
        {QStringLiteral("edit-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names)
        folders.append(root + QLatin1Char('/') + name);
    return folders;
}

} // namespace

// The device copy as a check before an upload finds it.
struct EditSession::DeviceCopy
{
    Result code; // of the listing or the read-back
    bool found = false;
    QByteArray sha256; // with found
};

struct EditSession::Edit
{
    int id = 0;
    QString ip;
    QString deviceCode;
    QString devicePath;
    QString folder;
    QString localPath;
    QByteArray deviceDigest;  // SHA-256 of the device copy as downloaded or last uploaded
    QByteArray refusedDigest; // a local state the user chose not to upload
    QByteArray keptDigest;    // a refused state kept in the kept folder
    QByteArray uploadDigest;  // the state being uploaded
    Step step = Step::Downloading;
    bool saveWhileBusy = false;
    quint64 notices = 0; // change notices of its folder or copy so far
    QTimer settle;
    // Held so that a transfer that does not stop in time can be let go.
    CFileSend *worker = new CFileSend;

    ~Edit()
    {
        CFileSend *transfer = worker;
        ThreadStop::end(transfer,
                        ThreadStop::Request(lcEdit(), QStringLiteral("an edit's transfer"), kStopMs)
                            .asking([transfer] { transfer->cancel(); }));
    }
};

EditSession::EditSession(const QString &root, QObject *parent)
    : QObject(parent), m_root(root), m_keptFolder(defaultKeptFolder()),
      m_watcher(new QFileSystemWatcher(this)), m_queue(new ExchangeQueue(this))
{
    QDir().mkpath(m_root);
    QFile::setPermissions(m_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto changed = [this](const QString &path) {
        for (Edit *edit : qAsConst(m_edits)) {
            if (path != edit->folder && path != edit->localPath)
                continue;
            // An editor that saves by replacing the file ends the watch of the old one.
            if (QFile::exists(edit->localPath) && !m_watcher->files().contains(edit->localPath))
                m_watcher->addPath(edit->localPath);
            ++edit->notices;
            if (edit->step != Step::Downloading)
                edit->settle.start();
        }
    };
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
}

EditSession::~EditSession()
{
    m_queue->cancelAll();
    // All at once, so that their waits overlap.
    for (Edit *edit : qAsConst(m_edits))
        edit->worker->cancel();
    qDeleteAll(m_edits);
}

QString EditSession::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/edits");
}

QString EditSession::defaultKeptFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/未上传的修改");
}

int EditSession::open(const QString &ip, const QString &deviceCode, const QString &devicePath)
{
    auto edit = std::make_unique<Edit>();
    edit->ip = ip;
    edit->deviceCode = deviceCode;
    edit->devicePath = devicePath;
    QTemporaryDir folder(m_root + QStringLiteral("/edit-XXXXXX")); // owner-only access
    folder.setAutoRemove(false);
    const QString name = DevicePath::nameOf(devicePath);
    const bool usable = folder.isValid() && TransferJobs::isSafeRelativePath(name) &&
                        !name.isEmpty() && name != kManifest;
    edit->folder = folder.path();
    edit->localPath = folder.filePath(name);
    const int id = add(std::move(edit));
    if (!usable) {
        QTimer::singleShot(0, this, [this, id] {
            emit openFailed(id, ResultCode::LocalFile);
            if (Edit *failed = find(id)) {
                // No folder when none could be made: QDir("") would be the working folder.
                if (!failed->folder.isEmpty())
                    QDir(failed->folder).removeRecursively();
                delete m_edits.take(id);
            }
        });
        return id;
    }
    Edit *added = find(id);
    // Before the first byte: whatever ends the client from here on leaves a folder that
    // says what it is.
    writeManifest(*added);
    added->worker->setJobs({TransferJob{added->localPath, devicePath}}, ip, 1);
    added->worker->start();
    return id;
}

int EditSession::adopt(const Leftover &leftover)
{
    const QSettings manifest(leftover.folder + QLatin1Char('/') + kManifest, QSettings::IniFormat);
    auto edit = std::make_unique<Edit>();
    edit->ip = leftover.ip;
    edit->deviceCode = leftover.deviceCode;
    edit->devicePath = leftover.devicePath;
    edit->folder = leftover.folder;
    edit->localPath = leftover.localPath;
    edit->deviceDigest =
        QByteArray::fromHex(manifest.value(QStringLiteral("digest")).toByteArray());
    edit->step = Step::Idle;
    const int id = add(std::move(edit));
    Edit *added = find(id);
    m_watcher->addPath(added->folder);
    m_watcher->addPath(added->localPath);
    return id;
}

int EditSession::add(std::unique_ptr<Edit> edit)
{
    const int id = m_nextId++;
    edit->id = id;
    edit->worker->setDeviceCode(edit->deviceCode);
    // A few files that must be right: every upload is read back.
    edit->worker->setVerifyMode(UploadVerifier::Mode::Content);
    edit->settle.setSingleShot(true);
    edit->settle.setInterval(kSettleMs);
    connect(&edit->settle, &QTimer::timeout, this, [this, id] { onSettled(id); });
    connect(edit->worker, &CFileSend::sig_status, this, [this, id](unsigned long kind, void *) {
        if (kind != CFileSend::kFinished)
            return;
        Edit *edit = find(id);
        if (!edit)
            return;
        // It emits kFinished as its last act.
        ThreadStop::join(edit->worker, kJoinMs, lcEdit(), QStringLiteral("an edit's transfer"));
        if (edit->step == Step::Downloading)
            onDownloaded(id);
        else
            onUploaded(id);
    });
    m_edits.insert(id, edit.release());
    return id;
}

EditSession::Edit *EditSession::find(int id) const
{
    return m_edits.value(id);
}

QString EditSession::localPath(int id) const
{
    const Edit *edit = find(id);
    return edit ? edit->localPath : QString();
}

void EditSession::onDownloaded(int id)
{
    Edit *edit = find(id);
    const TransferFailureList failures = edit->worker->failures();
    if (!failures.isEmpty()) {
        const Result code = failures.constFirst().code;
        QDir(edit->folder).removeRecursively();
        delete m_edits.take(id);
        emit openFailed(id, code);
        return;
    }
    hashCopy(id, [this, id](const QByteArray &digest) {
        Edit *edit = find(id);
        if (!edit)
            return;
        edit->deviceDigest = digest;
        writeManifest(*edit);
        m_watcher->addPath(edit->folder);
        m_watcher->addPath(edit->localPath);
        edit->step = Step::Idle;
        emit opened(id, edit->localPath);
    });
}

void EditSession::onSettled(int id)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    if (edit->step != Step::Idle) {
        edit->saveWhileBusy = true;
        return;
    }
    edit->step = Step::Hashing;
    hashCopy(id, [this, id](const QByteArray &digest) {
        Edit *edit = find(id);
        if (!edit)
            return;
        if (digest.isEmpty() || digest == edit->deviceDigest || digest == edit->refusedDigest) {
            finishStep(id); // a save while hashing is looked at now
            if (edit->step == Step::Idle)
                emit unchanged(id);
            return;
        }
        startCheck(id);
    });
}

void EditSession::hashCopy(int id, std::function<void(const QByteArray &)> hashed)
{
    // A copy may be large: the owner's thread never reads it.
    const QString localPath = find(id)->localPath;
    m_queue->post([localPath] { return ContentHash::ofFile(localPath); }, std::move(hashed));
}

void EditSession::startCheck(int id)
{
    Edit *edit = find(id);
    edit->step = Step::Checking;
    const QString ip = edit->ip;
    const QString path = edit->devicePath;
    m_queue->post(
        [ip, path] {
            // Listed first: a copy that went is a change as well, not a failure to read.
            const QString name = DevicePath::nameOf(path);
            DirEntryList listing;
            DeviceCopy copy;
            copy.code = CDirCommand(ip, DevicePath::folderOf(path)).listDir(&listing);
            for (const DirEntry &entry : qAsConst(listing))
                copy.found = copy.found || (!entry.isDir && entry.name == name);
            if (copy.code != ResultCode::Ok || !copy.found)
                return copy;
            const ReadBack::Outcome read = ReadBack(ip).read(path);
            copy.code = read.code;
            copy.sha256 = read.sha256;
            return copy;
        },
        [this, id](const DeviceCopy &copy) { onChecked(id, copy); });
}

void EditSession::onChecked(int id, const DeviceCopy &copy)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    if (copy.code != ResultCode::Ok) {
        finishStep(id);
        emit uploaded(id, copy.code);
        return;
    }
    if (!copy.found || copy.sha256 != edit->deviceDigest) {
        // Someone changed the device copy since we saw it: never overwrite it unasked.
        edit->step = Step::Asking;
        emit conflict(id, edit->devicePath);
        return;
    }
    startUpload(id);
}

void EditSession::resolveConflict(int id, bool overwrite)
{
    Edit *edit = find(id);
    if (!edit || edit->step != Step::Asking)
        return;
    if (overwrite) {
        startUpload(id);
        return;
    }
    // The user's work outlives the edit: the edit folder goes once the page closes. It is
    // hashed and copied on the queue.
    edit->step = Step::Refusing;
    const QString keptFolder = m_keptFolder;
    const QString device = edit->deviceCode.isEmpty() ? edit->ip : edit->deviceCode;
    const QString localPath = edit->localPath;
    m_queue->post(
        [keptFolder, device, localPath] {
            Refusal refusal;
            refusal.digest = ContentHash::ofFile(localPath);
            refusal.kept = keepRefused(keptFolder, device, localPath, refusal.digest);
            return refusal;
        },
        [this, id](const Refusal &refusal) {
            Edit *edit = find(id);
            if (!edit)
                return;
            edit->refusedDigest = refusal.digest;
            if (!refusal.kept.isEmpty())
                edit->keptDigest = refusal.digest;
            finishStep(id);
            emit refused(id, refusal.kept);
        });
}

void EditSession::startUpload(int id)
{
    Edit *edit = find(id);
    edit->step = Step::Uploading;
    hashCopy(id, [this, id](const QByteArray &digest) {
        Edit *edit = find(id);
        if (!edit)
            return;
        edit->uploadDigest = digest;
        edit->worker->setJournalAction(JournalRecord::Action::EditUpload);
        edit->worker->setJobs({TransferJob{edit->localPath, edit->devicePath}}, edit->ip, 0);
        edit->worker->start();
    });
}

void EditSession::onUploaded(int id)
{
    Edit *edit = find(id);
    const TransferFailureList failures = edit->worker->failures();
    if (!failures.isEmpty()) {
        const Result code = failures.constFirst().code;
        finishStep(id);
        emit uploaded(id, code);
        return;
    }
    // Read back and found whole: what the next check compares the device copy with.
    edit->deviceDigest = edit->uploadDigest;
    edit->refusedDigest.clear();
    writeManifest(*edit);
    finishStep(id);
    emit uploaded(id, ResultCode::Ok);
}

void EditSession::finishStep(int id)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    edit->step = Step::Idle;
    if (edit->saveWhileBusy) {
        edit->saveWhileBusy = false;
        onSettled(id);
    }
}

QByteArray EditSession::localDigest(const Edit &edit) const
{
    return ContentHash::ofFile(edit.localPath);
}

void EditSession::writeManifest(const Edit &edit) const
{
    QSettings manifest(edit.folder + QLatin1Char('/') + kManifest, QSettings::IniFormat);
    manifest.setValue(QStringLiteral("ip"), edit.ip);
    manifest.setValue(QStringLiteral("device"), edit.deviceCode);
    manifest.setValue(QStringLiteral("path"), edit.devicePath);
    manifest.setValue(QStringLiteral("digest"), edit.deviceDigest.toHex());
}

bool EditSession::holdsUnsaved(const Edit &edit) const
{
    return copyHoldsUnsaved(edit.localPath, edit.deviceDigest, edit.keptDigest);
}

bool EditSession::hasPendingWork() const
{
    for (const Edit *edit : qAsConst(m_edits)) {
        // A settling save counts by its content: an editor touching the folder without
        // changing the copy leaves nothing to upload.
        if (edit->step != Step::Idle)
            return true;
        const QByteArray digest = localDigest(*edit);
        if (!digest.isEmpty() && digest != edit->deviceDigest && digest != edit->refusedDigest)
            return true;
    }
    return false;
}

void EditSession::checkPendingWork(std::function<void(bool)> answer)
{
    QVector<int> ids;
    QStringList paths;
    QHash<int, quint64> notices;
    for (const Edit *edit : qAsConst(m_edits)) {
        notices.insert(edit->id, edit->notices);
        if (edit->step == Step::Idle) {
            ids.append(edit->id);
            paths.append(edit->localPath);
        }
    }
    m_queue->post(
        [paths] {
            QVector<QByteArray> digests;
            for (const QString &path : paths)
                digests.append(ContentHash::ofFile(path));
            return digests;
        },
        [this, ids, notices, answer](const QVector<QByteArray> &digests) {
            bool pending = false;
            for (const Edit *edit : qAsConst(m_edits)) {
                // Busy, new, or saved again since the request: not settled.
                pending = pending || edit->step != Step::Idle || !notices.contains(edit->id) ||
                          notices.value(edit->id) != edit->notices;
            }
            for (int n = 0; n < ids.size() && !pending; ++n) {
                const Edit *edit = find(ids.at(n));
                const QByteArray &digest = digests.at(n);
                // A settling save counts by its content: an editor touching the folder without
                // changing the copy leaves nothing to upload.
                pending = edit && !digest.isEmpty() && digest != edit->deviceDigest &&
                          digest != edit->refusedDigest;
            }
            answer(pending);
        });
}

bool EditSession::isBusy() const
{
    for (const Edit *edit : qAsConst(m_edits)) {
        if (edit->step != Step::Idle)
            return true;
    }
    return false;
}

QStringList EditSession::busyPaths() const
{
    QStringList paths;
    for (const Edit *edit : qAsConst(m_edits)) {
        if (edit->step != Step::Idle)
            paths.append(edit->devicePath);
    }
    return paths;
}

void EditSession::flush()
{
    for (Edit *edit : qAsConst(m_edits)) {
        if (edit->settle.isActive() || edit->step == Step::Idle)
            flush(edit->id);
    }
}

void EditSession::flush(int id)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    edit->settle.stop();
    onSettled(id);
}

void EditSession::removeFinished()
{
    const QList<int> ids = m_edits.keys();
    for (int id : ids) {
        Edit *edit = find(id);
        if (edit->step != Step::Idle || holdsUnsaved(*edit))
            continue;
        m_watcher->removePath(edit->localPath);
        m_watcher->removePath(edit->folder);
        QDir(edit->folder).removeRecursively();
        delete m_edits.take(id);
    }
}

void EditSession::removeFinished(std::function<void()> done)
{
    struct Candidate
    {
        int id;
        QString folder;
        QString localPath;
        QByteArray deviceDigest;
        QByteArray keptDigest;
    };
    QVector<Candidate> candidates;
    for (Edit *edit : qAsConst(m_edits)) {
        if (edit->step != Step::Idle)
            continue;
        edit->step = Step::Removing;
        candidates.append(
            {edit->id, edit->folder, edit->localPath, edit->deviceDigest, edit->keptDigest});
    }
    m_queue->post(
        [candidates] {
            // Looked at and removed in one go, so that no save slips in between.
            QVector<int> removed;
            for (const Candidate &candidate : candidates) {
                if (copyHoldsUnsaved(candidate.localPath, candidate.deviceDigest,
                                     candidate.keptDigest))
                    continue;
                QDir(candidate.folder).removeRecursively();
                removed.append(candidate.id);
            }
            return removed;
        },
        [this, candidates, done](const QVector<int> &removed) {
            for (const Candidate &candidate : candidates) {
                Edit *edit = find(candidate.id);
                if (!edit)
                    continue;
                if (!removed.contains(candidate.id)) {
                    finishStep(candidate.id); // a save meanwhile is looked at now
                    continue;
                }
                m_watcher->removePath(edit->localPath);
                m_watcher->removePath(edit->folder);
                delete m_edits.take(candidate.id);
            }
            done();
        });
}

void EditSession::findLeftovers(const QString &root, QObject *context,
                                std::function<void(const QList<Leftover> &)> found)
{
    auto *queue = new ExchangeQueue(context);
    queue->post(
        [root] {
            removeStale(root);
            return leftovers(root);
        },
        [queue, found](const QList<Leftover> &leftovers) {
            queue->deleteLater();
            found(leftovers);
        });
}

QList<EditSession::Leftover> EditSession::leftovers(const QString &root)
{
    QList<Leftover> found;
    for (const QString &folder : editFolders(root)) {
        Leftover leftover;
        if (holdsUserChanges(folder, &leftover))
            found.append(leftover);
    }
    return found;
}

int EditSession::removeStale(const QString &root)
{
    int removed = 0;
    for (const QString &folder : editFolders(root)) {
        Leftover leftover;
        if (!holdsUserChanges(folder, &leftover) && QDir(folder).removeRecursively())
            ++removed;
    }
    return removed;
}

bool EditSession::discard(const Leftover &leftover)
{
    return QDir(leftover.folder).removeRecursively();
}
