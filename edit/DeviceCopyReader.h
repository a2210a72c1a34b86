#pragma once

#include "actions/CFileSend.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>

// Reads one device file into memory: the transfer worker downloads it into a private
// temporary folder (with its usual retries), and the copy is loaded from there.
//
// Signals: one finished(code) per start(), code 0 with data() filled, or the result code of
// the failure (ResultCode::LocalFile when the copy could not be stored or read). Destroying
// the reader stops a download in flight (waiting a bounded time for it); finished() is not
// emitted then.
class DeviceCopyReader : public QObject
{
    Q_OBJECT

public:
    explicit DeviceCopyReader(QObject *parent = nullptr);
    ~DeviceCopyReader() override;

    // Only while no read runs.
    void start(const QString &ip, const QString &devicePath);
    bool isRunning() const { return m_worker->isRunning(); }
    QByteArray data() const { return m_data; }

    // One "compare" record in the transfer journal: code 0 with the outcome, or the failure
    // that kept the device copy from being read. The download itself is not recorded.
    static void journalCompare(const QString &ip, const QString &deviceCode,
                               const QString &devicePath, const QString &localPath,
                               const Result &code, bool same, qint64 durationMs);

signals:
    void finished(const Result &code);

private:
    void onStatus(unsigned long kind);

    // Let go, not waited for, when it does not stop in time.
    CFileSend *m_worker;
    QTemporaryDir m_dir;
    QString m_localPath;
    QByteArray m_data;
};
