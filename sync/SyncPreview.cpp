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
#include "sync/MirrorGate.h"
#include "sync/SyncContent.h"
#include "sync/SyncFolderGuard.h"
#include "sync/SyncFolderScan.h"
#include "sync/SyncLimits.h"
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

struct PlanInput
{
    const QString &folder;
    const SyncFolderScan &scan;
    SyncContent &content;
    bool mayDelete; // the folder holds files
    bool deleting;  // the cycle deletes at all
    SyncPreview::Hold folderHold;
    const SyncPreview::Options &options;
};

SyncPreview::Device planDevice(const UdiskDevDef &device, const PlanInput &input,
                               DeviceCopies &copies, MirrorPromises &mirrors)
{
    const QString &folder = input.folder;
    SyncPreview::Device planned;
    planned.device = device;
    DirEntryList root;
    planned.listing = CDirCommand(device.ip, QStringLiteral("/")).listDir(&root);
    SyncPreview::Progress *progress = input.options.progress;
    if (!planned.listing.isOk()) {
        if (progress)
            ++progress->done;
        return planned;
    }
    planned.root = root;
    const SyncPlan plan(input.scan.files, root);
    if (progress) {
        progress->total += plan.sameSize().size();
        ++progress->done;
    }
    const QString key = DeviceCopies::deviceKey(device.udiskUid, device.ip);
    planned.otherMirrors = mirrors.otherMirrors(key, folder);
    // What the cycle's gate would keep, judged as the cycle judges it, from what the
    // database holds; nothing of it is noted.
    MirrorOwnership owned;
    owned.loadPromises(mirrors.kept(key, folder));
    const bool seen =
        input.deleting &&
        MirrorOwnership::firstCycleEver(mirrors.mirroredBefore(key, folder), planned.otherMirrors);
    MirrorGate gate(owned, root, folder, seen, [&copies, &key] { return copies.received(key); });
    gate.setOffering(true);
    // Kept files the user confirmed by name show as what the cycle does with them then.
    QStringList gone;
    gate.confirm(mirrors.confirmed(key, folder), &gone);
    const auto mayChange = [&](const QString &devicePath, bool replacing) {
        MirrorGate::Kept kept;
        if (gate.mayChange(devicePath, &kept))
            return true;
        planned.kept.append({devicePath, kept.verdict, replacing});
        return false;
    };
    for (const SyncPlan::Upload &upload :
         input.content.uploads(plan, device.ip, key, copies, false, {}, &planned.readSha256)) {
        if (!mayChange(upload.devicePath, true))
            continue;
        const Result refusal = refusalOf(folder, upload);
        if (refusal.failed())
            planned.refused.append({upload.devicePath, refusal});
        else if (upload.replaces)
            planned.replacements.append(upload.devicePath);
        else
            planned.uploads.append(upload.devicePath);
    }
    // Names that differ from another only in case: the cycle refuses them as well.
    for (const QString &name : input.scan.clashes)
        planned.refused.append({QLatin1Char('/') + name, ResultCode::NameClash});
    if (input.mayDelete) {
        for (const QString &path : plan.deletions()) {
            if (mayChange(path, false))
                planned.deletions.append(path);
        }
    }
    // The cycle's guards, by the same rules, where it would delete at all.
    planned.mirrored = SyncPlan::mirroredCount(root);
    if (input.deleting && !planned.deletions.isEmpty()) {
        if (input.folderHold != SyncPreview::Hold::None)
            planned.hold = input.folderHold;
        else if (input.options.countHolds &&
                 SyncLimits::tooManyDeletions(planned.deletions.size(), planned.mirrored,
                                              input.options.maxDeletions))
            planned.hold = SyncPreview::Hold::TooMany;
    }
    return planned;
}

} // namespace

SyncPreview SyncPreview::compute(const QVector<UdiskDevDef> &devices, const QString &folder,
                                 const Options &options)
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
    SyncContent content(folder, scan.files, &ContentHash::ofFile, nullptr, options.idleLimitMs);
    if (options.progress) {
        options.progress->total += devices.size();
        content.setProgress(&options.progress->done);
    }
    // Side by side, as the cycle works: a device that does not answer keeps nobody waiting.
    preview.devices.resize(devices.size());
    Device *planned = preview.devices.data(); // each lane writes the devices it took
    std::atomic<int> next{0};
    CancelToken *token = CancelToken::current();
    // The folder's guard as the monitor's first cycle would find it; nothing is written.
    SyncPreview::Hold folderHold = Hold::None;
    if (options.deleting) {
        const SyncFolderGuard guard(folder);
        MirrorPromises promises;
        switch (guard.peek(guard.mirroredBefore(promises))) {
        case SyncFolderGuard::Verdict::Trusted:
            break;
        case SyncFolderGuard::Verdict::MarkerMissing:
            folderHold = Hold::FolderMarkerMissing;
            break;
        case SyncFolderGuard::Verdict::OtherFileSystem:
            folderHold = Hold::FolderElsewhere;
            break;
        }
    }
    const PlanInput input{folder,           scan,       content, !preview.deletionsHeldBack,
                          options.deleting, folderHold, options};
    const auto lane = [&] {
        CancelToken::Scope scope(token);
        DeviceCopies copies; // this thread's own connections
        MirrorPromises mirrors;
        for (int n = next.fetch_add(1); n < devices.size(); n = next.fetch_add(1)) {
            planned[n] = planDevice(devices.at(n), input, copies, mirrors);
        }
    };
    {
        // Gone at the end of the block, once every lane has ended.
        const LaneThreads threads(qMin(qBound(1, options.lanes, SyncLanes::kMax), devices.size()),
                                  lane);
    }
    return preview;
}

SyncPreview SyncPreview::compute(const QVector<UdiskDevDef> &devices, const QString &folder)
{
    return compute(devices, folder, Options());
}

QString SyncPreview::holdText(Hold hold, int deletions, int mirrored)
{
    switch (hold) {
    case Hold::None:
        break;
    case Hold::FolderMarkerMissing:
        return tr("监视目录里没有监视标记文件%1，可能没有挂载")
            .arg(QLatin1String(SyncFolderGuard::kMarkerName));
    case Hold::FolderElsewhere:
        return tr("监视目录已不在原来的文件系统上，可能没有挂载");
    case Hold::TooMany:
        return tr("要删除 %1 个文件（共 %2 个同步的文件），超过了限定")
            .arg(deletions)
            .arg(mirrored);
    }
    return QString();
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

QHash<QString, ShownRoot> SyncPreview::shownListings() const
{
    QHash<QString, ShownRoot> shown;
    for (const Device &device : devices) {
        if (device.listing.isOk())
            shown.insert(device.device.uid, ShownRoot{device.root, device.readSha256});
    }
    return shown;
}
