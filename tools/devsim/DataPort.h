#pragma once

#include "FaultTable.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class DeviceStats;
class QTcpSocket;

// One data port of a device: listens on an ephemeral port of the device's address, takes
// exactly one connection and hands it to the subclass. Gives up after a while without
// traffic. Deletes itself when done.
class DataPort : public QObject
{
    Q_OBJECT
public:
    // The data port, or 0 when none could be opened. A "refuse" fault names a port that
    // nobody listens on.
    quint16 open();

protected:
    DataPort(const QHostAddress &address, const Fault &fault, DeviceStats &stats, QObject *parent);

    // The connection arrived; m_socket is set and owned by this object.
    virtual void accepted() = 0;
    // No traffic for the idle limit.
    virtual void idleExpired() = 0;

    Fault m_fault;
    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    QTimer m_idle;

private:
    void onConnection();

    QHostAddress m_address;
    DeviceStats &m_stats;
};
