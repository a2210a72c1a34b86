/*
 * Keeps local copies of device files for editing in outside editors and uploads saved changes
 * back. Each edit lives in an owner-only folder under m_root, with a manifest holding the device
 * copy's last seen size, mtime and digest, so leftovers() and adopt() can resume it later. An edit
 * moves through steps. open() downloads, and onDownloaded() and onRestat() make it Idle. A watched
 * change restarts its settle timer. onSettled() then hashes the file; new content goes to
 * startCheck(), and onChecked() either uploads or emits conflict() for resolveConflict().
 * Callbacks look edits up by id, because an edit may be deleted meanwhile.
 */
#include "files/EditSession.h"

#include "files/CFileSend.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "platform/ExchangeQueue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// open() refuses a device file with this name, so a download can never overwrite the manifest.
const QString kManifest = QStringLiteral(".velkor-edit.ini");
// Device exchanges end within their own time-outs; this only bounds the wait for them.
constexpr unsigned long kJoinMs = 20000;

// The text after the last slash, or the whole path when there is none (-1 + 1 = 0): "/a/b.txt"
// gives "b.txt".
QString nameOf(const QString &devicePath)
{
    return devicePath.mid(devicePath.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// One edited file. m_edits holds it as a raw pointer, deleted through take() or the session's
// destructor.
struct EditSession::Edit
{
    int id = 0;
    QString ip;
    QString deviceCode;
    QString devicePath;
    QString folder;
    QString localPath;
    // The device copy as last seen: after the download or after our own last upload.
    quint32 deviceSize = 0;
    quint32 deviceMtime = 0;
    QByteArray deviceDigest;  // digest of the bytes the device holds from us
    QByteArray refusedDigest; // a local state the user chose not to upload
    QByteArray uploadDigest;  // the state being uploaded
    Step step = Step::Downloading;
    // A save settled while another step ran; finishStep() replays it.
    bool saveWhileBusy = false;
    QTimer settle;
    CFileSend worker;

    ~Edit() { worker.cancel(); }
};

EditSession::EditSession(const QString &root, QObject *parent)
    : QObject(parent), m_root(root), m_watcher(new QFileSystemWatcher(this)),
      m_queue(new ExchangeQueue(this))
{
    // The root is restricted to its owner, like the per-edit folders QTemporaryDir creates inside
    // it.
    QDir().mkpath(m_root);
    QFile::setPermissions(m_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto changed = [this](const QString &path) {
        for (Edit *edit : qAsConst(m_edits)) {
            if (path != edit->folder && path != edit->localPath)
                continue;
            // An editor that saves by replacing the file ends the watch of the old one.
            if (QFile::exists(edit->localPath) && !m_watcher->files().contains(edit->localPath))
                m_watcher->addPath(edit->localPath);
            // Each change restarts the timer, so a burst of writes gives one onSettled() after
            // kSettleMs of quiet. Changes during a download start no timer.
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
    qDeleteAll(m_edits);
}

QString EditSession::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/edits");
}

int EditSession::open(const QString &ip, const QString &deviceCode, const QString &devicePath)
{
    auto edit = std::make_unique<Edit>();
    edit->ip = ip;
    edit->deviceCode = deviceCode;
    edit->devicePath = devicePath;
    // QTemporaryDir creates a folder with a unique name in place of XXXXXX. Turning auto-removal
    // off keeps the folder after this object is destroyed.
    QTemporaryDir folder(m_root + QStringLiteral("/edit-XXXXXX")); // owner-only access
    folder.setAutoRemove(false);
    const QString name = nameOf(devicePath);
    // An empty name comes from a device path ending in '/'.
    const bool usable = folder.isValid() && TransferJobs::isSafeRelativePath(name) &&
                        !name.isEmpty() && name != kManifest;
    edit->folder = folder.path();
    edit->localPath = folder.filePath(name);
    // An unusable edit is still added, so the caller gets an id. The failure is emitted on a later
    // event-loop turn, after the caller has the id and can match the signal to it.
    const int id = add(std::move(edit));
    if (!usable) {
        QTimer::singleShot(0, this, [this, id] {
            emit openFailed(id, ResultCode::LocalFile);
            if (Edit *failed = find(id)) {
                QDir(failed->folder).removeRecursively();
                delete m_edits.take(id);
            }
        });
        return id;
    }
    Edit *added = find(id);
    added->worker.setJobs({TransferJob{added->localPath, devicePath}}, ip, 1);
    added->worker.start();
    return id;
}

// Resumes a leftover as Idle and watched at once, without downloading. A missing manifest key
// gives 0 or an empty digest.
int EditSession::adopt(const Leftover &leftover)
{
    QSettings manifest(leftover.folder + QLatin1Char('/') + kManifest, QSettings::IniFormat);
    auto edit = std::make_unique<Edit>();
    edit->ip = leftover.ip;
    edit->deviceCode = leftover.deviceCode;
    edit->devicePath = leftover.devicePath;
    edit->folder = leftover.folder;
    edit->localPath = leftover.localPath;
    edit->deviceSize = manifest.value(QStringLiteral("size")).toUInt();
    edit->deviceMtime = manifest.value(QStringLiteral("mtime")).toUInt();
    edit->deviceDigest =
        QByteArray::fromHex(manifest.value(QStringLiteral("digest")).toByteArray());
    edit->step = Step::Idle;
    const int id = add(std::move(edit));
    Edit *added = find(id);
    m_watcher->addPath(added->folder);
    m_watcher->addPath(added->localPath);
    return id;
}

// Ids only grow, and the timer and worker connections capture the id rather than the pointer.
int EditSession::add(std::unique_ptr<Edit> edit)
{
    const int id = m_nextId++;
    edit->id = id;
    edit->worker.setDeviceCode(edit->deviceCode);
    edit->settle.setSingleShot(true);
    edit->settle.setInterval(kSettleMs);
    connect(&edit->settle, &QTimer::timeout, this, [this, id] { onSettled(id); });
    connect(&edit->worker, &CFileSend::sig_status, this, [this, id](unsigned long kind, void *) {
        if (kind != CFileSend::kFinished)
            return;
        Edit *edit = find(id);
        if (!edit)
            return;
        // The thread must have ended before the worker is started again or deleted.
        edit->worker.wait(kJoinMs); // it emits kFinished as its last act
        // Only an open downloads, so any worker finishing after the Downloading step has uploaded.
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
    // The first failure's code is reported, and the half-made edit is removed with its folder.
    const TransferFailureList failures = edit->worker.failures();
    if (!failures.isEmpty()) {
        const Result code = failures.constFirst().code;
        QDir(edit->folder).removeRecursively();
        delete m_edits.take(id);
        emit openFailed(id, code);
        return;
    }
    // The downloaded bytes become the baseline for later saves; the restat then records the
    // device's size and mtime.
    edit->deviceDigest = localDigest(*edit);
    statDevice(id, &EditSession::onRestat);
}

void EditSession::onSettled(int id)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    // Busy edits defer the save rather than dropping it.
    if (edit->step != Step::Idle) {
        edit->saveWhileBusy = true;
        return;
    }
    const QByteArray digest = localDigest(*edit);
    // An empty digest means the file could not be opened, for example while an editor replaces it.
    // Matching deviceDigest means nothing new. Matching refusedDigest means the user already
    // declined these exact bytes.
    if (digest.isEmpty() || digest == edit->deviceDigest || digest == edit->refusedDigest)
        return;
    startCheck(id);
}

void EditSession::startCheck(int id)
{
    find(id)->step = Step::Checking;
    statDevice(id, &EditSession::onChecked);
}

void EditSession::onChecked(int id, const Result &code, bool found, quint32 size, quint32 mtime)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    // A failed listing ends the step and is reported through uploaded().
    if (code != ResultCode::Ok) {
        finishStep(id);
        emit uploaded(id, code);
        return;
    }
    if (!found || size != edit->deviceSize || mtime != edit->deviceMtime) {
        // Someone changed the device copy since we saw it: never overwrite it unasked.
        edit->step = Step::Asking;
        emit conflict(id, edit->devicePath);
        return;
    }
    startUpload(id);
}

// Anything but an edit in Asking is ignored, so a late or repeated answer does nothing.
void EditSession::resolveConflict(int id, bool overwrite)
{
    Edit *edit = find(id);
    if (!edit || edit->step != Step::Asking)
        return;
    if (overwrite) {
        startUpload(id);
        return;
    }
    // The declined content is not asked about again, but a later save with different bytes is.
    edit->refusedDigest = localDigest(*edit);
    finishStep(id);
    emit refused(id);
}

void EditSession::startUpload(int id)
{
    Edit *edit = find(id);
    edit->step = Step::Uploading;
    // This digest becomes deviceDigest only once the upload succeeds, so a save made during the
    // upload still counts as new.
    edit->uploadDigest = localDigest(*edit);
    edit->worker.setJournalAction(JournalRecord::Action::EditUpload);
    edit->worker.setJobs({TransferJob{edit->localPath, edit->devicePath}}, edit->ip, 0);
    edit->worker.start();
}

void EditSession::onUploaded(int id)
{
    Edit *edit = find(id);
    const TransferFailureList failures = edit->worker.failures();
    if (!failures.isEmpty()) {
        const Result code = failures.constFirst().code;
        finishStep(id);
        emit uploaded(id, code);
        return;
    }
    edit->deviceDigest = edit->uploadDigest;
    edit->refusedDigest.clear();
    // The device stamps the new copy itself; that stamp is what the next save compares with.
    statDevice(id, &EditSession::onRestat);
}

void EditSession::onRestat(int id, const Result &code, bool found, quint32 size, quint32 mtime)
{
    Edit *edit = find(id);
    if (!edit)
        return;
    const bool opening = edit->step == Step::Downloading;
    // After a failed or empty listing, the previous size and mtime are kept.
    if (code == ResultCode::Ok && found) {
        edit->deviceSize = size;
        edit->deviceMtime = mtime;
    }
    // Written even when an open is about to fail and its folder is removed.
    writeManifest(*edit);
    if (opening) {
        if (code != ResultCode::Ok || !found) {
            QDir(edit->folder).removeRecursively();
            delete m_edits.take(id);
            // A listing that succeeds but lacks the downloaded file is reported as NoReply.
            emit openFailed(id, code != ResultCode::Ok ? code : Result(ResultCode::NoReply));
            return;
        }
        m_watcher->addPath(edit->folder);
        m_watcher->addPath(edit->localPath);
        edit->step = Step::Idle;
        emit opened(id, edit->localPath);
        return;
    }
    finishStep(id);
    emit uploaded(id, ResultCode::Ok);
}

// Replays a deferred save. For example, if the user saves during an upload, the restat's
// finishStep() calls onSettled(). That compares the new digest with the uploaded one and starts
// another check.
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

void EditSession::statDevice(int id, void (EditSession::*answer)(int, const Result &, bool, quint32,
                                                                 quint32))
{
    struct Stat
    {
        Result code;
        bool found = false;
        quint32 size = 0;
        quint32 mtime = 0;
    };
    const Edit *edit = find(id);
    const QString ip = edit->ip;
    const QString path = edit->devicePath;
    m_queue->post(
        [ip, path] {
            // The folder keeps its trailing slash: "/data/a.txt" lists "/data/" and looks for
            // "a.txt". A folder with that name does not count, and Ok with found false means the
            // file is gone.
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            const QString name = path.mid(slash + 1);
            DirEntryList listing;
            Stat stat;
            stat.code = CDirCommand(ip, path.left(slash + 1)).listDir(&listing);
            for (const DirEntry &entry : qAsConst(listing)) {
                if (!entry.isDir && entry.name == name) {
                    stat.found = true;
                    stat.size = entry.size;
                    stat.mtime = entry.mtime;
                }
            }
            return stat;
        },
        [this, id, answer](const Stat &stat) {
            (this->*answer)(id, stat.code, stat.found, stat.size, stat.mtime);
        });
}

// An empty result means the file could not be opened; every caller treats that as nothing to
// upload.
QByteArray EditSession::localDigest(const Edit &edit) const
{
    QFile file(edit.localPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

void EditSession::writeManifest(const Edit &edit) const
{
    QSettings manifest(edit.folder + QLatin1Char('/') + kManifest, QSettings::IniFormat);
    manifest.setValue(QStringLiteral("ip"), edit.ip);
    manifest.setValue(QStringLiteral("device"), edit.deviceCode);
    manifest.setValue(QStringLiteral("path"), edit.devicePath);
    manifest.setValue(QStringLiteral("size"), edit.deviceSize);
    manifest.setValue(QStringLiteral("mtime"), edit.deviceMtime);
    manifest.setValue(QStringLiteral("digest"), edit.deviceDigest.toHex());
}

// An Idle edit still counts when its file differs from both the device's and the refused digest.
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

bool EditSession::isBusy() const
{
    for (const Edit *edit : qAsConst(m_edits)) {
        if (edit->step != Step::Idle)
            return true;
    }
    return false;
}

// Settles pending saves at once. An Idle edit without a timer is checked too, and a busy edit with
// a running timer is marked saveWhileBusy by onSettled().
void EditSession::flush()
{
    for (Edit *edit : qAsConst(m_edits)) {
        if (edit->settle.isActive() || edit->step == Step::Idle) {
            edit->settle.stop();
            onSettled(edit->id);
        }
    }
}

void EditSession::removeFinished()
{
    // The keys are copied first, because take() changes m_edits during the loop.
    const QList<int> ids = m_edits.keys();
    for (int id : ids) {
        Edit *edit = find(id);
        if (edit->step != Step::Idle)
            continue;
        const QByteArray digest = localDigest(*edit);
        if (!digest.isEmpty() && digest != edit->deviceDigest && digest != edit->refusedDigest)
            continue;
        m_watcher->removePath(edit->localPath);
        m_watcher->removePath(edit->folder);
        QDir(edit->folder).removeRecursively();
        delete m_edits.take(id);
    }
}

// Only folders that have both a manifest and the local file count. Nothing is adopted here.
QList<EditSession::Leftover> EditSession::leftovers(const QString &root)
{
    QList<Leftover> found;
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        const QString folder = root + QLatin1Char('/') + name;
        const QString manifestPath = folder + QLatin1Char('/') + kManifest;
        if (!QFile::exists(manifestPath))
            continue;
        QSettings manifest(manifestPath, QSettings::IniFormat);
        Leftover leftover;
        leftover.folder = folder;
        leftover.ip = manifest.value(QStringLiteral("ip")).toString();
        leftover.deviceCode = manifest.value(QStringLiteral("device")).toString();
        leftover.devicePath = manifest.value(QStringLiteral("path")).toString();
        leftover.localPath = folder + QLatin1Char('/') + nameOf(leftover.devicePath);
        if (QFile::exists(leftover.localPath))
            found.append(leftover);
    }
    return found;
}
