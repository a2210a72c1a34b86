/*
 * Runs a list of transfer jobs on its own thread, one file at a time: uploads when the direction
 * is 0, downloads otherwise. Failed attempts are retried with growing pauses, and each file's
 * outcome is written to a journal. run hands the job indices to transferQueue. Uploads that went
 * through may be gathered as sent and checked afterwards by verifySent, whose rejects form the
 * next queue, so a file can be sent again until its attempts run out. Progress is counted in
 * m_transferred and m_filesDone, copied into m_progress by publish, and shown through sig_status.
 * A cancel sets a flag that every loop checks, so the run ends early and journals what is left as
 * cancelled.
 */
#include "files/CFileSend.h"

#include "files/FilesLog.h"
#include "journal/TransferJournal.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"
#include "link/UploadVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>
#include <memory>
#include <numeric>

CFileSend::CFileSend(QObject *parent) : QThread(parent) {}

// Cancels and then waits, so run has returned before any member it uses is destroyed.
CFileSend::~CFileSend()
{
    cancel();
    wait();
}

// Only while the thread is not running. The flag and token are cleared here so that a cancel of
// the previous batch does not end this one at its first check.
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
        // The flag is stored under the wake mutex so a pause that has just tested its predicate
        // cannot miss the notify that follows.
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

// The pause doubles with each failed attempt. Attempt 1 gives kFirstRetryPauseMs, attempt 3 gives
// four times that, and the shift stops at 8 (256 times). The result never exceeds
// kMaxRetryPauseMs. Attempt 0 or less is treated as 1.
int CFileSend::retryPauseMs(int attempt)
{
    const int shift = qBound(0, attempt - 1, 8);
    return qMin(kMaxRetryPauseMs, kFirstRetryPauseMs << shift);
}

// Returns false as soon as a cancel wakes it, and true when the whole time passed without one.
// Callers end the run on false.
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

// Bytes always add up, but they are published and signalled at most once per kReportIntervalMs.
// m_sinceReport is started in run.
void CFileSend::addTransferred(qint64 bytes)
{
    m_transferred += quint64(bytes);
    if (m_sinceReport.elapsed() >= kReportIntervalMs) {
        m_sinceReport.restart();
        publish();
        emit sig_status(kProgress, &m_progress);
    }
}

void CFileSend::addFailure(const TransferJob &job, const Result &code)
{
    QMutexLocker lock(&m_failuresMutex);
    m_failures.append({job, code});
}

void CFileSend::journalFile(TransferJournal &journal, const TransferJob &job, const Result &code,
                            qint64 ms, JournalRecord::Verified verified)
{
    // Every job reference here points into m_jobs: its index marks the file as recorded.
    const qptrdiff index = &job - m_jobs.constData();
    if (index >= 0 && index < m_recorded.size())
        m_recorded[int(index)] = true;
    // A folder of a download is only created here; the files inside get their own records.
    if (job.localPath.endsWith(QLatin1Char('/')) || !m_journalled)
        return;
    JournalRecord record;
    record.deviceCode = m_deviceCode;
    record.deviceAddress = m_ip;
    // An action set in m_journalAction overrides the one chosen by the direction.
    record.action = m_journalAction.value_or(m_direction ? JournalRecord::Action::Download
                                                         : JournalRecord::Action::Upload);
    record.devicePath = job.devicePath;
    record.localPath = m_journalLocalName.isEmpty() ? job.localPath : m_journalLocalName;
    const QFileInfo local(job.localPath);
    // -1 when there is no local path or it is not a regular file, for example a download that
    // failed before its file was committed.
    record.size = !job.localPath.isEmpty() && local.isFile() ? local.size() : -1;
    // A device's own number stays in the text: the code says only that the device reported it.
    record.resultCode = code.code();
    if (code.failed())
        record.resultText = ResultCode::text(code);
    record.durationMs = ms;
    record.verified = verified;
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
    // Attempt counts and elapsed times live for the whole run. A file sent again after
    // verification goes on from its earlier count, so its pauses keep growing and the attempt
    // limit still holds.
    m_attempts = QVector<int>(m_jobs.size(), 0);
    m_elapsedMs = QVector<qint64>(m_jobs.size(), 0);
    std::unique_ptr<char[]> buffer(new char[kPieceBytes]);

    m_recorded = QVector<bool>(m_jobs.size(), false);

    // The first round takes every job in order. Each later round takes only the uploads that
    // verifySent sent back. verifySent re-queues a file only while attempts remain, so the loop
    // ends.
    QVector<int> queue(m_jobs.size());
    std::iota(queue.begin(), queue.end(), 0);
    while (!queue.isEmpty()) {
        QVector<Sent> sent;
        if (!transferQueue(queue, journal, buffer.get(), &sent))
            return journalCancelled(journal, sent);
        queue.clear();
        if (!verifySent(sent, journal, &queue))
            return journalCancelled(journal, sent);
    }
    publish();
    emit sig_status(kFinished, nullptr);
}

