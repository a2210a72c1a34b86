#pragma once

#include "catalogue/UdiskDevDef.h"
#include "link/DirEntry.h"
#include "link/IdleWatch.h"
#include "link/Result.h"
#include "sync/SyncLanes.h"

#include <QHash>
#include <QStringList>
#include <QVector>

// What the monitor's first cycle would do, worked out before it starts: the same folder
// scan, the same plan (SyncPlan) and the same content questions (SyncContent) as a cycle,
// per device: one DIR of each device's root, and a read-back of each file it holds with the
// local size whose content this PC does not know yet. Nothing is sent, deleted or noted. The sync
// monitor shows it and asks before the first deletion; velkorctl sync --dry-run prints it.
//
// compute() blocks on the network; run it on a worker. It honours the thread's CancelToken.
class SyncPreview
{
public:
    // A file the cycle would want to send but refuses before asking the device: its name
    // cannot travel (a line feed or another control character), another local name differs
    // from it only in case, or it is no regular file or too large (the cycle's own checks).
    struct Refusal
    {
        QString devicePath; // "/" + name
        Result code;
    };
    struct Device
    {
        UdiskDevDef device;
        Result listing;           // the root's listing; the plan is empty when it failed
        DirEntryList root;        // the root as listed: what the user was shown
        QStringList uploads;      // device paths, "/" + name, that the device lacks
        QStringList replacements; // device paths the device holds with other content
        QStringList deletions;    // device paths, "/" + name
        QVector<Refusal> refused;
        // Other folders, of this PC or another ("host:folder"), that mirror onto the device:
        // the monitor deletes none of their files.
        QStringList otherMirrors;

        // Whether the cycle would send or delete anything there (refusals change nothing).
        bool changes() const
        {
            return !uploads.isEmpty() || !replacements.isEmpty() || !deletions.isEmpty();
        }
    };

    bool folderMissing = false; // the cycle would stop at once ("指定的目录无法打开")
    int localFiles = 0;         // the files the folder holds for mirroring
    // An empty folder deletes nothing: it may be a share that is not mounted.
    bool deletionsHeldBack = false;
    QVector<Device> devices;

    // folder ends in "/"; idleLimitMs bounds a read-back that moves nothing; up to lanes
    // devices are asked at once, as a cycle asks them. Devices keep their order.
    static SyncPreview compute(const QVector<UdiskDevDef> &devices, const QString &folder,
                               int idleLimitMs = IdleWatch::kDataLimitMs,
                               int lanes = SyncLanes::kDefault);

    // Refused files change nothing either.
    bool changesNothing() const;
    // The device paths each reachable device would lose, by catalogue uid: what the user
    // confirms (CSyncThread::setConfirmedDeletions).
    QHash<QString, QStringList> confirmedDeletions() const;
    // Each reachable device's root as the preview listed it, by catalogue uid
    // (CSyncThread::setShownListings).
    QHash<QString, DirEntryList> shownListings() const;
};
