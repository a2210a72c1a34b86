#include "actions/CFileSend.h"

#include "actions/FilesLog.h"
#include "actions/LocalFileWriter.h"
#include "actions/UploadRecords.h"
#include "journal/TransferJournal.h"
#include "link/AnsweringDevice.h"
#include "link/CNewFileCommand.h"
#include "link/CReadFileCommand.h"
#include "link/CoarseClock.h"
#include "link/ContentHash.h"
#include "link/UploadLanding.h"
#include "platform/ThreadStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <memory>
#include <numeric>

namespace {
// How long destroying a transfer waits for it once cancelled.
constexpr unsigned long kDestroyStopMs = 5000;
} // namespace

CFileSend::CFileSend(QObject *parent) : QThread(parent) {}

CFileSend::~CFileSend()
{
    ThreadStop::beforeDelete(
        this,
        ThreadStop::Request(lcFiles(), QStringLiteral("a transfer"), kDestroyStopMs).asking([this] {
            cancel();
        }));
}

void CFileSend::setJobs(const TransferJobList &jobs, const QString &ip, int direction)
{
    Q_ASSERT(!isRunning());
    m_cancelled.store(false);
    m_token.reset();
    m_jobs = jobs;
    TransferJobs::refuseDuplicates(&m_jobs, direction != 0);
    m_ip = ip;
    m_direction = direction;
    m_transferred = 0;
    m_filesDone = 0;
    m_progress.filesConfirmed.store(0);
    publish();
    QMutexLocker lock(&m_failuresMutex);
    m_failures.clear();
    m_records.clear();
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

JournalRecordList CFileSend::records() const
{
    QMutexLocker lock(&m_failuresMutex);
    return m_records;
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
    const qint64 now = CoarseClock::nowMs();
    if (now - m_reportedAtMs >= kReportIntervalMs) {
        m_reportedAtMs = now;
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
                            qint64 ms, const QByteArray &sha256, JournalRecord::Verified verified)
{
    // Every job reference here points into m_jobs: its index marks the file as recorded.
    const qptrdiff index = &job - m_jobs.constData();
    if (index >= 0 && index < m_recorded.size())
        m_recorded[int(index)] = true;
    if (code.isOk())
        ++m_progress.filesConfirmed;
    // A folder of a download is only created here; the files inside get their own records.
    // A folder the search refused has no records inside: it is recorded itself.
    if (job.localPath.endsWith(QLatin1Char('/')) && job.refusal.isOk())
        return;
    JournalRecord record;
    record.deviceCode = m_deviceCode;
    record.deviceAddress = m_ip;
    record.action = m_journalAction.value_or(m_direction ? JournalRecord::Action::Download
                                                         : JournalRecord::Action::Upload);
    record.devicePath = job.devicePath;
    record.localPath = m_journalLocalName.isEmpty() ? job.localPath : m_journalLocalName;
    const QFileInfo local(job.localPath);
    record.size = !job.localPath.isEmpty() && local.isFile() ? local.size() : -1;
    // A device's own number stays in the text: the code says only that the device reported it.
    record.resultCode = code.code();
    if (code.failed())
        record.resultText = ResultCode::text(code);
    record.durationMs = ms;
    record.verified = verified;
    record.sha256 = sha256;
    {
        QMutexLocker lock(&m_failuresMutex);
        m_records.append(record);
    }
    if (m_journalled)
        journal.append(record);
}

void CFileSend::noteReceived(DeviceCopies &copies, const TransferJob &job, const Attempt &attempt)
{
    if (!m_journalled)
        return;
    const QString device = DeviceCopies::deviceKey(m_deviceCode, m_ip);
    if (attempt.code != ResultCode::Ok) {
        copies.forget(device, job.devicePath);
        return;
    }
    DeviceCopies::Received received;
    received.devicePath = job.devicePath;
    received.localPath = job.localPath;
    received.size = attempt.size;
    received.sha256 = attempt.sha256;
    copies.setReceived(device, received);
}

void CFileSend::beginAttempt(int job, int attempt)
{
    m_progress.attempt.store(attempt);
    m_progress.previousFailure.store(attempt > 1 ? m_lastFailure.at(job) : 0);
    if (attempt > 1) {
        // A retry is news at once: the owner shows it instead of a clock that stands still.
        publish();
        emit sig_status(kProgress, &m_progress);
    }
}

bool CFileSend::tryAgain(int job, const Result &code, bool retryable)
{
    if (!retryable || m_attempts.at(job) >= kMaxAttempts)
        return false;
    // Each of these took an idle limit to find: one more try at most.
    return !ResultCode::isWaitedOut(code) || ++m_waitedOut[job] < 2;
}

void CFileSend::run()
{
    CancelToken::Scope scope(&m_token);
    Stores stores;
    m_transferred = 0;
    m_filesDone = 0;
    m_progress.filesConfirmed.store(0);
    publish();
    m_reportedAtMs = CoarseClock::nowMs();
    {
        QMutexLocker lock(&m_failuresMutex);
        m_failures.clear();
        m_records.clear();
    }
    m_attempts = QVector<int>(m_jobs.size(), 0);
    m_waitedOut = QVector<int>(m_jobs.size(), 0);
    m_lastFailure = QVector<int>(m_jobs.size(), 0);
    m_elapsedMs = QVector<qint64>(m_jobs.size(), 0);
    std::unique_ptr<char[]> buffer(new char[kPieceBytes]);

    m_recorded = QVector<bool>(m_jobs.size(), false);
    if (refuseOtherDevice(stores))
        return;

    QVector<int> queue(m_jobs.size());
    std::iota(queue.begin(), queue.end(), 0);
    while (!queue.isEmpty()) {
        QVector<Sent> sent;
        if (!transferQueue(queue, stores, buffer.get(), &sent))
            return journalCancelled(stores, sent);
        queue.clear();
        if (!verifySent(sent, stores, &queue))
            return journalCancelled(stores, sent);
    }
    m_progress.attempt.store(0);
    m_progress.previousFailure.store(0);
    publish();
    emit sig_status(kFinished, nullptr);
}

bool CFileSend::refuseOtherDevice(Stores &stores)
{
    // A device that cannot say who it is now is left to the transfers' own retries; one that
    // says it is another device gets nothing and gives nothing.
    const AnsweringDevice::Verdict answering = AnsweringDevice::confirm(m_ip, {m_deviceCode, {}});
    if (answering.result != ResultCode::WrongDevice)
        return false;
    qCWarning(lcFiles).noquote() << answering.text;
    for (const TransferJob &job : qAsConst(m_jobs)) {
        addFailure(job, answering.result);
        journalFile(stores.journal, job, answering.result, 0);
    }
    publish();
    emit sig_status(kFinished, nullptr);
    return true;
}

void CFileSend::journalCancelled(Stores &stores, const QVector<Sent> &sent)
{
    // Files sent before the stop whose check the stop cut short: nobody knows whether the
    // device holds them whole, so they are cancelled too, with what was sent. Then the file in
    // flight and those not begun (refused ones with their refusal).
    // What an unchecked or interrupted upload left on the device is not known: the sync
    // reads that copy back once instead of trusting an older record.
    const Attempt unknown{ResultCode::Cancelled};
    UploadLanding landing(m_ip);
    for (const Sent &file : sent) {
        if (m_recorded.at(file.job))
            continue;
        const TransferJob &job = m_jobs.at(file.job);
        if (landing.arrived(job.devicePath, job.localPath)) {
            noteReceived(stores.copies, job, file.attempt);
            journalFile(stores.journal, job, 0, m_elapsedMs.at(file.job), file.attempt.sha256,
                        JournalRecord::Verified::Matched);
            continue;
        }
        // Counted when sent, before its check: a cancelled file is no success.
        --m_filesDone;
        noteReceived(stores.copies, m_jobs.at(file.job), unknown);
        journalFile(stores.journal, m_jobs.at(file.job), ResultCode::Cancelled,
                    m_elapsedMs.at(file.job), file.attempt.sha256);
    }
    const bool download = m_direction != 0;
    for (int i = 0; i < m_jobs.size(); ++i) {
        if (m_recorded.at(i))
            continue;
        const TransferJob &job = m_jobs.at(i);
        if (!download && m_attempts.at(i) > 0)
            noteReceived(stores.copies, job, unknown);
        journalFile(stores.journal, job, job.refusal.failed() ? job.refusal : ResultCode::Cancelled,
                    m_elapsedMs.value(i));
    }
    publish();
}

void CFileSend::logFailedAttempt(const TransferJob &job, int attempt, const Result &code, qint64 ms,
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
                                          ResultCode::describe(code), ResultCode::text(code), next);
}

bool CFileSend::transferQueue(const QVector<int> &queue, Stores &stores, char *buffer,
                              QVector<Sent> *sent)
{
    TransferJournal &journal = stores.journal;
    const bool download = m_direction != 0;
    const bool verify = !download && m_verifyMode != UploadVerifier::Mode::None;
    int filesGivenUp = 0;
    for (int n = 0; n < queue.size(); ++n) {
        const int i = queue.at(n);
        const TransferJob &job = m_jobs.at(i);
        if (job.refusal.failed()) {
            // Found by the search, never sent: listed with its reason, not left out.
            logFailedAttempt(job, 0, job.refusal, 0, -1);
            addFailure(job, job.refusal);
            journalFile(journal, job, job.refusal, 0);
            continue;
        }
        QElapsedTimer fileClock;
        fileClock.start();
        for (;;) {
            if (m_cancelled.load())
                return false;
            const int attempt = ++m_attempts[i];
            beginAttempt(i, attempt);
            if (attempt > 1 && !pause(retryPauseMs(attempt - 1)))
                return false;
            QElapsedTimer attemptClock;
            attemptClock.start();
            const Attempt result =
                download ? downloadOne(job, buffer) : uploadOne(job, buffer, stores.claims);
            if (result.arrived) {
                // Stopped too late: the device completed the file, so it is no cancelled one.
                m_elapsedMs[i] += fileClock.elapsed();
                ++m_filesDone;
                publish();
                Attempt landed = result;
                landed.code = ResultCode::Ok;
                noteReceived(stores.copies, job, landed);
                journalFile(journal, job, 0, m_elapsedMs.at(i), result.sha256,
                            JournalRecord::Verified::Matched);
            }
            // A stop wakes socket calls, which then look like failures of the device. Only
            // the flag ends the run early: whatever a result says, an owner that did not
            // cancel gets its kFinished.
            if (m_cancelled.load())
                return false;
            if (result.code == ResultCode::Ok) {
                m_elapsedMs[i] += fileClock.elapsed();
                ++m_filesDone;
                publish();
                filesGivenUp = 0;
                if (verify && !job.localPath.endsWith(QLatin1Char('/'))) {
                    sent->append({i, result});
                } else {
                    journalFile(journal, job, 0, m_elapsedMs.at(i), result.sha256);
                    if (!download)
                        noteReceived(stores.copies, job, result);
                }
                break;
            }
            m_lastFailure[i] = result.code.code();
            const bool again = tryAgain(i, result.code, result.retryable);
            logFailedAttempt(job, attempt, result.code, attemptClock.elapsed(),
                             again ? retryPauseMs(attempt) : -1);
            if (!download)
                noteReceived(stores.copies, job, result);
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
        if (!pause(kPauseBetweenFilesMs))
            return false;
    }
    return true;
}

bool CFileSend::verifySent(const QVector<Sent> &sent, Stores &stores, QVector<int> *retry)
{
    if (sent.isEmpty())
        return true;
    UploadVerifier verifier(m_ip, m_verifyMode);
    verifier.setIdleLimit(m_idleLimitMs);
    verifier.setPause([this](int milliseconds) { return pause(milliseconds); });
    verifier.setOthers(UploadRecords::othersIn(stores.claims));
    for (const Sent &file : sent) {
        verifier.add(m_jobs.at(file.job).devicePath, file.attempt.size, file.attempt.sha256,
                     file.attempt.claim, file.attempt.sentMtime, file.attempt.before);
    }
    const QVector<UploadVerifier::Verdict> verdicts = verifier.check();
    if (m_cancelled.load())
        return false;
    for (int n = 0; n < sent.size(); ++n) {
        const int i = sent.at(n).job;
        const UploadVerifier::Verdict &verdict = verdicts.at(n);
        const TransferJob &job = m_jobs.at(i);
        Attempt checked = sent.at(n).attempt;
        checked.code = verdict.code;
        noteReceived(stores.copies, job, checked);
        if (verdict.code == ResultCode::Ok) {
            journalFile(stores.journal, job, 0, m_elapsedMs.at(i), checked.sha256,
                        UploadRecords::verifiedOf(m_verifyMode, verdict.code));
            continue;
        }
        // Not done after all: the next attempt counts its bytes and the file anew.
        --m_filesDone;
        m_transferred -= quint64(qMax<qint64>(0, checked.size));
        publish();
        m_lastFailure[i] = verdict.code.code();
        const bool again = tryAgain(i, verdict.code, ResultCode::isPassing(verdict.code));
        logFailedAttempt(job, m_attempts.at(i), verdict.code, 0,
                         again ? retryPauseMs(m_attempts.at(i)) : -1);
        if (again) {
            retry->append(i);
            continue;
        }
        addFailure(job, verdict.code);
        journalFile(stores.journal, job, verdict.code, m_elapsedMs.at(i), checked.sha256,
                    UploadRecords::verifiedOf(m_verifyMode, verdict.code));
    }
    return true;
}

CFileSend::Attempt CFileSend::uploadOne(const TransferJob &job, char *buffer, UploadClaims &claims)
{
    const quint64 before = m_transferred;
    FileUpload upload(m_ip, [this] { return m_cancelled.load(); });
    upload.setIdleLimit(m_idleLimitMs);
    upload.onSent([this](qint64 bytes) { addTransferred(bytes); });
    // A copy read back by content must be told from the one it replaces, also on a device
    // that does not keep the times it is sent.
    const bool byContent =
        m_verifyMode == UploadVerifier::Mode::Content && !job.localPath.endsWith(QLatin1Char('/'));
    const UploadVerifier::Before replaced =
        byContent ? UploadVerifier::look(m_ip, job.devicePath) : UploadVerifier::Before();
    // Another check of this path sees this upload's bytes coming while the claim is open.
    const qint64 claim = claims.begin(m_ip, job.devicePath, m_idleLimitMs);
    upload.onAlive([&claims, claim] { claims.renew(claim); });
    const FileUpload::Outcome outcome = upload.send(job.localPath, job.devicePath, buffer);
    claims.end(claim);
    if (outcome.ok())
        return {ResultCode::Ok,    false, outcome.size, outcome.sha256, claim,
                outcome.sentMtime, false, replaced};
    if (outcome.arrived)
        return {outcome.code, false, outcome.size, outcome.sha256, claim, outcome.sentMtime, true};
    // A failed attempt must not count its bytes twice once the file is sent again.
    m_transferred = before;
    publish();
    return {outcome.code, ResultCode::isPassing(outcome.code)};
}

CFileSend::Attempt CFileSend::downloadOne(const TransferJob &job, char *buffer)
{
    if (job.localPath.isEmpty())
        return {ResultCode::LocalNameUnsafe, false}; // its device names would leave the folder
    const QString root = job.localRoot;
    const QString relative = root.isEmpty() ? job.localPath : job.localPath.mid(root.size() + 1);
    if (job.localPath.endsWith(QLatin1Char('/')))
        return localOutcome(LocalFileWriter::makeFolders(root, relative), job);

    // The local side first: a folder or file that may not be written is refused before the
    // device opens a data port for it.
    LocalFileWriter file;
    const Result opened = file.open(root, relative);
    if (opened.failed())
        return localOutcome(opened, job, file.systemError());

    DownloadDescriptor descriptor;
    const Result requested = CReadFileCommand(m_ip).requestDownload(job.devicePath, &descriptor);
    if (m_cancelled.load())
        return {ResultCode::Cancelled, false};
    if (requested.failed())
        return {requested, ResultCode::isPassing(requested)};

    // The bytes go to a temporary file beside the target, which replaces it only once
    // complete: a failed or cancelled download leaves the user's old copy as it was.
    const qint64 size = descriptor.size;
    if (size == 0) {
        const Result committed = file.commit();
        if (committed.failed())
            return localOutcome(committed, job, file.systemError());
        return {ResultCode::Ok, false, 0, ContentHash::of(QByteArray())};
    }

    const quint64 before = m_transferred;
    Sockets::Handle socket =
        Sockets::connectTcp(m_ip, quint16(descriptor.port), kDataConnectTimeoutMs, true);
    if (socket == Sockets::kInvalid)
        return {ResultCode::NotSent, true};
    const auto fail = [&](const Result &code, bool retryable) {
        Sockets::abort(socket);
        file.cancel();
        m_transferred = before;
        publish();
        return Attempt{code, retryable};
    };

    qint64 received = 0;
    // The buffer's halves take turns: one is hashed on the hash's helper while the other
    // fills.
    char *half = buffer;
    qint64 filled = 0;
    ContentHash hash;
    IdleWatch idle(m_idleLimitMs);
    for (;;) {
        if (m_cancelled.load())
            return fail(ResultCode::Cancelled, false);
        if (idle.expired())
            return fail(ResultCode::Stalled, true); // the device copy is left as it is
        // Read first and wait only when nothing has arrived: while data flows, a wait before
        // every read would cost more than the read.
        const Sockets::IoResult result =
            Sockets::receiveSome(socket, half + filled, kPieceBytes / 2 - filled);
        if (result.bytes <= 0) {
            if (result.error != Sockets::IoError::TimedOut)
                return fail(CReadFileCommand::endedEarly(result.error), true);
            if (Sockets::waitReadable(socket, qMin(kReceiveWaitMs, idle.limitMs())) ==
                Sockets::Wait::Failed)
                return fail(ResultCode::NoReply, true);
            continue;
        }
        idle.progressed();
        received += result.bytes;
        if (received > size)
            return fail(CReadFileCommand::kTooLong, true);
        const Result written = file.write(half + filled, result.bytes);
        if (written.failed()) {
            const QString why = file.systemError();
            return localOutcome(fail(written, false).code, job, why);
        }
        filled += result.bytes;
        if (filled == kPieceBytes / 2 || received == size) {
            hash.addLater(half, filled);
            half = half == buffer ? buffer + kPieceBytes / 2 : buffer;
            filled = 0;
        }
        addTransferred(result.bytes);
        if (received == size) {
            // Bytes beyond the announced size that have already arrived mean the file on
            // the device is not what the request described.
            char extra = 0;
            if (Sockets::receiveSome(socket, &extra, 1).bytes > 0)
                return fail(CReadFileCommand::kTooLong, true);
            Sockets::close(socket);
            const Result committed = file.commit();
            if (committed.failed()) {
                m_transferred = before;
                publish();
                return localOutcome(committed, job, file.systemError());
            }
            return {ResultCode::Ok, false, size, hash.result()};
        }
    }
}

CFileSend::Attempt CFileSend::localOutcome(const Result &result, const TransferJob &job,
                                           const QString &systemError) const
{
    if (result.failed())
        qCWarning(lcFiles).noquote()
            << QStringLiteral("cannot write %1: %2 %3")
                   .arg(job.localPath, ResultCode::text(result), systemError);
    // Nothing a retry could change: the local disk answers the same the next time.
    return {result, false};
}
