#pragma once

#include "sync/SyncPlan.h"

#include <QStringList>
#include <QVector>

// The files of the monitored folder that a sync cycle mirrors: every regular file of the
// folder itself (not of its subfolders) that SyncPlan::isMirrored takes, with its size;
// names that differ from another only in case are set apart, since a FAT device would keep
// only one of them. FIFOs, sockets and device nodes are listed too: their upload is refused
// with its reason rather than left out unseen.
struct SyncFolderScan
{
    QVector<SyncPlan::LocalFile> files; // in scan order, without the clashes; with size and time
    QStringList clashes;

    // folder ends in "/".
    static SyncFolderScan of(const QString &folder);
    // Every file found, clashes included.
    int count() const { return files.size() + clashes.size(); }
};
