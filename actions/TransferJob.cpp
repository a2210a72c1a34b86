/*
 * Builds transfer jobs from found source paths: each path keeps the tail after its prefix, joined
 * to the target folder. A download also has its tail checked by DevicePath, and its cleaned local
 * path must stay below the cleaned folder, or the job carries a refusal and no local path.
 * refuseDuplicates then refuses every job whose target another job shares.
 */
#include "actions/TransferJob.h"

#include "link/DevicePath.h"
#include "link/ResultCode.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace TransferJobs {

QString relativeTail(const QString &fullPath, int prefixLength)
{
    // The -1 drops the "/" at prefixLength: "/a/b.nc" with prefix 2 keeps 7-2-1=4 characters,
    // "b.nc". When nothing is left, the tail is empty.
    const int keep = fullPath.size() - prefixLength - 1;
    return keep > 0 ? fullPath.right(keep) : QString();
}

bool isSafeRelativePath(const QString &relative)
{
    return DevicePath::checkRelative(relative) == ResultCode::Ok;
}

TransferJob makeJob(const QString &fullPath, int prefixLength, const QString &target, bool download)
{
    const QString tail = relativeTail(fullPath, prefixLength);
    TransferJob job;
    if (!download) {
        job.localPath = fullPath;
        job.devicePath = target + tail;
        return job;
    }
    job.devicePath = fullPath;
    job.refusal = DevicePath::checkRelative(tail);
    // A refused download keeps only its device path, and its empty localPath makes
    // refuseDuplicates pass over it.
    if (job.refusal.failed())
        return job;
    QString folder = target;
    // Trailing slashes go, but a lone "/" stays, so that root joins as "/" + tail.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString local =
        folder.endsWith(QLatin1Char('/')) ? folder + tail : folder + QLatin1Char('/') + tail;
    // Belt and braces: whatever the tail held, the result must stay below the folder.
    const QString root = QDir::cleanPath(folder);
    const QString cleaned = QDir::cleanPath(local);
    const QString rootWithSlash = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // The slash stops a sibling from passing: with folder "/data", a tail "../data2/f" cleans to
    // "/data2/f", which is refused. The size check refuses a path that cleans to the folder
    // itself.
    if (cleaned.startsWith(rootWithSlash) && cleaned.size() > rootWithSlash.size()) {
        job.localPath = local;
        job.localRoot = folder;
    } else {
        job.refusal = ResultCode::LocalNameUnsafe;
    }
    return job;
}

TransferJobList build(const QStringList &found, int prefixLength, const QString &target,
                      bool download)
{
    TransferJobList jobs;
    jobs.reserve(found.size());
    for (const QString &path : found)
        jobs.append(makeJob(path, prefixLength, target, download));
    return jobs;
}

TransferJobList build(const QStringList &found, const QVector<int> &prefixLengths,
                      const QString &target, bool download)
{
    Q_ASSERT(found.size() == prefixLengths.size());
    TransferJobList jobs;
    jobs.reserve(found.size());
    for (int i = 0; i < found.size(); ++i)
        jobs.append(makeJob(found.at(i), prefixLengths.at(i), target, download));
    return jobs;
}

void refuseDuplicates(TransferJobList *jobs, bool download)
{
    QHash<QString, int> first;
    QSet<int> clashing;
    for (int i = 0; i < jobs->size(); ++i) {
        const TransferJob &job = jobs->at(i);
        // Refused already, a folder, or (empty) a download whose names would leave its folder.
        if (job.refusal.failed() || job.localPath.isEmpty() ||
            job.localPath.endsWith(QLatin1Char('/')))
            continue;
        // Downloads compare local paths exactly; uploads compare case-folded device paths, so
        // "/A.NC" and "/a.nc" clash.
        const QString target = download ? job.localPath : job.devicePath.toCaseFolded();
        const auto seen = first.constFind(target);
        if (seen == first.cend()) {
            first.insert(target, i);
        } else {
            // The first holder is refused as well, so all three of three jobs on one target are
            // refused.
            clashing.insert(*seen);
            clashing.insert(i);
        }
    }
    int i = 0;
    for (TransferJob &job : *jobs) {
        if (clashing.contains(i++))
            job.refusal = ResultCode::DuplicateTarget;
    }
}

int prefixLengthOf(const QString &source)
{
    QString base = source;
    // For example, "/a/b/" becomes "/a/b" and gives 2, so every tail keeps "b/"; "/" stays "/" and
    // gives 0.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.lastIndexOf(QLatin1Char('/'));
}

} // namespace TransferJobs
