/*
 * Decides, per root file, whether one device's cycle may replace or delete it: verdictOf() passes
 * files the user saw or confirmed, then honours MirrorOwnership's promises, and reads the database
 * record lazily, once per gate. Refused files are counted and recorded in MirrorOwnership;
 * holdsUnsent() and releaseGone() update ownership after the uploads.
 */
#include "sync/MirrorGate.h"

MirrorGate::MirrorGate(MirrorOwnership &owned, const DirEntryList &root, const QString &folder,
                       bool seen, std::function<Recorded()> recorded)
    : m_owned(owned), m_root(root, false), m_folder(folder), m_seen(seen),
      m_readRecorded(std::move(recorded)), m_listing(root)
{}

QStringList MirrorGate::confirm(const QHash<QString, MirrorPromises::Confirmed> &confirmed,
                                QStringList *gone)
{
    QStringList changed;
    // A confirmation is stored only while the listed size and time still equal the confirmed ones;
    // on a mismatch the path goes back to the caller, and the confirmation is not stored.
    for (auto it = confirmed.cbegin(); it != confirmed.cend(); ++it) {
        const DirEntry *entry = m_root.find(it->devicePath.mid(1));
        if (!entry)
            gone->append(it->devicePath);
        else if (qint64(entry->size) != it->size || qint64(entry->mtime) != it->mtime)
            changed.append(it->devicePath);
        else
            m_confirmed.insert(it.key(), *it);
    }
    return changed;
}

const MirrorPromises::Confirmed *MirrorGate::confirmation(const QString &devicePath) const
{
    const auto it = m_confirmed.constFind(DeviceCopies::pathKey(devicePath));
    return it == m_confirmed.cend() ? nullptr : &*it;
}

MirrorOwnership::Verdict MirrorGate::verdictOf(const DirEntry &entry)
{
    if (m_seen || m_confirmed.contains(DeviceCopies::pathKey(QLatin1Char('/') + entry.name)))
        return MirrorOwnership::Verdict::Ours;
    MirrorOwnership::Verdict promised = MirrorOwnership::Verdict::Ours;
    // A promised file stays kept for its reason, except that an offering cycle lets a
    // ChangedSincePreview file through, because the user sees it again.
    if (m_owned.promised(entry, &promised))
        return m_offering && promised == MirrorOwnership::Verdict::ChangedSincePreview
                   ? MirrorOwnership::Verdict::Ours
                   : promised;
    // A steady cycle knows every file from its own earlier ones: no query then.
    if (!m_recordedRead && !m_owned.knows(entry)) {
        m_recorded = m_readRecorded();
        m_recordedRead = true;
    }
    return m_owned.of(entry, m_folder, m_recorded);
}

bool MirrorGate::mayChange(const QString &devicePath, Kept *kept)
{
    const DirEntry *entry = m_root.find(devicePath.mid(1));
    if (!entry)
        return true;
    const MirrorOwnership::Verdict verdict = verdictOf(*entry);
    if (verdict == MirrorOwnership::Verdict::Ours)
        return true;
    ++m_kept;
    m_owned.kept(*entry);
    kept->name = entry->name;
    kept->verdict = verdict;
    kept->firstTime = m_owned.firstNotice(devicePath, verdict);
    // Only a file not promised before joins newPromises; one already promised counts as kept but
    // is not added again.
    if (m_owned.promise(QLatin1Char('/') + entry->name, verdict))
        m_newPromises.append(*kept);
    return false;
}

bool MirrorGate::keptBefore(const SyncPlan::Upload &same)
{
    const DirEntry *entry = m_root.find(same.devicePath.mid(1));
    // The read-back is skipped only for a file judged not ours whose listed size and time still
    // match what kept() recorded.
    if (!entry || verdictOf(*entry) == MirrorOwnership::Verdict::Ours ||
        !m_owned.keptAsBefore(*entry))
        return false;
    ++m_kept;
    m_keptBefore.insert(same.devicePath);
    return true;
}

void MirrorGate::holdsUnsent(const SyncPlan &plan, const QVector<SyncPlan::Upload> &sending)
{
    QSet<QString> sent;
    for (const SyncPlan::Upload &upload : sending)
        sent.insert(upload.devicePath);
    for (const SyncPlan::Upload &same : plan.sameSize()) {
        // Same-size files sent this cycle or kept as before are skipped; the rest were found in
        // place and now count as held at their listed size.
        if (sent.contains(same.devicePath) || m_keptBefore.contains(same.devicePath))
            continue;
        if (const DirEntry *entry = m_root.find(same.devicePath.mid(1)))
            m_owned.holds(same.devicePath, entry->size);
    }
}

QStringList MirrorGate::releaseGone()
{
    QSet<QString> listed;
    for (const DirEntry &entry : m_listing) {
        if (!entry.isDir)
            listed.insert(DeviceCopies::pathKey(QLatin1Char('/') + entry.name));
    }
    return m_owned.releaseGone(listed);
}
