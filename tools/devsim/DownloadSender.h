#pragma once

#include "FaultTable.h"

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class DeviceStats;
class QTcpSocket;

// The data port of one download: accepts one connection, sends exactly the announced number
// of raw bytes (or what a fault asks for) and closes. Deletes itself.
class DownloadSender : public QObject
{
    Q_OBJECT
public:
    DownloadSender(const QHostAddress &address, const QString &source, qint64 size,
                   const Fault &fault, DeviceStats &stats, QObject *parent);

    // The data port, or 0 when none could be opened.
    quint16 open();

private:
    void onConnection();
    void pump();
    void finish();

    QHostAddress m_address;
    Fault m_fault;
    DeviceStats &m_stats;
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QFile m_file;
    qint64 m_toSend = 0;  // bytes of the file still to send
    qint64 m_padding = 0; // bytes beyond the announced size still to send
    bool m_done = false;
    QTimer m_idle;
};