void CFileSend::journalCancelled(TransferJournal &journal, const QVector<Sent> &sent)
{
    // Files that went through before the stop, unchecked; then the file in flight and those
    // not begun, which the user stopped.
    for (const Sent &file : sent) {
        // m_recorded skips files that transferQueue or verifySent already journalled, so no file
        // gets two records.
        if (!m_recorded.at(file.job))
            journalFile(journal, m_jobs.at(file.job), 0, m_elapsedMs.at(file.job));
    }
    for (int i = 0; i < m_jobs.size(); ++i) {
        if (!m_recorded.at(i))
            journalFile(journal, m_jobs.at(i), ResultCode::Cancelled, m_elapsedMs.value(i));
    }
}

void CFileSend::logFailedAttempt(const TransferJob &job, int attempt, const Result &code, qint64 ms,
                                 int pauseMs) const
{
    const QString direction =
        m_direction != 0 ? QStringLiteral("download") : QStringLiteral("upload");
    // A negative pause means no further attempt will be made.
    const QString next = pauseMs < 0 ? QStringLiteral("giving up")
                                     : QStringLiteral("trying again in %1 ms").arg(pauseMs);
    qCInfo(lcFiles).noquote() << QStringLiteral(
                                     "%1 %2 %3: attempt %4 of %5 failed after %6 ms: %7 %8; %9")
                                     .arg(direction, m_ip, job.devicePath, QString::number(attempt),
                                          QString::number(kMaxAttempts), QString::number(ms),
                                          ResultCode::describe(code), ResultCode::text(code), next);
}

