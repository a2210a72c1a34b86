#pragma once

#include "actions/TransferJob.h"
#include "platform/CancelToken.h"
#include "platform/ThreadStop.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

// Expands a batch selection into a flat list of files: local folders are walked for an
// upload (LocalWalk), device folders are listed recursively with DIR for a download. A file
// or folder that cannot be taken is found all the same, with its refusal, so that the batch
// lists it as failed instead of leaving it out: a local one LocalWalk refuses, a device
// folder whose path may not travel (DevicePath), that lies deeper than kMaxDepth, or that the
// device could not list (with the reason: missing, refused, reset). The search goes on past
// such a folder; once the device itself stops answering, the folders left are refused with
// that reason without asking it again.
//
// Signals: SendStatus(n) with the files found so far (n >= 0, at most every 20 ms locally
// or 40 ms on the device), then exactly one SendStatus(-1) (done) unless the search was
// stopped. foundFiles() and jobs() may be
// read once the final signal has arrived; total() at any time.
class CFileSearchThread : public QThread
{
    Q_OBJECT

public:
    // A device folder deeper than this is not listed: a device that lists a folder inside
    // itself would otherwise be walked without end.
    static constexpr int kMaxDepth = 64;

    explicit CFileSearchThread(QObject *parent = nullptr);
    ~CFileSearchThread() override;

    // Only while not running. initialTotal: bytes already known (the selected files' sizes
    // of a download); the search adds every file it finds inside selected folders.
    void setSearch(bool download, const QString &ip, const QStringList &sources,
                   quint64 initialTotal);
    // Sets the stop flag, wakes a device listing in flight (its socket is shut down) and waits
    // a bounded time for the thread, which then ends at once; false, with a word in the log,
    // when it did not.
    bool stop();
    // The same without the wait.
    void requestStop();

    QStringList foundFiles() const;
    // Upload: for every found file, the position of the last "/" of the source it came
    // from, so that each source keeps its own name below the device folder.
    QVector<int> foundPrefixes() const;
    // The jobs of what was found, refusals included: an upload's into deviceFolder, each file
    // keeping its source's name; a download's into localFolder, every path keeping what
    // follows position prefixLength.
    TransferJobList uploadJobs(const QString &deviceFolder) const;
    TransferJobList downloadJobs(const QString &localFolder, int prefixLength) const;
    quint64 total() const { return m_total.load(); }

signals:
    void SendStatus(int status);

protected:
    void run() override;

private:
    ThreadStop::Request stopRequest();
    void search();
    void searchLocal();
    // False when a folder could not be listed.
    bool searchDevice(const QStringList &entries, const QString &prefix, int depth);
    // A path refused before any request: DevicePath's reasons.
    static bool isNameRefusal(const Result &listed);
    TransferJobList jobs(const QString &target, bool download, int prefixLength) const;
    void found(const QString &path, int intervalMs, int prefixLength = -1,
               const Result &refusal = Result());

    std::atomic<bool> m_stop{true};
    CancelToken m_token;
    Result m_deviceGone; // why the device stopped answering during this search
    bool m_download = false;
    QString m_ip;
    QStringList m_sources;
    QStringList m_found; // written by the thread while it runs
    QVector<int> m_prefixes;
    QVector<Result> m_refusals;
    std::atomic<quint64> m_total{0};
    int m_count = 0;
    QElapsedTimer m_sinceSignal;
};
