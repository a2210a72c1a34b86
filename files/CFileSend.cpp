#include "files/CFileSend.h"

#include "files/FilesLog.h"

#include "journal/TransferJournal.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>
#include <memory>

CFileSend::CFileSend(QObject *parent) : QThread(parent) {}

CFileSend::~CFileSend()
{
    cancel();
    wait();
}

void CFileSend::setJobs(const TransferJobList &jobs, const QString &ip, int direction)
{
    Q_ASSERT(!isRunning());
    m_cancelled.store(false);
    m_token.reset();
    m_jobs = jobs;
    m_ip = ip;
    m_direction = direction;
    m_transferred = 0;
    m_filesDone = 0;
    publish();
    QMutexLocker lock(&m_failuresMutex);
    m_failures.clear();
}

void CFileSend::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_cancelled.store(true);
    }
    m_wake.notify_all();
    m_token.cancel();
    quit();
}

TransferFailureList CFileSend::failures() const
{
    QMutexLocker lock(&m_failuresMutex);
    return m_failures;
}

int CFileSend::retryPauseMs(int attempt)
{
    const int shift = qBound(0, attempt - 1, 8);
    return qMin(kMaxRetryPauseMs, kFirstRetryPauseMs << shift);
}

bool CFileSend::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return m_cancelled.load(); });
}

void CFileSend::publish()
{
    m_progress.transferred.store(m_transferred);
    m_progress.filesDone.store(m_filesDone);
}

void CFileSend::addTransferred(qint64 bytes)
{
    m_transferred += quint64(bytes);
    if (m_sinceReport.elapsed() >= kReportIntervalMs) {
        m_sinceReport.restart();
        publish();
        emit sig_status(kProgress, &m_progress);
    }
}

void CFileSend::addFailure(const TransferJob &job, int code)
{
    QMutexLocker lock(&m_failuresMutex);
    m_failures.append({job, code});
}

void CFileSend::journalFile(TransferJournal &journal, const TransferJob &job, int code, qint64 ms)
{
    // A folder of a download is only created here; the files inside get their own records.
    if (job.localPath.endsWith(QLatin1Char('/')) || !m_journalled)
        return;
    JournalRecord record;
    record.deviceCode = m_deviceCode;
    record.deviceAddress = m_ip;
    record.action = m_journalAction.value_or(m_direction ? JournalRecord::Action::Download
                                                         : JournalRecord::Action::Upload);
    record.devicePath = job.devicePath;
    record.localPath = job.localPath;
    const QFileInfo local(job.localPath);
    record.size = !job.localPath.isEmpty() && local.isFile() ? local.size() : -1;
    record.resultCode = code;
    if (code != 0)
        record.resultText = ResultCode::text(code);
    record.durationMs = ms;
    journal.append(record);
}

void CFileSend::run()
{
    CancelToken::Scope scope(&m_token);
    TransferJournal journal;
    m_transferred = 0;
    m_filesDone = 0;
    publish();
    m_sinceReport.start();
    {
        QMutexLocker lock(&m_failuresMutex);
        m_failures.clear();
    }
    const bool download = m_direction != 0;
    std::unique_ptr<char[]> buffer(new char[kPieceBytes]);

    int filesGivenUp = 0;
    for (int i = 0; i < m_jobs.size(); ++i) {
        const TransferJob &job = m_jobs.at(i);
        QElapsedTimer fileClock;
        fileClock.start();
        for (int attempt = 1;; ++attempt) {
            if (m_cancelled.load())
                return;
            QElapsedTimer attemptClock;
            attemptClock.start();
            const Attempt result =
                download ? downloadOne(job, buffer.get()) : uploadOne(job, buffer.get());
            if (result.code == kCancelled)
                return;
            if (result.code == 0) {
                journalFile(journal, job, 0, fileClock.elapsed());
                ++m_filesDone;
                publish();
                filesGivenUp = 0;
                break;
            }
            const bool again = result.retryable && attempt < kMaxAttempts;
            logFailedAttempt(job, attempt, result.code, attemptClock.elapsed(),
                             again ? retryPauseMs(attempt) : -1);
            if (!again) {
                addFailure(job, result.code);
                journalFile(journal, job, result.code, fileClock.elapsed());
                filesGivenUp = result.retryable ? filesGivenUp + 1 : 0;
                break;
            }
            if (!pause(retryPauseMs(attempt)))
                return;
        }
        if (filesGivenUp >= kGiveUpAfterFiles) {
            // The device is not answering: do not spend minutes on each remaining file.
            const int code = failures().constLast().code;
            for (int rest = i + 1; rest < m_jobs.size(); ++rest) {
                addFailure(m_jobs.at(rest), code);
                journalFile(journal, m_jobs.at(rest), code, 0);
            }
            break;
        }
        if (!pause(kPauseBetweenFilesMs))
            return;
    }
    publish();
    emit sig_status(kFinished, nullptr);
}

void CFileSend::logFailedAttempt(const TransferJob &job, int attempt, int code, qint64 ms,
                                 int pauseMs) const
{
    const QString direction =
        m_direction != 0 ? QStringLiteral("download") : QStringLiteral("upload");
    const QString next = pauseMs < 0 ? QStringLiteral("giving up")
                                     : QStringLiteral("trying again in %1 ms").arg(pauseMs);
    qCInfo(lcFiles).noquote() << QStringLiteral(
                                     "%1 %2 %3: attempt %4 of %5 failed after %6 ms: %7 %8; %9")
                                     .arg(direction, m_ip, job.devicePath, QString::number(attempt),
                                          QString::number(kMaxAttempts), QString::number(ms),
                                          QString::number(code), ResultCode::text(code), next);
}