// Returns false only when cancelled. Every failure ends as a journal record and an entry in
// failures(). filesGivenUp counts files in a row given up after retryable failures; a success or a
// non-retryable failure resets it.
bool CFileSend::transferQueue(const QVector<int> &queue, TransferJournal &journal, char *buffer,
                              QVector<Sent> *sent)
{
    const bool download = m_direction != 0;
    const bool verify = !download && m_verifyUploads;
    int filesGivenUp = 0;
    for (int n = 0; n < queue.size(); ++n) {
        const int i = queue.at(n);
        const TransferJob &job = m_jobs.at(i);
        QElapsedTimer fileClock;
        fileClock.start();
        for (;;) {
            if (m_cancelled.load())
                return false;
            const int attempt = ++m_attempts[i];
            // The third attempt, for example, first waits retryPauseMs(2), which is twice the
            // first pause.
            if (attempt > 1 && !pause(retryPauseMs(attempt - 1)))
                return false;
            QElapsedTimer attemptClock;
            attemptClock.start();
            const Attempt result = download ? downloadOne(job, buffer) : uploadOne(job, buffer);
            // A stop wakes socket calls, which then look like failures of the device. Only
            // the flag ends the run early: whatever a result says, an owner that did not
            // cancel gets its kFinished.
            if (m_cancelled.load())
                return false;
            if (result.code == ResultCode::Ok) {
                // The file's time adds up across attempts, including the pauses between them.
                m_elapsedMs[i] += fileClock.elapsed();
                ++m_filesDone;
                publish();
                filesGivenUp = 0;
                // Uploads to be verified are held back with their size and journalled after the
                // check. Downloads, folder jobs and unverified uploads are journalled now.
                if (verify && !job.localPath.endsWith(QLatin1Char('/')))
                    sent->append({i, result.size});
                else
                    journalFile(journal, job, 0, m_elapsedMs.at(i));
                break;
            }
            const bool again = result.retryable && attempt < kMaxAttempts;
            logFailedAttempt(job, attempt, result.code, attemptClock.elapsed(),
                             again ? retryPauseMs(attempt) : -1);
            if (!again) {
                m_elapsedMs[i] += fileClock.elapsed();
                addFailure(job, result.code);
                journalFile(journal, job, result.code, m_elapsedMs.at(i));
                filesGivenUp = result.retryable ? filesGivenUp + 1 : 0;
                break;
            }
        }
        if (filesGivenUp >= kGiveUpAfterFiles) {
            // The device is not answering: do not spend minutes on each remaining file.
            const Result code = failures().constLast().code;
            for (int rest = n + 1; rest < queue.size(); ++rest) {
                addFailure(m_jobs.at(queue.at(rest)), code);
                journalFile(journal, m_jobs.at(queue.at(rest)), code, 0);
            }
            break;
        }
        // The pause between files is also a point where a cancel ends the run.
        if (!pause(kPauseBetweenFilesMs))
            return false;
    }
    return true;
}

// The verifier checks all files of the round together. Its callback waits kSettleMs and returns
// false on cancel. results match sent by position.
bool CFileSend::verifySent(const QVector<Sent> &sent, TransferJournal &journal, QVector<int> *retry)
{
    if (sent.isEmpty())
        return true;
    UploadVerifier verifier(m_ip);
    for (const Sent &file : sent)
        verifier.add(m_jobs.at(file.job).devicePath, file.size);
    const QVector<Result> results = verifier.check([this] { return pause(kSettleMs); });
    if (m_cancelled.load())
        return false;
    for (int n = 0; n < sent.size(); ++n) {
        const int i = sent.at(n).job;
        const Result code = results.at(n);
        const TransferJob &job = m_jobs.at(i);
        if (code == ResultCode::Ok) {
            journalFile(journal, job, 0, m_elapsedMs.at(i), JournalRecord::Verified::Matched);
            continue;
        }
        // Not done after all: the next attempt counts its bytes and the file anew.
        --m_filesDone;
        m_transferred -= quint64(qMax<qint64>(0, sent.at(n).size));
        publish();
        // A file to be retried is not journalled now; the next round records it.
        const bool again = ResultCode::isPassing(code) && m_attempts.at(i) < kMaxAttempts;
        logFailedAttempt(job, m_attempts.at(i), code, 0,
                         again ? retryPauseMs(m_attempts.at(i)) : -1);
        if (again) {
            retry->append(i);
            continue;
        }
        addFailure(job, code);
        // Only a size mismatch counts as a checked file that differed; any other failure leaves
        // the file unchecked.
        journalFile(journal, job, code, m_elapsedMs.at(i),
                    code == ResultCode::SizeMismatch ? JournalRecord::Verified::Mismatched
                                                     : JournalRecord::Verified::NotChecked);
    }
    return true;
}

// The upload stops when the cancel flag is set, and it reports its bytes through addTransferred
// while sending. A failure is retryable exactly when ResultCode::isPassing accepts its code.
CFileSend::Attempt CFileSend::uploadOne(const TransferJob &job, char *buffer)
{
    const quint64 before = m_transferred;
    FileUpload upload(m_ip, [this] { return m_cancelled.load(); });
    upload.setIdleLimit(m_idleLimitMs);
    upload.onSent([this](qint64 bytes) { addTransferred(bytes); });
    const FileUpload::Outcome outcome = upload.send(job.localPath, job.devicePath, buffer);
    if (outcome.ok())
        return {ResultCode::Ok, false, outcome.size};
    // A failed attempt must not count its bytes twice once the file is sent again.
    m_transferred = before;
    publish();
    return {outcome.code, ResultCode::isPassing(outcome.code)};
}

