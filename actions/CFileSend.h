#pragma once

#include "actions/TransferJob.h"
#include "actions/TransferProgress.h"
#include "journal/DeviceCopies.h"
#include "journal/JournalRecord.h"
#include "journal/TransferJournal.h"
#include "journal/UploadClaims.h"
#include "link/FileUpload.h"
#include "link/UploadVerifier.h"
#include "platform/CancelToken.h"
#include "platform/Sockets.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

// Moves file contents between this PC and a device, one job after the other: for each file
// it asks for a data port on the command channel (NF or RF) and streams the raw bytes over
// a second connection to that port.
//
// Signals, in order: any number of sig_status(kProgress, &progress()) at most every 200 ms,
// then one sig_status(kFinished, nullptr) when every job has been worked through (whether
// or not some failed). A cancelled run ends without kFinished; the files it did not finish
// are journalled as cancelled, but one the device completed all the same (its last bytes had
// left when the stop came) is journalled and counted as arrived. failures() holds the files the run
// gave up on; it is complete when kFinished is emitted.
//
// Failures that may pass (ResultCode::isPassing: time-outs, busy, a connection cut short or
// stalled, a short or wrong copy on the device) are retried with a growing, cancellable
// pause, up to kMaxAttempts per file; failures that retrying cannot mend (a local file that
// cannot be read or written, a device "err", a copy another transfer wrote over) end the
// file at once. A data connection that moves nothing for the idle limit ends its file as
// Stalled; such a file, and one whose copy stayed short or wrong for the idle limit, is
// tried once more at most (ResultCode::isWaitedOut), so it costs two idle limits at worst.
// After the uploads, UploadVerifier checks them as setVerifyMode() says (by size unless
// set): each device folder that received files is listed, and for Content every file is
// read back; a file that fails the check goes back to the retry rules.
//
// Every file that travelled is journalled with the SHA-256 of its bytes and the outcome of
// its check; an upload's data is noted as a claim on its device path meanwhile, and what a
// device received is kept for the sync (DeviceCopies).
// When kGiveUpAfterFiles files in a row used up their attempts, the device is taken to be
// gone and the rest of the list fails with the same code instead of trying each file.

class CFileSend : public QThread
{
    Q_OBJECT

public:
    static constexpr unsigned long kProgress = 2;
    static constexpr unsigned long kFinished = 5;

    static constexpr int kMaxAttempts = 5;
    static constexpr int kGiveUpAfterFiles = 3;
    static constexpr int kFirstRetryPauseMs = 250;
    static constexpr int kMaxRetryPauseMs = 3000;
    static constexpr int kPauseBetweenFilesMs = 5;
    static constexpr int kReportIntervalMs = 200;
    static constexpr qint64 kPieceBytes = FileUpload::kPieceBytes;
    static constexpr int kDataConnectTimeoutMs = FileUpload::kDataConnectTimeoutMs;
    static constexpr int kReceiveWaitMs = 2000;

    explicit CFileSend(QObject *parent = nullptr);
    ~CFileSend() override;

    // direction 0: upload, nonzero: download. Only while the thread is not running.
    void setJobs(const TransferJobList &jobs, const QString &ip, int direction);
    // The U-code the transfer journal records beside the address; only while not running.
    void setDeviceCode(const QString &code) { m_deviceCode = code; }
    // What the journal records the files of the next runs as (Upload or Download by the
    // direction until set); off for copies the client makes for its own use, which their
    // owner records in its own words. Only while not running.
    void setJournalAction(JournalRecord::Action action) { m_journalAction = action; }
    void setJournalled(bool on) { m_journalled = on; }
    // What the journal records as the local side instead of each file's path, for copies
    // that only pass through a temporary file ("-" for velkorctl's standard input or output).
    // Only while not running.
    void setJournalLocalName(const QString &name) { m_journalLocalName = name; }
    // How long a data connection may move nothing before its file ends as Stalled
    // (IdleWatch::kDataLimitMs unless set). Only while not running.
    void setIdleLimit(int milliseconds) { m_idleLimitMs = milliseconds; }
    // How uploads are checked afterwards (UploadVerifier::Mode::Size unless set). Only while
    // not running.
    void setVerifyMode(UploadVerifier::Mode mode) { m_verifyMode = mode; }
    UploadVerifier::Mode verifyMode() const { return m_verifyMode; }
    // Asks the run to stop and returns at once: a command or data wait in flight is woken
    // (its socket is shut down), a pause cut short. The thread ends soon after; wait() for it
    // before setJobs(). The destructor cancels and waits (ThreadStop::beforeDelete).
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    const TransferProgress &progress() const { return m_progress; }
    TransferFailureList failures() const;
    // What the last run did with each file it is done with, as the journal records it (also
    // when nothing is journalled): complete when kFinished is emitted.
    JournalRecordList records() const;

