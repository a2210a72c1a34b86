#include "sync/SyncPreview.h"

#include "journal/DeviceCopies.h"
#include "journal/MirrorPromises.h"
#include "link/CDirCommand.h"
#include "link/ContentHash.h"
#include "link/DevicePath.h"
#include "link/FileUpload.h"
#include "link/ResultCode.h"
#include "platform/CancelToken.h"
#include "platform/LocalNames.h"
#include "sync/LaneThreads.h"
#include "sync/SyncContent.h"
#include "sync/SyncFolderScan.h"
#include "sync/SyncPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <atomic>

namespace {

// The checks that stop the cycle's upload of a file before it asks the device anything:
// the name, then the same opening the upload does (never blocking on a FIFO) and its size.
Result refusalOf(const QString &folder, const SyncPlan::Upload &upload)
{
    const QString local = folder + upload.localName;
    if (!QFileInfo::exists(local) && LocalNames::namesNonUtf8Entry(local))
        return ResultCode::LocalNameNotUtf8;
    const Result name = DevicePath::check(upload.devicePath);
    if (name.failed())
        return name;
    std::unique_ptr<QIODevice> file;
    const Result opened = FileUpload::openRegular(local, &file);
    if (opened.failed())
        return opened;
    return file->size() > FileUpload::kMaxFileBytes ? Result(ResultCode::TooLarge) : Result();
}

SyncPreview::Device planDevice(const UdiskDevDef &device, const QString &folder,
                               const SyncFolderScan &scan, SyncContent &content,
                               DeviceCopies &copies, MirrorPromises &mirrors, bool mayDelete)
{
    SyncPreview::Device planned;
    planned.device = device;
    DirEntryList root;
    planned.listing = CDirCommand(device.ip, QStringLiteral("/")).listDir(&root);
    if (!planned.listing.isOk())
        return planned;
    planned.root = root;
    const SyncPlan plan(scan.files, root);
    const QString key = DeviceCopies::deviceKey(device.udiskUid, device.ip);
    planned.otherMirrors = mirrors.otherMirrors(key, folder);
    for (const SyncPlan::Upload &upload : content.uploads(plan, device.ip, key, copies, false)) {
        const Result refusal = refusalOf(folder, upload);
        if (refusal.failed())
            planned.refused.append({upload.devicePath, refusal});
        else if (upload.replaces)
            planned.replacements.append(upload.devicePath);
        else
            planned.uploads.append(upload.devicePath);
    }
    // Names that differ from another only in case: the cycle refuses them as well.
    for (const QString &name : scan.clashes)
        planned.refused.append({QLatin1Char('/') + name, ResultCode::NameClash});
    if (mayDelete)
        planned.deletions = plan.deletions();
    return planned;
}

} // namespace

SyncPreview SyncPreview::compute(const QVector<UdiskDevDef> &devices, const QString &folder,
                                 int idleLimitMs, int lanes)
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
    SyncContent content(folder, scan.files, &ContentHash::ofFile, nullptr, idleLimitMs);
    // Side by side, as the cycle works: a device that does not answer keeps nobody waiting.
    preview.devices.resize(devices.size());
    Device *planned = preview.devices.data(); // each lane writes the devices it took
    std::atomic<int> next{0};
    CancelToken *token = CancelToken::current();
    const auto lane = [&] {
        CancelToken::Scope scope(token);
        DeviceCopies copies; // this thread's own connections
        MirrorPromises mirrors;
        for (int n = next.fetch_add(1); n < devices.size(); n = next.fetch_add(1)) {
            planned[n] = planDevice(devices.at(n), folder, scan, content, copies, mirrors,
                                    !preview.deletionsHeldBack);
        }
    };
    {
        // Gone at the end of the block, once every lane has ended.
        const LaneThreads threads(qMin(qBound(1, lanes, SyncLanes::kMax), devices.size()), lane);
    }
    return preview;
}

bool SyncPreview::changesNothing() const
{
    return std::none_of(devices.cbegin(), devices.cend(),
                        [](const Device &device) { return device.changes(); });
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

QHash<QString, DirEntryList> SyncPreview::shownListings() const
{
    QHash<QString, DirEntryList> shown;
    for (const Device &device : devices) {
        if (device.listing.isOk())
            shown.insert(device.device.uid, device.root);
    }
    return shown;
}
