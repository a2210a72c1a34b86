#include "actions/OverwriteCheck.h"

#include "link/CDirCommand.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"
#include "platform/CancelToken.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

// "/a/b/" -> "/a/"; "/" -> "".
QString parentOf(const QString &folder)
{
    if (folder.size() <= 1)
        return QString();
    return folder.left(folder.lastIndexOf(QLatin1Char('/'), -2) + 1);
}

// A folder that is not there holds nothing to replace; nor does one whose path may not
// travel, whose files then fail each with that reason.
bool meansMissing(const Result &result)
{
    if (!result.isDevice())
        return result == ResultCode::UnsafeDeviceName || result == ResultCode::DevicePathDots ||
               result == ResultCode::DevicePathTooLong;
    return result.deviceNumber() == 2 || result.deviceNumber() == 20;
}

bool cancelled()
{
    const CancelToken *token = CancelToken::current();
    return token && token->isCancelled();
}

OverwriteCheck::Copy localCopy(const QString &path)
{
    const QFileInfo info(path);
    OverwriteCheck::Copy copy;
    copy.path = path;
    copy.size = info.size();
    const QDateTime modified = info.lastModified();
    copy.mtime = modified.isValid() ? modified.toSecsSinceEpoch() : -1;
    return copy;
}

OverwriteCheck::Copy deviceCopy(const QString &path, const DirEntry *entry)
{
    OverwriteCheck::Copy copy;
    copy.path = path;
    if (entry) {
        copy.size = entry->size;
        copy.mtime = entry->mtime;
    }
    return copy;
}

// Device folders with the jobs that land in each, parents before their subfolders.
QMap<QString, QVector<int>> jobsByFolder(const TransferJobList &jobs, const QVector<int> &which)
{
    QMap<QString, QVector<int>> folders;
    for (int i : which)
        folders[DevicePath::folderOf(jobs.at(i).devicePath)].append(i);
    return folders;
}

QVector<QString> parentsFirst(const QMap<QString, QVector<int>> &folders)
{
    QVector<QString> order = folders.keys().toVector();
    std::stable_sort(order.begin(), order.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) < b.count(QLatin1Char('/'));
    });
    return order;
}

} // namespace

OverwriteCheck::Outcome OverwriteCheck::find(const TransferJobList &jobs, bool download,
                                             const QString &ip)
{
    return download ? findLocally(jobs, ip) : findOnDevice(jobs, ip);
}

OverwriteCheck::Outcome OverwriteCheck::findOnDevice(const TransferJobList &jobs, const QString &ip)
{
    QVector<int> all;
    for (int i = 0; i < jobs.size(); ++i) {
        // A refused file is never sent: there is nothing to ask about.
        if (jobs.at(i).refusal.isOk() && !jobs.at(i).devicePath.endsWith(QLatin1Char('/')))
            all.append(i);
    }
    const QMap<QString, QVector<int>> folders = jobsByFolder(jobs, all);
    QHash<QString, DirEntryList> listed; // by case-folded folder path
    QSet<QString> missing;
    Outcome outcome;
    for (const QString &folder : parentsFirst(folders)) {
        // A folder whose parent is missing, or whose parent's listing lacks it, is new: a
        // folder upload into a new folder costs one DIR, not one per subfolder.
        const QString parent = parentOf(folder).toCaseFolded();
        if (missing.contains(parent) ||
            (listed.contains(parent) &&
             !FatNames::find(listed.value(parent),
                             DevicePath::nameOf(folder.left(folder.size() - 1)), true))) {
            missing.insert(folder.toCaseFolded());
            continue;
        }
        DirEntryList entries;
        const Result result = CDirCommand(ip, folder).listDir(&entries);
        if (cancelled())
            return {ResultCode::Cancelled, {}};
        if (result.failed()) {
            if (meansMissing(result)) {
                missing.insert(folder.toCaseFolded());
                continue;
            }
            return {result, {}};
        }
        listed.insert(folder.toCaseFolded(), entries);
        const FatNames::Index files(entries, false);
        for (int i : folders.value(folder)) {
            const TransferJob &job = jobs.at(i);
            const DirEntry *there = files.find(DevicePath::nameOf(job.devicePath));
            if (there) {
                outcome.conflicts.append(
                    {i, localCopy(job.localPath), deviceCopy(folder + there->name, there)});
            }
        }
    }
    std::sort(outcome.conflicts.begin(), outcome.conflicts.end(),
              [](const Conflict &a, const Conflict &b) { return a.job < b.job; });
    return outcome;
}

OverwriteCheck::Outcome OverwriteCheck::findLocally(const TransferJobList &jobs, const QString &ip)
{
    QVector<int> present;
    for (int i = 0; i < jobs.size(); ++i) {
        const QString &local = jobs.at(i).localPath;
        if (jobs.at(i).refusal.failed() || local.isEmpty() || local.endsWith(QLatin1Char('/')))
            continue;
        const QFileInfo info(local);
        // A folder in the way fails its job anyway; only a file can be replaced.
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            present.append(i);
    }
    Outcome outcome;
    // The device side of each, for the question: one DIR per folder that holds any.
    const QMap<QString, QVector<int>> folders = jobsByFolder(jobs, present);
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        DirEntryList entries;
        const bool ok = CDirCommand(ip, it.key()).listDir(&entries).isOk();
        if (cancelled())
            return {ResultCode::Cancelled, {}};
        const FatNames::Index files(entries, false);
        for (int i : it.value()) {
            const TransferJob &job = jobs.at(i);
            const DirEntry *entry = ok ? files.find(DevicePath::nameOf(job.devicePath)) : nullptr;
            outcome.conflicts.append(
                {i, deviceCopy(job.devicePath, entry), localCopy(job.localPath)});
        }
    }
    std::sort(outcome.conflicts.begin(), outcome.conflicts.end(),
              [](const Conflict &a, const Conflict &b) { return a.job < b.job; });
    return outcome;
}

TransferJobList OverwriteCheck::without(const TransferJobList &jobs, const QSet<int> &skipped)
{
    TransferJobList kept;
    kept.reserve(jobs.size() - skipped.size());
    for (int i = 0; i < jobs.size(); ++i) {
        if (!skipped.contains(i))
            kept.append(jobs.at(i));
    }
    return kept;
}
