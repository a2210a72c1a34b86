#pragma once

#include "catalogue/UdiskDevDef.h"
#include "link/DirEntry.h"
#include "link/IdleWatch.h"
#include "link/Result.h"
#include "sync/MirrorOwnership.h"
#include "sync/ShownRoot.h"
#include "sync/SyncLanes.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>

// What the monitor's first cycle would do, worked out before it starts: the same folder
// scan, the same plan (SyncPlan), the same content questions (SyncContent) and the same
// ownership rules (MirrorGate: the files the mirror promised to keep, another mirror's files,
// copies changed at the machine) as a cycle, per device: one DIR of each device's root, and a
// read-back of each file it holds with the local size whose content this PC does not know
// yet. Nothing is sent, deleted or noted. The sync monitor shows it and asks before the first
// deletion; velkorctl sync --dry-run prints it.
//
// compute() blocks on the network; run it on a worker. It honours the thread's CancelToken.
class SyncPreview
{
    Q_DECLARE_TR_FUNCTIONS(SyncPreview)

public:
    // Why the cycle would hold all of a device's deletions and ask (the window) or fail with
    // the list (velkorctl): the folder's guard, or the count's (SyncFolderGuard, SyncLimits).
    enum class Hold { None, FolderMarkerMissing, FolderElsewhere, TooMany };

    // A file the cycle would want to send but refuses before asking the device: its name
    // cannot travel (a line feed or another control character), another local name differs
    // from it only in case, or it is no regular file or too large (the cycle's own checks).
    struct Refusal
    {
        QString devicePath; // "/" + name
        Result code;
    };
    // A file the cycle would replace or delete but keeps, as it does not own it.
    struct Kept
    {
        QString devicePath;
        MirrorOwnership::Verdict verdict = MirrorOwnership::Verdict::NotFromFolder;
        bool replacing = false; // the folder has a file of that name
    };
    struct Device
    {
        UdiskDevDef device;
        Result listing;    // the root's listing; the plan is empty when it failed
        DirEntryList root; // the root as listed: what the user was shown
        // The device copies read back to compare, by DeviceCopies::pathKey().
        QHash<QString, QByteArray> readSha256;
        QStringList uploads;      // device paths, "/" + name, that the device lacks
        QStringList replacements; // device paths the device holds with other content
        QStringList deletions;    // device paths, "/" + name
        Hold hold = Hold::None;   // the cycle holds every one of the deletions
        int mirrored = 0;         // the device's files the mirror deals with
        QVector<Refusal> refused;
        QVector<Kept> kept;
        // Other folders, of this PC or another ("host:folder"), that mirror onto the device:
        // the monitor deletes none of their files.
        QStringList otherMirrors;

        // Whether there is anything to show beyond "up to date".
        bool shows() const { return changes() || !refused.isEmpty() || !kept.isEmpty(); }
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

    // One step for each device's listing and one for each file whose content the preview
    // may have to read back (of the local size); the total grows as devices are listed.
    struct Progress
    {
        std::atomic<int> done{0};
        std::atomic<int> total{0};
    };

    struct Options
    {
        int idleLimitMs = IdleWatch::kDataLimitMs; // bounds a read-back that moves nothing
        int lanes = SyncLanes::kDefault;           // devices asked at once, as a cycle asks
        // The cycle deletes (not velkorctl sync without --delete, which takes over nothing).
        bool deleting = true;
        // The work done and known so far, for a progress bar on another thread.
        Progress *progress = nullptr;
        // The count's guard (SyncLimits::tooManyDeletions): below 0 its default rule; off
        // where the user confirms the preview's deletions by name (the window).
        int maxDeletions = -1;
        bool countHolds = true;
    };

    // Why the deletions are held, in a few words ("监视目录里没有标记文件…").
    static QString holdText(Hold hold, int deletions, int mirrored);

    // folder ends in "/". Devices keep their order.
    static SyncPreview compute(const QVector<UdiskDevDef> &devices, const QString &folder,
                               const Options &options);
    static SyncPreview compute(const QVector<UdiskDevDef> &devices, const QString &folder);

    // Refused files change nothing either.
    bool changesNothing() const;
    // The device paths each reachable device would lose, by catalogue uid: what the user
    // confirms (CSyncThread::setConfirmedDeletions).
    QHash<QString, QStringList> confirmedDeletions() const;
    // Each reachable device's root as the preview listed it, with the content it read, by
    // catalogue uid (CSyncThread::setShownListings).
    QHash<QString, ShownRoot> shownListings() const;
};
