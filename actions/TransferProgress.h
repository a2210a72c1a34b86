#pragma once

#include <QtGlobal>

#include <atomic>

// Progress of one run of the transfer worker. The worker writes it; the receiver of a
// progress report reads it on its own thread, so every field is atomic. Values read may be
// newer than those of the report that pointed here.
struct TransferProgress
{
    std::atomic<qint32> filesDone{0}; // jobs finished successfully since the run began
    // Jobs whose success is certain (checked where checks are on): what a stopped run may
    // count as done, while filesDone also holds files still waiting for their check.
    std::atomic<qint32> filesConfirmed{0};
    std::atomic<quint64> transferred{0}; // bytes moved since the run began, over all jobs
    // The attempt at the file in hand (1 the first; 0 between files) and the client result
    // of its attempt before (0 none): a retry after a stall is shown as such.
    std::atomic<qint32> attempt{0};
    std::atomic<qint32> previousFailure{0};
};
