#include "sync/SyncPreview.h"

#include "link/CDirCommand.h"
#include "sync/SyncFolderScan.h"
#include "sync/SyncPlan.h"

#include <QDir>
#include <QHash>

SyncPreview SyncPreview::compute(const QVector<UdiskDevDef> &devices, const QString &folder)
{
    SyncPreview preview;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        preview.folderMissing = true;
        return preview;
    }
    const SyncFolderScan scan = SyncFolderScan::of(folder);
    preview.localFiles = scan.count();
    preview.deletionsHeldBack = scan.count() == 0;
    for (const UdiskDevDef &device : devices) {
        Device planned;
        planned.device = device;
        DirEntryList root;
        planned.listing = CDirCommand(device.ip, QStringLiteral("/")).listDir(&root);
        if (planned.listing.isOk()) {
            const SyncPlan plan(scan.files, root);
            for (const SyncPlan::Upload &upload : plan.uploads())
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
