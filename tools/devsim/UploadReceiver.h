#pragma once

#include "DataPort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

// The data port of one upload: accepts one connection, reads exactly the announced number of
// bytes into a temporary file and renames it over the target only when all have arrived, so
// an interrupted upload never leaves a half file under the real name. Deletes itself.
//
// A slow writer (setWriteRate) stores a whole upload under its real name only at its write
// rate after the data connection ended: the file grows in listings meanwhile, and another
// upload to the same path writes over it, as on a device that buffers and then writes.
class UploadReceiver : public DataPort
{
    Q_OBJECT
public:
    UploadReceiver(const QHostAddress &address, const QString &target, qint64 size, qint64 mtime,
                   const Fault &fault, DeviceStats &stats, QObject *parent);
    ~UploadReceiver() override;

    // Bytes a second a received upload is written to storage at; 0 (default): at once.
    void setWriteRate(qint64 bytesPerSecond) { m_writeRate = bytesPerSecond; }

private:
    void accepted() override;
    void idleExpired() override { finish(false); }
    void onReadyRead();
    void finish(bool complete);
    void place();
    void startSlowWrite();
    void writeSome();
    void stampTarget();

    QString m_target;
    QString m_temporary;
    qint64 m_size;
    qint64 m_mtime;
    QFile m_file;
    qint64 m_received = 0;
    bool m_done = false;
    bool m_peerClosed = false;
    qint64 m_writeRate = 0;
    QFile m_written; // the target, while a slow writer fills it
    qint64 m_writtenBytes = 0;
    QElapsedTimer m_writeClock;
    QTimer m_writeTimer;
};
