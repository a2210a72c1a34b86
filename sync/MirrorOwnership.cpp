#include "sync/MirrorOwnership.h"

namespace {

MirrorOwnership::Verdict bySize(qint64 left, quint32 listed)
{
    return left < 0 || quint64(left) == quint64(listed) ? MirrorOwnership::Verdict::Ours
                                                        : MirrorOwnership::Verdict::ChangedOnDevice;
}

} // namespace

MirrorOwnership::Verdict
MirrorOwnership::of(const DirEntry &entry, const QString &folder,
                    const QHash<QString, DeviceCopies::Received> &recorded) const
{
    const QString key = DeviceCopies::pathKey(QLatin1Char('/') + entry.name);
    const auto mine = m_sizes.constFind(key);
    if (mine != m_sizes.cend())
        return bySize(*mine, entry.size);
    const auto earlier = recorded.constFind(key);
    if (earlier == recorded.cend())
        return Verdict::NotFromFolder;
    // Sent from this folder's file of that name, not from another folder or under another
    // name by hand.
    const QString &local = earlier->localPath;
    if (!local.startsWith(folder) ||
        local.midRef(folder.size()).compare(entry.name, Qt::CaseInsensitive) != 0)
        return Verdict::NotFromFolder;
    return bySize(earlier->size, entry.size);
}

bool MirrorOwnership::knows(const DirEntry &entry) const
{
    return m_sizes.contains(DeviceCopies::pathKey(QLatin1Char('/') + entry.name));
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
    m_noticed.remove(QLatin1Char('n') + key);
    m_noticed.remove(QLatin1Char('c') + key);
}

void MirrorOwnership::kept(const DirEntry &entry)
{
    m_kept.insert(DeviceCopies::pathKey(QLatin1Char('/') + entry.name),
                  qMakePair(entry.size, entry.mtime));
}

bool MirrorOwnership::keptAsBefore(const DirEntry &entry) const
{
    const auto it = m_kept.constFind(DeviceCopies::pathKey(QLatin1Char('/') + entry.name));
    return it != m_kept.cend() && *it == qMakePair(entry.size, entry.mtime);
}

bool MirrorOwnership::firstNotice(const QString &devicePath, Verdict verdict)
{
    const QChar reason = verdict == Verdict::ChangedOnDevice ? QLatin1Char('c') : QLatin1Char('n');
    const QString key = reason + DeviceCopies::pathKey(devicePath);
    if (m_noticed.contains(key))
        return false;
    m_noticed.insert(key);
    return true;
}
