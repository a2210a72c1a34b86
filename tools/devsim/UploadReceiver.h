#pragma once

#include "FaultTable.h"

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class DeviceStats;
class QTcpSocket;

// The data port of one upload: accepts one connection, reads exactly the announced number of
// bytes into a temporary file and renames it over the target only when all have arrived, so
// an interrupted upload never leaves a half file under the real name. Deletes itself.
class UploadReceiver : public QObject
{
    Q_OBJECT
public:
    UploadReceiver(const QHostAddress &address, const QString &target, qint64 size, qint64 mtime,
                   const Fault &fault, DeviceStats &stats, QObject *parent);
    ~UploadReceiver() override;

    // The data port, or 0 when none could be opened.
    quint16 open();

private:
    void onConnection();
    void onReadyRead();
    void finish(bool complete);

    QHostAddress m_address;
    QString m_target;
    qint64 m_size;
    qint64 m_mtime;
    Fault m_fault;
    DeviceStats &m_stats;
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QFile m_file;
    qint64 m_received = 0;
    bool m_done = false;
    QTimer m_idle;
};
