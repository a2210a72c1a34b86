#include "sync/SyncPlan.h"

#include "link/DeletionKind.h"
#include "link/DeviceSystemNames.h"
#include "link/FatNames.h"

#include <QSet>

#include <algorithm>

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
    const FatNames::Index rootFiles(root, false);
    QSet<QString> localKeys;
    for (const LocalFile &local : localFiles) {
        const QString folded = local.name.toCaseFolded();
        localKeys.insert(folded);
        const DirEntry *match = rootFiles.find(local.name);
        const Upload upload{local.name, QLatin1Char('/') + (match ? match->name : local.name),
                            match != nullptr};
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
            !localKeys.contains(entry.name.toCaseFolded()) &&
            DeletionKind::check(root, entry.name, false).isOk())
            m_deletions.append(QLatin1Char('/') + entry.name);
    }
}

int SyncPlan::mirroredCount(const DirEntryList &entries)
{
    int mirrored = 0;
    for (const DirEntry &entry : entries)
        mirrored += !entry.isDir && isMirrored(entry.name);
    return mirrored;
}
