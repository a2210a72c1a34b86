#include "DataPort.h"

#include "DeviceStats.h"

#include <QTcpSocket>

static const int idleLimitMs = 30000;

DataPort::DataPort(const QHostAddress &address, const Fault &fault, DeviceStats &stats,
                   QObject *parent)
    : QObject(parent), m_fault(fault), m_address(address), m_stats(stats)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { idleExpired(); });
    connect(&m_server, &QTcpServer::newConnection, this, &DataPort::onConnection);
}

quint16 DataPort::open()
{
    if (!m_server.listen(m_address, 0)) {
        deleteLater();
        return 0;
    }
    const quint16 port = m_server.serverPort();
    if (m_fault.is("refuse")) {
        m_server.close();
        deleteLater();
        return port;
    }
    m_server.setMaxPendingConnections(1);
    m_idle.start();
    return port;
}

void DataPort::onConnection()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    m_server.close(); // one connection per file
    m_stats.count(QStringLiteral("data_connections"));
    m_socket = socket;
    m_socket->setParent(this);
    accepted();
}
