#pragma once

#include "FaultTable.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;
class SimDevice;

// One firmware update exchange on port 1114: reads the 12-byte request (LE u32 magic
// 0x19670923, u32 1, u32 size), answers a 4-byte LE data port (0 refuses), receives the image
// on that port and, once its length matches the request, hands it to the device and closes
// the data connection.
// Deletes itself.
class FirmwareSession : public QObject
{
    Q_OBJECT
public:
    static const quint32 requestMagic = 0x19670923;
    static const quint32 imageLimit = 64 * 1024 * 1024;

    FirmwareSession(QTcpSocket *socket, SimDevice &device);

private:
    // Watches a held connection (its duplicate descriptor) until it stalls.
    QTimer *watchStall(int held);
    void onRequestData();
    void answer(quint32 port);
    void onDataConnection();
    void onImageData();
    void finish();

    SimDevice &m_device;
    QTcpSocket *m_socket;
    QTcpSocket *m_data = nullptr;
    QTcpServer m_server;
    QByteArray m_request;
    QByteArray m_image;
    quint32 m_size = 0;
    Fault m_fault;
    bool m_done = false;
    QTimer m_idle;
    QTimer m_pace; // "slow": takes the image a piece at a time
    qint64 m_piece = 0;
};
