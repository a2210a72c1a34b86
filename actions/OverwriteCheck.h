#pragma once

#include "actions/TransferJob.h"
#include "link/Result.h"

#include <QSet>
#include <QVector>

// What already stands where the files of a batch would land, found before anything is sent:
// the device files an upload would replace, or the local files a download would replace.
// The owner asks the user (or applies --no-clobber) and leaves the skipped jobs out.
//
// Device names match without regard to case, as on the devices' FAT storage: an upload of
// "o1234" replaces the device's "O1234". find() blocks on the network (one DIR per device
// folder that exists); run it on a worker. It honours the thread's CancelToken.
class OverwriteCheck
{
public:
    // One side of a conflict; size and time are -1 where they could not be read.
    struct Copy
    {
        QString path;
        qint64 size = -1;
        qint64 mtime = -1; // seconds since 1970 (UTC)
    };
    struct Conflict
    {
        int job = -1; // index into the jobs given to find()
        Copy source;  // what the batch would write
        Copy target;  // what is there now
    };
    struct Outcome
    {
        Result result; // fails when an upload's device folder could not be listed
        QVector<Conflict> conflicts;
    };

    static Outcome find(const TransferJobList &jobs, bool download, const QString &ip);

    // The jobs left once the skipped ones are taken out, in their order.
    static TransferJobList without(const TransferJobList &jobs, const QSet<int> &skipped);

private:
    static Outcome findOnDevice(const TransferJobList &jobs, const QString &ip);
    static Outcome findLocally(const TransferJobList &jobs, const QString &ip);
};