CFileSend::Attempt CFileSend::uploadOne(const TransferJob &job, char *buffer)
{
    const quint64 before = m_transferred;
    QFile file(job.localPath);
    // A file that cannot be read must never replace the device's copy with nothing.
    if (job.localPath.isEmpty() || QFileInfo(job.localPath).isDir() ||
        !file.open(QIODevice::ReadOnly))
        return {ResultCode::LocalFile, false};
    const qint64 size = file.size();
    if (size > qint64(0xffffffffu))
        return {ResultCode::LocalFile, false}; // the request carries 32-bit sizes
    if (size == 0) {
        const int code = CNewFileCommand(m_ip).makeEmptyFile(job.devicePath);
        if (code == 0)
            return {0, false};
        return {code, ResultCode::isPassing(code)};
    }

    const int port = CNewFileCommand(m_ip).requestUpload(job.localPath, job.devicePath);
    if (m_cancelled.load())
        return {kCancelled, false};
    if (port < 0)
        return {port, ResultCode::isPassing(port)};

    Sockets::Handle socket = Sockets::connectTcp(m_ip, quint16(port), kDataConnectTimeoutMs, true);
    if (socket == Sockets::kInvalid)
        return {ResultCode::NotSent, true};
    const auto fail = [&](int code, bool retryable) {
        Sockets::close(socket);
        m_transferred = before;
        publish();
        return Attempt{code, retryable};
    };

    qint64 sent = 0;
    while (sent < size) {
        if (m_cancelled.load())
            return fail(kCancelled, false);
        const qint64 piece = file.read(buffer, qMin(kPieceBytes, size - sent));
        if (piece <= 0)
            return fail(ResultCode::LocalFile, false);
        for (qint64 offset = 0; offset < piece; offset += kBlockBytes) {
            const qint64 length = qMin(kBlockBytes, piece - offset);
            const qint64 done = sendBlock(socket, buffer + offset, length);
            if (done < 0)
                return fail(kCancelled, false);
            if (done != length)
                return fail(ResultCode::NotSent, true);
            addTransferred(length);
        }
        sent += piece;
    }
    Sockets::close(socket);
    return {0, false};
}

qint64 CFileSend::sendBlock(Sockets::Handle socket, const char *data, qint64 length)
{
    return Sockets::sendBlock(socket, data, length, kSendWaitMs,
                              [this] { return m_cancelled.load(); });
}

CFileSend::Attempt CFileSend::downloadOne(const TransferJob &job, char *buffer)
{
    if (job.localPath.isEmpty())
        return {ResultCode::LocalFile, false}; // its device names would leave the folder
    if (job.localPath.endsWith(QLatin1Char('/'))) {
        if (QDir().mkpath(job.localPath))
            return {0, false};
        qDebug() << "fail";
        return {ResultCode::LocalFile, false};
    }
    const QFileInfo target(job.localPath);
    if (!QDir().mkpath(target.path())) {
        qDebug() << "fail";
        return {ResultCode::LocalFile, false};
    }
    if (target.isDir())
        return {ResultCode::LocalFile, false};

    DownloadDescriptor descriptor;
    const int requested = CReadFileCommand(m_ip).requestDownload(job.devicePath, &descriptor);
    if (m_cancelled.load())
        return {kCancelled, false};
    if (requested != 0)
        return {requested, ResultCode::isPassing(requested)};

    // The bytes go to a temporary file beside the target, which replaces it only once
    // complete: a failed or cancelled download leaves the user's old copy as it was.
    QSaveFile file(job.localPath);
    if (!file.open(QIODevice::WriteOnly))
        return {ResultCode::LocalFile, false};
    const qint64 size = descriptor.size;
    if (size == 0)
        return file.commit() ? Attempt{0, false} : Attempt{ResultCode::LocalFile, false};

    const quint64 before = m_transferred;
    Sockets::Handle socket =
        Sockets::connectTcp(m_ip, quint16(descriptor.port), kDataConnectTimeoutMs, true);
    if (socket == Sockets::kInvalid)
        return {ResultCode::NotSent, true};
    const auto fail = [&](int code, bool retryable) {
        Sockets::close(socket);
        file.cancelWriting();
        m_transferred = before;
        publish();
        return Attempt{code, retryable};
    };

    qint64 received = 0;
    for (;;) {
        if (m_cancelled.load())
            return fail(kCancelled, false);
        const Sockets::Wait wait = Sockets::waitReadable(socket, kReceiveWaitMs);
        if (wait == Sockets::Wait::TimedOut)
            continue;
        if (wait == Sockets::Wait::Failed)
            return fail(ResultCode::NoReply, true);
        const Sockets::IoResult result = Sockets::receiveSome(socket, buffer, kPieceBytes);
        if (result.bytes <= 0) {
            if (result.error == Sockets::IoError::TimedOut)
                continue;                           // woken without data
            return fail(ResultCode::NoReply, true); // closed or reset before the end
        }
        received += result.bytes;
        if (received > size)
            return fail(ResultCode::NoReply, true);
        if (file.write(buffer, result.bytes) != result.bytes)
            return fail(ResultCode::LocalFile, false);
        addTransferred(result.bytes);
        if (received == size) {
            // Bytes beyond the announced size that have already arrived mean the file on
            // the device is not what the request described.
            char extra = 0;
            if (Sockets::receiveSome(socket, &extra, 1).bytes > 0)
                return fail(ResultCode::NoReply, true);
            Sockets::close(socket);
            if (!file.commit()) {
                m_transferred = before;
                publish();
                return {ResultCode::LocalFile, false};
            }
            return {0, false};
        }
    }
}
