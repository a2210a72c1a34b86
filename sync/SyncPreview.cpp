#include "sync/SyncPreview.h"

#include "journal/DeviceCopies.h"
#include "link/CDirCommand.h"
#include "link/ContentHash.h"
#include "sync/SyncContent.h"
#include "sync/SyncFolderScan.h"
#include "sync/SyncPlan.h"

#include <QDir>
#include <QHash>

SyncPreview SyncPreview::compute(const QVector<UdiskDevDef> &devices, const QString &folder,
                                 int idleLimitMs)
{
    SyncPreview preview;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        preview.folderMissing = true;
        return preview;
    }
    const SyncFolderScan scan = SyncFolderScan::of(folder);
    preview.localFiles = scan.count();
    preview.deletionsHeldBack = scan.count() == 0;
    // The cycle's own content questions, answered without noting anything: a preview leaves
    // what the journal knows of the devices as it was.
    DeviceCopies copies;
    SyncContent content(folder, scan.files, &ContentHash::ofFile, nullptr, idleLimitMs);
    for (const UdiskDevDef &device : devices) {
        Device planned;
        planned.device = device;
        DirEntryList root;
        planned.listing = CDirCommand(device.ip, QStringLiteral("/")).listDir(&root);
        if (planned.listing.isOk()) {
            const SyncPlan plan(scan.files, root);
            const QString key = DeviceCopies::deviceKey(device.udiskUid, device.ip);
            for (const SyncPlan::Upload &upload :
                 content.uploads(plan, device.ip, key, copies, false))
                planned.uploads.append(upload.devicePath);
            if (!preview.deletionsHeldBack)
                planned.deletions = plan.deletions();
        }
        preview.devices.append(planned);
    }
    return preview;
}

bool SyncPreview::changesNothing() const
{
    for (const Device &device : devices) {
        if (!device.uploads.isEmpty() || !device.deletions.isEmpty())
            return false;
    }
    return true;
}

QHash<QString, QStringList> SyncPreview::confirmedDeletions() const
{
    QHash<QString, QStringList> confirmed;
    for (const Device &device : devices) {
        if (device.listing.isOk())
            confirmed.insert(device.device.uid, device.deletions);
    }
    return confirmed;
}
