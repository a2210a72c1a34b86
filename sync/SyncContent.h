#pragma once

#include "journal/DeviceCopies.h"
#include "link/IdleWatch.h"
#include "sync/SyncPlan.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

// Which files a device holds with the size of the local file (SyncPlan::sameSize) but not
// its content. Content decides, not dates (a device's clock cannot be trusted) and not
// sizes alone (an NC edit such as F100 to F250 keeps the size). For every device the
// journal's database keeps what it last received of each file (DeviceCopies): size, local
// modification time and SHA-256. A file is sent when the local content differs from that; a
// local file whose size and time are unchanged is not hashed again; on first contact the
// device copy is read back once and compared.
//
// The cycles and the preview of the first one ask here alike, so that the preview lists
// exactly what the first cycle sends. One object serves one pass over the devices: each
// local file is hashed at most once in it. Its calls block on the network; the lanes of a
// cycle share one object from their threads (the copies passed in are each lane's own).
class SyncContent
{
public:
    // How long after its modification a local file's time tells that it is unchanged: a
    // change within the same tick of the file system's clock keeps the time.
    static constexpr qint64 kRacyMs = 2000;

    using Hasher = std::function<QByteArray(const QString &localPath)>;
    using Stopped = std::function<bool()>;

    // folder ends in "/"; files: its scan (SyncFolderScan). hasher gives a local file's
    // SHA-256, empty when it cannot be read; stopped ends read-backs early (nullptr: the
    // thread's CancelToken).
    SyncContent(const QString &folder, const QVector<SyncPlan::LocalFile> &files, Hasher hasher,
                Stopped stopped, int idleLimitMs = IdleWatch::kDataLimitMs);

    // The plan's uploads, then the same-size files whose content is not the local one, for
    // the device kept under deviceKey at ip. With remember, a device copy found to hold the
    // local content is noted in copies, so that later passes neither read it back nor hash
    // the file again; without, copies is only read. Same-size files that decided says the
    // caller has decided about already are neither read back nor listed. Stopped part-way,
    // the list is short. read, when given, receives the SHA-256 of each device copy read
    // back, by DeviceCopies::pathKey().
    QVector<SyncPlan::Upload>
    uploads(const SyncPlan &plan, const QString &ip, const QString &deviceKey, DeviceCopies &copies,
            bool remember, const std::function<bool(const SyncPlan::Upload &)> &decided = {},
            QHash<QString, QByteArray> *read = nullptr);

    // Counts each same-size file decided about (read back or known), from every lane.
    void setProgress(std::atomic<int> *decided) { m_decided = decided; }

    const SyncPlan::LocalFile *localFile(const QString &name) const;
    // What the device holds once local went there with the content sha256.
    DeviceCopies::Received receivedOf(const SyncPlan::LocalFile &local, const QString &devicePath,
                                      const QByteArray &sha256) const;

private:
    bool differsOnDevice(const QString &ip, const QString &deviceKey, const SyncPlan::Upload &file,
                         QHash<QString, DeviceCopies::Received> *received, DeviceCopies &copies,
                         bool remember, QHash<QString, QByteArray> *read);
    bool stopped() const;
    // The local file's SHA-256, hashed at most once.
    QByteArray localDigest(const SyncPlan::LocalFile &local);

    QString m_folder;
    QVector<SyncPlan::LocalFile> m_files;
    QHash<QString, int> m_index;          // name -> position in m_files
    QMutex m_digestsLock;                 // the lanes hash through one object
    QHash<QString, QByteArray> m_digests; // by name, under m_digestsLock
    Hasher m_hasher;
    Stopped m_stopped;
    int m_idleLimitMs;
    std::atomic<int> *m_decided = nullptr;
};
