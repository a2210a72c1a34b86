#pragma once

#include "link/Result.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One file to move: where it is (or goes) on this PC and on the device.
// A download job with an empty localPath is one whose device names would have led outside
// the chosen folder; the worker fails it without touching the disk.
struct TransferJob
{
    TransferJob() = default;
    TransferJob(const QString &local, const QString &device, const QString &root = QString())
        : localPath(local), devicePath(device), localRoot(root)
    {}

    QString localPath;
    QString devicePath;
    // A download's folder that the user chose: nothing below it is followed when it is a
    // symbolic link. Empty: only the file's own name is guarded.
    QString localRoot;
    // Set when the search already found that this file cannot be taken: the worker lists it
    // as failed with this reason and sends nothing.
    Result refusal;
};
using TransferJobList = QVector<TransferJob>;

// One file the worker gave up on, with the result code that says why.
struct TransferFailure
{
    TransferJob job;
    Result code;
};
using TransferFailureList = QVector<TransferFailure>;

namespace TransferJobs {

// What a source path keeps of itself: everything after position prefixLength.
QString relativeTail(const QString &fullPath, int prefixLength);

// Whether a relative path built from device names stays below the folder it is joined to
// (DevicePath::checkRelative).
bool isSafeRelativePath(const QString &relative);

// Upload: device path = device folder + tail. Download: local path = local folder + "/" +
// tail; when the tail is not a safe relative path, empty, with the reason as the refusal.
TransferJob makeJob(const QString &fullPath, int prefixLength, const QString &target,
                    bool download);
TransferJobList build(const QStringList &found, int prefixLength, const QString &target,
                      bool download);
// The same with a prefix length per path (one per source of a mixed selection).
TransferJobList build(const QStringList &found, const QVector<int> &prefixLengths,
                      const QString &target, bool download);

// Refuses (DuplicateTarget) every job of a batch that would land where another one does:
// uploads on the same device path, whatever the case of its letters (the devices' storage is
// FAT), downloads on the same local path. Without it the last one would silently win.
void refuseDuplicates(TransferJobList *jobs, bool download);

// Position of the last "/" of a source as the batch prefix rule uses it; a folder's own
// trailing "/" does not count, so a folder keeps its own name in every path below it.
int prefixLengthOf(const QString &source);

} // namespace TransferJobs
