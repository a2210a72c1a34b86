#include "files/BatchJournal.h"

#include "journal/TransferJournal.h"

#include <QFileInfo>

namespace BatchJournal {

void record(TransferJournal &journal, const TransferJobList &jobs, bool download, const QString &ip,
            const QString &deviceCode, const Result &result)
{
    for (const TransferJob &job : jobs) {
        // A folder of a download is only created; the files inside carry the records. A
        // folder the search refused has none inside: it is recorded itself.
        if (job.localPath.endsWith(QLatin1Char('/')) && job.refusal.isOk())
            continue;
        // What the search refused would never have been sent: its record says why.
        const Result outcome = job.refusal.failed() ? job.refusal : result;
        JournalRecord record;
        record.deviceCode = deviceCode;
        record.deviceAddress = ip;
        record.action = download ? JournalRecord::Action::Download : JournalRecord::Action::Upload;
        record.devicePath = job.devicePath;
        record.localPath = job.localPath;
        const QFileInfo local(job.localPath);
        record.size = !job.localPath.isEmpty() && local.isFile() ? local.size() : -1;
        record.resultCode = outcome.code();
        record.resultText = ResultCode::text(outcome);
        journal.append(record);
    }
}

} // namespace BatchJournal
