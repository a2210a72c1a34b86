/*
 * Answers, for one device, which of a plan's same-size files must be sent. uploads() walks them,
 * and differsOnDevice() checks each against the journal's remembered copy, then the local digest,
 * and reads the device copy back when nothing is known. Digests are cached in m_digests under a
 * mutex, so lanes on several threads share each hash. The received map is a copy taken per call
 * and updated as files are decided, while copies is written only with remember.
 */
#include "sync/SyncContent.h"

#include "sync/SyncLog.h"

#include "link/ReadBack.h"
#include "link/ResultCode.h"
#include "platform/CancelToken.h"

#include <QDateTime>

SyncContent::SyncContent(const QString &folder, const QVector<SyncPlan::LocalFile> &files,
                         Hasher hasher, Stopped stopped, int idleLimitMs)
    : m_folder(folder), m_files(files), m_hasher(std::move(hasher)), m_stopped(std::move(stopped)),
      m_idleLimitMs(idleLimitMs)
{
    // When a name occurs twice, the later position wins, since insert replaces.
    for (int i = 0; i < m_files.size(); ++i)
        m_index.insert(m_files.at(i).name, i);
}

QVector<SyncPlan::Upload>
SyncContent::uploads(const SyncPlan &plan, const QString &ip, const QString &deviceKey,
                     DeviceCopies &copies, bool remember,
                     const std::function<bool(const SyncPlan::Upload &)> &decided,
                     QHash<QString, QByteArray> *read)
{
    // A copy of the device's entries: each match found below is added to it, even when remember is
    // off.
    QHash<QString, DeviceCopies::Received> received = copies.received(deviceKey);
    QVector<SyncPlan::Upload> uploads = plan.uploads();
    for (const SyncPlan::Upload &same : plan.sameSize()) {
        if (stopped())
            break;
        // A file the caller has already decided about is neither read back nor added, but it still
        // counts towards progress.
        const bool skipped = decided && decided(same);
        if (!skipped && differsOnDevice(ip, deviceKey, same, &received, copies, remember, read))
            uploads.append(same);
        if (m_decided)
            ++*m_decided;
    }
    return uploads;
}

bool SyncContent::stopped() const
{
    // A stop function from the caller wins; without one the thread's CancelToken decides, and no
    // token means never stopped.
    if (m_stopped)
        return m_stopped();
    const CancelToken *token = CancelToken::current();
    return token && token->isCancelled();
}

const SyncPlan::LocalFile *SyncContent::localFile(const QString &name) const
{
    const auto it = m_index.constFind(name);
    // Null for a name that is not in the scan.
    return it == m_index.cend() ? nullptr : &m_files.at(*it);
}

QByteArray SyncContent::localDigest(const SyncPlan::LocalFile &local)
{
    // Held while hashing: another lane that needs the same file waits for this digest
    // rather than read the file again.
    QMutexLocker locker(&m_digestsLock);
    auto it = m_digests.find(local.name);
    // An empty digest from an unreadable file is cached too, so the file is not read again in this
    // pass.
    if (it == m_digests.end())
        it = m_digests.insert(local.name, m_hasher(m_folder + local.name));
    return *it;
}

DeviceCopies::Received SyncContent::receivedOf(const SyncPlan::LocalFile &local,
                                               const QString &devicePath,
                                               const QByteArray &sha256) const
{
    DeviceCopies::Received received;
    received.devicePath = devicePath;
    received.localPath = m_folder + local.name;
    received.size = local.size;
    // A time within the clock's tick of now could stay the same through another change.
    const bool settled = QDateTime::currentMSecsSinceEpoch() - local.mtimeMs > kRacyMs;
    received.localMtimeMs = settled ? local.mtimeMs : -1;
    received.sha256 = sha256;
    return received;
}

bool SyncContent::differsOnDevice(const QString &ip, const QString &deviceKey,
                                  const SyncPlan::Upload &file,
                                  QHash<QString, DeviceCopies::Received> *received,
                                  DeviceCopies &copies, bool remember,
                                  QHash<QString, QByteArray> *read)
{
    const SyncPlan::LocalFile *local = localFile(file.localName);
    // A name missing from the scan is listed for upload, so the upload itself reports what is
    // wrong.
    if (!local)
        return true;
    const QString key = DeviceCopies::pathKey(file.devicePath);
    const auto known = received->constFind(key);
    // The shortcut needs the same local path, the same size and a settled time; a stored -1 marks
    // a time too recent to trust.
    if (known != received->cend() && known->localPath == m_folder + local->name &&
        known->size == local->size && known->localMtimeMs >= 0 &&
        known->localMtimeMs == local->mtimeMs)
        return false; // untouched since it was hashed: still what the device received
    const QByteArray digest = localDigest(*local);
    if (digest.isEmpty())
        return true; // the upload says why it cannot be read
    if (known == received->cend() || known->sha256.isEmpty()) {
        // First contact, or an upload nobody saw end: what the device holds is unknown until
        // it is read back once.
        ReadBack reader(ip, m_stopped);
        reader.setIdleLimit(m_idleLimitMs);
        const ReadBack::Outcome copy = reader.read(file.devicePath);
        // Recorded whether or not it matches, so the caller sees what the device held.
        if (copy.ok() && read)
            read->insert(key, copy.sha256);
        if (!copy.ok() || copy.sha256 != digest) {
            // A failed read counts as different; it is logged unless the failure came from a stop.
            if (!copy.ok() && !stopped())
                qCInfo(lcSync).noquote()
                    << QStringLiteral("reading %1 %2 back failed: %3")
                           .arg(ip, file.devicePath, ResultCode::describe(copy.code));
            return true;
        }
    } else if (known->sha256 != digest) {
        return true;
    }
    const DeviceCopies::Received same = receivedOf(*local, file.devicePath, digest);
    // Without remember the journal is left unchanged, and only this call's map learns of the
    // match.
    if (remember)
        copies.setReceived(deviceKey, same);
    received->insert(key, same);
    return false;
}
