/*
 * Keeps per-device ownership state keyed by DeviceCopies::pathKey(): the sizes the mirror left,
 * the files kept with their listed size and time, promises with their reason, and the keep reasons
 * already logged. of() prefers this monitor's own size and falls back to the database record;
 * removed() forgets a path in every table.
 */
#include "sync/MirrorOwnership.h"

namespace {

MirrorOwnership::Verdict bySize(qint64 left, quint32 listed)
{
    // A size of -1 (unknown) counts as ours; otherwise the left size must equal the listed one, so
    // left 1200 with listed 1180 gives ChangedOnDevice.
    return left < 0 || quint64(left) == quint64(listed) ? MirrorOwnership::Verdict::Ours
                                                        : MirrorOwnership::Verdict::ChangedOnDevice;
}

QString keyOf(const DirEntry &rootEntry)
{
    return DeviceCopies::pathKey(QLatin1Char('/') + rootEntry.name);
}

// A file is named once for each reason it is kept.
QString noticeKey(const QString &key, MirrorOwnership::Verdict verdict)
{
    return QString::number(int(verdict)) + key;
}

} // namespace

MirrorOwnership::Verdict
MirrorOwnership::of(const DirEntry &entry, const QString &folder,
                    const QHash<QString, DeviceCopies::Received> &recorded) const
{
    const QString key = keyOf(entry);
    const auto mine = m_sizes.constFind(key);
    if (mine != m_sizes.cend())
        return bySize(*mine, entry.size);
    const auto earlier = recorded.constFind(key);
    if (earlier == recorded.cend())
        return Verdict::NotFromFolder;
    // Sent from this folder's file of that name, not from another folder or under another
    // name by hand.
    const QString &local = earlier->localPath;
    // The record's local path must be the folder followed by exactly the listed name, with the
    // name compared without case: for folder "C:/prog/", "C:/prog/o100.nc" matches entry "O100.NC"
    // but "C:/prog/sub/O100.NC" does not.
    if (!local.startsWith(folder) ||
        local.midRef(folder.size()).compare(entry.name, Qt::CaseInsensitive) != 0)
        return Verdict::NotFromFolder;
    return bySize(earlier->size, entry.size);
}

bool MirrorOwnership::knows(const DirEntry &entry) const
{
    return m_sizes.contains(keyOf(entry));
}

void MirrorOwnership::holds(const QString &devicePath, qint64 size)
{
    m_sizes.insert(DeviceCopies::pathKey(devicePath), size);
}

void MirrorOwnership::removed(const QString &devicePath)
{
    const QString key = DeviceCopies::pathKey(devicePath);
    m_sizes.remove(key);
    m_kept.remove(key);
    m_promised.remove(key);
    // Clears the notice for each of the three keeping reasons, so a file that comes back is logged
    // again.
    for (Verdict verdict :
         {Verdict::NotFromFolder, Verdict::ChangedOnDevice, Verdict::ChangedSincePreview})
        m_noticed.remove(noticeKey(key, verdict));
}

void MirrorOwnership::kept(const DirEntry &entry)
{
    m_kept.insert(keyOf(entry), qMakePair(entry.size, entry.mtime));
}

bool MirrorOwnership::keptAsBefore(const DirEntry &entry) const
{
    const auto it = m_kept.constFind(keyOf(entry));
    // Both size and time must match; a listing that shows either one changed makes the file be
    // read back again.
    return it != m_kept.cend() && *it == qMakePair(entry.size, entry.mtime);
}

bool MirrorOwnership::firstNotice(const QString &devicePath, Verdict verdict)
{
    const QString key = noticeKey(DeviceCopies::pathKey(devicePath), verdict);
    // Checks and inserts under one key, so repeated calls for the same path and reason return true
    // only once.
    if (m_noticed.contains(key))
        return false;
    m_noticed.insert(key);
    return true;
}

bool MirrorOwnership::promised(const DirEntry &entry, Verdict *why) const
{
    const auto it = m_promised.constFind(keyOf(entry));
    if (it == m_promised.cend())
        return false;
    *why = *it;
    return true;
}

bool MirrorOwnership::promise(const QString &devicePath, Verdict why)
{
    const QString key = DeviceCopies::pathKey(devicePath);
    if (m_promised.contains(key))
        return false;
    m_promised.insert(key, why);
    return true;
}

void MirrorOwnership::release(const QString &devicePath)
{
    m_promised.remove(DeviceCopies::pathKey(devicePath));
}

QStringList MirrorOwnership::releaseGone(const QSet<QString> &listedKeys)
{
    QStringList gone;
    // Erasing through the returned iterator keeps the walk valid while promises are dropped.
    for (auto it = m_promised.begin(); it != m_promised.end();) {
        if (listedKeys.contains(it.key())) {
            ++it;
            continue;
        }
        gone.append(it.key());
        it = m_promised.erase(it);
    }
    return gone;
}

MirrorOwnership::Verdict MirrorOwnership::ofReason(MirrorPromises::Reason reason)
{
    switch (reason) {
    case MirrorPromises::Reason::ChangedOnDevice:
        return Verdict::ChangedOnDevice;
    case MirrorPromises::Reason::ChangedSincePreview:
        return Verdict::ChangedSincePreview;
    case MirrorPromises::Reason::NotFromFolder:
        break;
    }
    // Any value the switch does not return for, including one outside the enum, reads as
    // NotFromFolder.
    return Verdict::NotFromFolder;
}

MirrorPromises::Reason MirrorOwnership::reasonOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::ChangedOnDevice:
        return MirrorPromises::Reason::ChangedOnDevice;
    case Verdict::ChangedSincePreview:
        return MirrorPromises::Reason::ChangedSincePreview;
    case Verdict::Ours:
    case Verdict::NotFromFolder:
        break;
    }
    // Ours has no stored reason of its own and is stored as NotFromFolder.
    return MirrorPromises::Reason::NotFromFolder;
}

void MirrorOwnership::loadPromises(const QHash<QString, MirrorPromises::Reason> &promised)
{
    // Clearing first means promises missing from the loaded set are dropped rather than kept from
    // before.
    m_promised.clear();
    for (auto it = promised.cbegin(); it != promised.cend(); ++it)
        m_promised.insert(it.key(), ofReason(*it));
}

QString MirrorOwnership::reasonText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NotFromFolder:
        return tr("不是从监视目录发送的文件");
    case Verdict::ChangedOnDevice:
        return tr("发送后在设备上改过");
    case Verdict::ChangedSincePreview:
        return tr("上次预览之后在设备上有了变动");
    case Verdict::Ours:
        break;
    }
    // Ours, and any value outside the switch, yields an empty text.
    return QString();
}
