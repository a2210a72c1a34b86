/*
 * Downloads one device file into memory through a CFileSend worker that writes into a private
 * temporary folder. start() clears earlier data and queues a single job. The worker's finished
 * status reaches onStatus(), which joins the thread and reports the first transfer failure or an
 * unreadable copy as a code. Otherwise it reads the copy into memory, deletes it and emits Ok.
 */
#include "edit/DeviceCopyReader.h"

#include "edit/CopyComparison.h"
#include "edit/EditLog.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "platform/ThreadStop.h"

#include <QFile>

namespace {
// How long destroying a reader waits for its cancelled download.
constexpr unsigned long kStopMs = 3000;
} // namespace

DeviceCopyReader::DeviceCopyReader(QObject *parent) : QObject(parent), m_worker(new CFileSend(this))
{
    m_worker->setJournalled(false);
    connect(m_worker, &CFileSend::sig_status, this,
            [this](unsigned long kind, void *) { onStatus(kind); });
}

DeviceCopyReader::~DeviceCopyReader()
{
    CFileSend *worker = m_worker;
    ThreadStop::end(worker, ThreadStop::Request(
                                lcEdit(), QStringLiteral("a cancelled device copy read"), kStopMs)
                                .asking([worker] { worker->cancel(); }));
}

void DeviceCopyReader::start(const QString &ip, const QString &devicePath)
{
    // Cleared first, so that a failed read never leaves the previous file's bytes in data().
    m_data.clear();
    if (!m_dir.isValid()) {
        emit finished(ResultCode::LocalFile);
        return;
    }
    m_localPath = m_dir.filePath(QStringLiteral("copy"));
    // Any earlier copy is removed, so that the download starts with no file at the target.
    QFile::remove(m_localPath);
    m_worker->setJobs({TransferJob{m_localPath, devicePath}}, ip, 1);
    m_worker->start();
}

void DeviceCopyReader::onStatus(unsigned long kind)
{
    if (kind != CFileSend::kFinished)
        return;
    // It emits kFinished as its last act.
    ThreadStop::join(m_worker, ThreadStop::kEndingMs, lcEdit(),
                     QStringLiteral("a device copy read"));
    const TransferFailureList failures = m_worker->failures();
    if (!failures.isEmpty()) {
        // Only the first failure's code is reported.
        emit finished(failures.constFirst().code);
        return;
    }
    QFile file(m_localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit finished(ResultCode::LocalFile);
        return;
    }
    m_data = file.readAll();
    file.close();
    // The copy is deleted once it is read, so the folder holds no file between reads.
    file.remove();
    emit finished(ResultCode::Ok);
}

void DeviceCopyReader::journalCompare(const QString &ip, const QString &deviceCode,
                                      const QString &devicePath, const QString &localPath,
                                      const Result &code, bool same, qint64 durationMs)
{
    JournalRecord record;
    record.action = JournalRecord::Action::Compare;
    record.deviceAddress = ip;
    record.deviceCode = deviceCode;
    record.devicePath = devicePath;
    record.localPath = localPath;
    record.resultCode = code.code();
    // On success the record carries the outcome word; on failure it carries the failure's own
    // text.
    record.resultText =
        code == ResultCode::Ok ? CopyComparison::outcomeText(same) : ResultCode::text(code);
    record.durationMs = durationMs;
    TransferJournal::write(record);
}
