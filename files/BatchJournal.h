#pragma once

#include "actions/TransferJob.h"
#include "link/Result.h"

class TransferJournal;

// Journal records for files of a batch that the transfer worker never took: the ones the user
// chose to skip, and the ones a cancelled batch left before they were handed over. They read
// as the worker's own records of uploads and downloads do, with the outcome as their result
// (a job the search refused keeps its refusal).
namespace BatchJournal {

void record(TransferJournal &journal, const TransferJobList &jobs, bool download, const QString &ip,
            const QString &deviceCode, const Result &result);

} // namespace BatchJournal
