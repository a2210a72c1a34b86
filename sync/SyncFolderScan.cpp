#include "sync/SyncFolderScan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
    for (const QString &name : qAsConst(names)) {
        if (!scan.clashes.contains(name))
            scan.files.append({name, QFileInfo(folder + name).size()});
    }
    return scan;
}
