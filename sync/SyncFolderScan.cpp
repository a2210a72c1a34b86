#include "sync/SyncFolderScan.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>

SyncFolderScan SyncFolderScan::of(const QString &folder)
{
    // Every regular file counts, with or without a dot in its name: NC programs are often
    // named without an extension.
    QStringList names = QDir(folder).entryList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !SyncPlan::isMirrored(name); }),
                names.end());
    SyncFolderScan scan;
    scan.clashes = SyncPlan::caseClashes(names);
    const QSet<QString> clashing(scan.clashes.cbegin(), scan.clashes.cend());
    for (const QString &name : qAsConst(names)) {
        if (clashing.contains(name))
            continue;
        // The system's own numbers: a time in local time would cost a time-zone look-up each.
        struct stat info = {};
        const bool known = ::stat(QFile::encodeName(folder + name).constData(), &info) == 0;
        const qint64 mtimeMs =
            known ? qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000 : -1;
        scan.files.append({name, known ? qint64(info.st_size) : 0, mtimeMs});
    }
    return scan;
}
