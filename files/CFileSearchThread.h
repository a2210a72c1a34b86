#pragma once

#include "platform/CancelToken.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

// Expands a batch selection into a flat list of files: local folders are walked for an
// upload, device folders are listed recursively with DIR for a download.
//
// Signals: SendStatus(n) with the files found so far (n >= 0, at most every 20 ms locally
// or 40 ms on the device), then exactly one SendStatus(-1) (done) or SendStatus(-2) (a device
// folder could not be listed) unless the search was stopped. foundFiles() may be read once
// the final signal has arrived; total() at any time.
class CFileSearchThread : public QThread
{
    Q_OBJECT

public:
    explicit CFileSearchThread(QObject *parent = nullptr);
    ~CFileSearchThread() override;

    // Only while not running. initialTotal: bytes already known (the selected files' sizes
    // of a download); the search adds every file it finds inside selected folders.
    void setSearch(bool download, const QString &ip, const QStringList &sources,
                   quint64 initialTotal);
    // Sets the stop flag, wakes a device listing in flight (its socket is shut down) and waits
    // for the thread, which then ends at once.
    void stop();

    QStringList foundFiles() const;
    // Upload: for every found file, the position of the last "/" of the source it came
    // from, so that each source keeps its own name below the device folder.
    QVector<int> foundPrefixes() const;
    quint64 total() const { return m_total.load(); }

signals:
    void SendStatus(int status);

protected:
    void run() override;

private:
    void search();
    void searchLocal();
    // False when a folder could not be listed.
    bool searchDevice(const QStringList &entries, const QString &prefix);
    void found(const QString &path, int intervalMs, int prefixLength = -1);

    std::atomic<bool> m_stop{true};
    CancelToken m_token;
    bool m_download = false;
    QString m_ip;
    QStringList m_sources;
    QStringList m_found; // written by the thread while it runs
    QVector<int> m_prefixes;
    std::atomic<quint64> m_total{0};
    int m_count = 0;
    QElapsedTimer m_sinceSignal;
};