    // The pause before the next attempt of a file that failed attempt times.
    static int retryPauseMs(int attempt);

signals:
    void sig_status(unsigned long kind, void *data);

protected:
    void run() override;

private:
    struct Attempt
    {
        Result code; // Ok, or why not (Cancelled when stopped)
        bool retryable = false;
        qint64 size = -1;                 // the bytes an upload announced and sent
        QByteArray sha256 = QByteArray(); // of the bytes that travelled, with code Ok
        qint64 claim = 0;                 // an upload's claim on its device path (UploadClaims)
        quint32 sentMtime = CNewFileCommand::kNoTime; // the time the upload request named
        bool arrived = false; // cancelled, but the device lists the whole file all the same
        UploadVerifier::Before before = UploadVerifier::Before(); // what the upload replaced
    };
    // An upload that went through and waits for its check.
    struct Sent
    {
        int job;
        Attempt attempt;
    };
    // Where a run keeps what it learns: both belong to the worker's thread.
    struct Stores
    {
        TransferJournal journal;
        DeviceCopies copies;
        UploadClaims claims;
    };

    // Works the jobs of queue through their attempts; fills sent with the uploads that went
    // through when they are to be verified. False when cancelled.
    bool transferQueue(const QVector<int> &queue, Stores &stores, char *buffer,
                       QVector<Sent> *sent);
    // Checks sent against the device; appends the files to try again to retry. False when
    // cancelled.
    bool verifySent(const QVector<Sent> &sent, Stores &stores, QVector<int> *retry);
    // Whether a file that failed with code is tried again; counts the waited-out failures.
    bool tryAgain(int job, const Result &code, bool retryable);
    // Notes a whole upload (or forgets what the device held, after one that failed).
    void noteReceived(DeviceCopies &copies, const TransferJob &job, const Attempt &attempt);
    // Tells the progress that the file in hand begins an attempt.
    void beginAttempt(int job, int attempt);
    Attempt uploadOne(const TransferJob &job, char *buffer, UploadClaims &claims);
    Attempt downloadOne(const TransferJob &job, char *buffer);
    // What a local write came to, logged with the system's words when it failed.
    Attempt localOutcome(const Result &result, const TransferJob &job,
                         const QString &systemError = QString()) const;
    // One velkor.files line per failed attempt: what, where, the attempt's number and result,
    // and whether it is tried again (pauseMs >= 0) or given up.
    void logFailedAttempt(const TransferJob &job, int attempt, const Result &code, qint64 ms,
                          int pauseMs) const;
    // False when the pause was cut short by cancel().
    bool pause(int milliseconds);
    void addTransferred(qint64 bytes);
    void publish();
    void addFailure(const TransferJob &job, const Result &code);
    // Records the files a cancelled run did not finish as cancelled (refused ones with their
    // refusal), and forgets what the device holds where an upload may have written.
    // Ends the run before anything moves when another device answers at the address; true
    // then, with every file failed as WrongDevice.
    bool refuseOtherDevice(Stores &stores);
    void journalCancelled(Stores &stores, const QVector<Sent> &sent);
    // One journal record for a file the run is done with.
    void journalFile(TransferJournal &journal, const TransferJob &job, const Result &code,
                     qint64 ms, const QByteArray &sha256 = QByteArray(),
                     JournalRecord::Verified verified = JournalRecord::Verified::NotChecked);

    TransferJobList m_jobs;
    QString m_ip;
    QString m_deviceCode;
    std::optional<JournalRecord::Action> m_journalAction;
    bool m_journalled = true;
    QString m_journalLocalName;
    int m_direction = 0;
    int m_idleLimitMs = IdleWatch::kDataLimitMs;
    UploadVerifier::Mode m_verifyMode = UploadVerifier::Mode::Size;
    QVector<int> m_attempts;     // worker thread only: attempts used per job
    QVector<int> m_waitedOut;    // worker thread only: failures that took an idle limit
    QVector<int> m_lastFailure;  // worker thread only: client result of the last attempt
    QVector<qint64> m_elapsedMs; // worker thread only: time spent per job
    QVector<bool> m_recorded;    // worker thread only: jobs the journal has a record of

    std::atomic<bool> m_cancelled{false};
    CancelToken m_token; // wakes the run's socket calls
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;

    TransferProgress m_progress;
    quint64 m_transferred = 0; // worker thread only; published into m_progress
    qint32 m_filesDone = 0;
    qint64 m_reportedAtMs = 0; // CoarseClock: asked on every block

    mutable QMutex m_failuresMutex;
    TransferFailureList m_failures;
    JournalRecordList m_records;
};
