#include "files/BatchJournal.h"

#include "journal/TransferJournal.h"

#include <QFileInfo>

namespace BatchJournal {

void record(TransferJournal &journal, const TransferJobList &jobs, bool download, const QString &ip,
            const QString &deviceCode, const Result &result)
{
    for (const TransferJob &job : jobs) {
        // A folder of a download is only created; the files inside carry the records.
        if (job.localPath.endsWith(QLatin1Char('/')))
            continue;
        JournalRecord record;
        record.deviceCode = deviceCode;
        record.deviceAddress = ip;
        record.action = download ? JournalRecord::Action::Download : JournalRecord::Action::Upload;
        record.devicePath = job.devicePath;
        record.localPath = job.localPath;
        const QFileInfo local(job.localPath);
        record.size = !job.localPath.isEmpty() && local.isFile() ? local.size() : -1;
        record.resultCode = result.code();
        record.resultText = ResultCode::text(result);
        journal.append(record);
    }
}

} // namespace BatchJournal