CFileSend::Attempt CFileSend::downloadOne(const TransferJob &job, char *buffer)
{
    // A job whose path ends in "/" is a folder. Creating it is the whole job.
    if (job.localPath.isEmpty())
        return {ResultCode::LocalFile, false}; // its device names would leave the folder
    if (job.localPath.endsWith(QLatin1Char('/'))) {
        if (QDir().mkpath(job.localPath))
            return {ResultCode::Ok, false};
        qCWarning(lcFiles).noquote() << QStringLiteral("cannot create %1").arg(job.localPath);
        return {ResultCode::LocalFile, false};
    }
    const QFileInfo target(job.localPath);
    // The parent folder is made first. A target that already exists as a folder is refused without
    // retry.
    if (!QDir().mkpath(target.path())) {
        qCWarning(lcFiles).noquote() << QStringLiteral("cannot create %1").arg(target.path());
        return {ResultCode::LocalFile, false};
    }
    if (target.isDir())
        return {ResultCode::LocalFile, false};

    DownloadDescriptor descriptor;
    // The request yields the size and the data port. Cancelling while it waits gives Cancelled
    // instead of the failure the woken socket reports.
    const Result requested = CReadFileCommand(m_ip).requestDownload(job.devicePath, &descriptor);
    if (m_cancelled.load())
        return {ResultCode::Cancelled, false};
    if (requested.failed())
        return {requested, ResultCode::isPassing(requested)};

    // The bytes go to a temporary file beside the target, which replaces it only once
    // complete: a failed or cancelled download leaves the user's old copy as it was.
    QSaveFile file(job.localPath);
    if (!file.open(QIODevice::WriteOnly))
        return {ResultCode::LocalFile, false};
    const qint64 size = descriptor.size;
    // An empty file needs no data connection: the empty save is committed at once.
    if (size == 0)
        return file.commit() ? Attempt{ResultCode::Ok, false}
                             : Attempt{ResultCode::LocalFile, false};

    const quint64 before = m_transferred;
    Sockets::Handle socket =
        Sockets::connectTcp(m_ip, quint16(descriptor.port), kDataConnectTimeoutMs, true);
    if (socket == Sockets::kInvalid)
        return {ResultCode::NotSent, true};
    // Every failure after the connection goes through here. It drops the socket, discards the
    // temporary file and takes back this attempt's bytes.
    const auto fail = [&](int code, bool retryable) {
        Sockets::abort(socket);
        file.cancelWriting();
        m_transferred = before;
        publish();
        return Attempt{code, retryable};
    };

    qint64 received = 0;
    // Expires once no bytes have come for m_idleLimitMs. Each wait is bounded by kReceiveWaitMs as
    // well, so the cancel flag is checked regularly.
    IdleWatch idle(m_idleLimitMs);
    for (;;) {
        if (m_cancelled.load())
            return fail(ResultCode::Cancelled, false);
        if (idle.expired())
            return fail(ResultCode::Stalled, true); // the device copy is left as it is
        const Sockets::Wait wait =
            Sockets::waitReadable(socket, qMin(kReceiveWaitMs, idle.limitMs()));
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
        idle.progressed();
        received += result.bytes;
        // More bytes than announced is a retryable failure, before anything beyond the size is
        // written.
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
            // The socket is already closed, so a failed commit rolls back the counters here
            // instead of through fail.
            if (!file.commit()) {
                m_transferred = before;
                publish();
                return {ResultCode::LocalFile, false};
            }
            return {ResultCode::Ok, false};
        }
    }
}
