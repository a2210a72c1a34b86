#pragma once

#include "DataPort.h"

#include <QFile>

// The data port of one upload: accepts one connection, reads exactly the announced number of
// bytes into a temporary file and renames it over the target only when all have arrived, so
// an interrupted upload never leaves a half file under the real name. Deletes itself.
class UploadReceiver : public DataPort
{
    Q_OBJECT
public:
    UploadReceiver(const QHostAddress &address, const QString &target, qint64 size, qint64 mtime,
                   const Fault &fault, DeviceStats &stats, QObject *parent);
    ~UploadReceiver() override;

private:
    void accepted() override;
    void idleExpired() override { finish(false); }
    void onReadyRead();
    void finish(bool complete);

    QString m_target;
    qint64 m_size;
    qint64 m_mtime;
    QFile m_file;
    qint64 m_received = 0;
    bool m_done = false;
    bool m_peerClosed = false;
};
