#include "sync/SyncPlan.h"

#include "link/DeviceSystemNames.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The root files by name, and by case-folded name (the first of each), looked up once per
// local file: a cycle over hundreds of files costs no more than its listing.
class RootFiles
{
public:
    explicit RootFiles(const DirEntryList &root)
    {
        for (const DirEntry &entry : root) {
            if (entry.isDir)
                continue;
            m_exact.insert(entry.name, &entry);
            const QString folded = entry.name.toCaseFolded();
            if (!m_caseless.contains(folded))
                m_caseless.insert(folded, &entry);
        }
    }

    // The root file a local name stands for: the one with the same name, else one whose
    // name differs only in case.
    const DirEntry *matching(const QString &name, const QString &folded) const
    {
        if (const DirEntry *same = m_exact.value(name))
            return same;
        return m_caseless.value(folded);
    }

private:
    QHash<QString, const DirEntry *> m_exact;
    QHash<QString, const DirEntry *> m_caseless;
};

} // namespace

bool SyncPlan::isMirrored(const QString &name)
{
    if (name.isEmpty() || DeviceSystemNames::contains(name, Qt::CaseInsensitive))
        return false;
    // ".name", ".name.swp", ".#name": hidden, editor swap and lock files; "name~" and
    // "#name#": editors' backups and autosaves; "~$name": an office program's lock.
    const QChar first = name.front();
    if (first == QLatin1Char('.') || name.endsWith(QLatin1Char('~')) ||
        name.startsWith(QLatin1String("~$")))
        return false;
    if (first == QLatin1Char('#') && name.size() > 1 && name.endsWith(QLatin1Char('#')))
        return false;
    return true;
}

QStringList SyncPlan::caseClashes(const QStringList &localNames)
{
    QStringList sorted = localNames;
    std::sort(sorted.begin(), sorted.end());
    QSet<QString> seen;
    QStringList clashes;
    for (const QString &name : qAsConst(sorted)) {
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            clashes.append(name);
        else
            seen.insert(key);
    }
    return clashes;
}

SyncPlan::SyncPlan(const QVector<LocalFile> &localFiles, const DirEntryList &root)
{
    const RootFiles rootFiles(root);
    QSet<QString> localKeys;
    for (const LocalFile &local : localFiles) {
        const QString folded = local.name.toCaseFolded();
        localKeys.insert(folded);
        const DirEntry *match = rootFiles.matching(local.name, folded);
        const Upload upload{local.name, QLatin1Char('/') + (match ? match->name : local.name)};
        // The device's size field is unsigned 32-bit.
        if (!match || quint64(match->size) != quint64(local.size))
            m_uploads.append(upload);
        else
            m_sameSize.append(upload);
    }
    // A root file under any case of a local name stays, even beside the one matched (a
    // device that is not FAT): on FAT it may be the very file just written.
    for (const DirEntry &entry : root) {
        if (!entry.isDir && isMirrored(entry.name) &&
            !localKeys.contains(entry.name.toCaseFolded()))
            m_deletions.append(QLatin1Char('/') + entry.name);
    }
}
