#include "DownloadSender.h"

#include "DeviceStats.h"

#include <QTcpSocket>

static const int idleLimitMs = 30000;
static const qint64 chunkSize = 1024 * 1024;

DownloadSender::DownloadSender(const QHostAddress &address, const QString &source, qint64 size,
                               const Fault &fault, DeviceStats &stats, QObject *parent)
    : QObject(parent), m_address(address), m_fault(fault), m_stats(stats), m_file(source)
{
    m_toSend = size;
    if (m_fault.is("drop"))
        m_toSend = qBound<qint64>(0, m_fault.number(), size);
    if (m_fault.is("extra"))
        m_padding = qMax<qint64>(1, m_fault.number(1));
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_socket)
            m_socket->abort();
        finish();
    });
    connect(&m_server, &QTcpServer::newConnection, this, &DownloadSender::onConnection);
}

quint16 DownloadSender::open()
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

void DownloadSender::onConnection()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    m_server.close();
    m_stats.count(QStringLiteral("data_connections"));
    m_socket = socket;
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &DownloadSender::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &DownloadSender::finish);
    if (m_toSend > 0 && !m_file.open(QIODevice::ReadOnly)) {
        m_socket->abort();
        finish();
        return;
    }
    m_idle.start();
    pump();
}

void DownloadSender::pump()
{
    if (m_done || !m_socket)
        return;
    m_idle.start();
    while (m_socket->bytesToWrite() < 4 * chunkSize && (m_toSend > 0 || m_padding > 0)) {
        QByteArray chunk;
        if (m_toSend > 0) {
            chunk = m_file.read(qMin(m_toSend, chunkSize));
            if (chunk.isEmpty()) // the file shrank since the request: keep the promise
                chunk = QByteArray(int(qMin(m_toSend, chunkSize)), '\0');
            m_toSend -= chunk.size();
        } else {
            chunk = QByteArray(int(qMin(m_padding, chunkSize)), 'X');
            m_padding -= chunk.size();
        }
        m_socket->write(chunk);
    }
    if (m_toSend == 0 && m_padding == 0 && m_socket->bytesToWrite() == 0)
        m_socket->disconnectFromHost();
}

void DownloadSender::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_idle.stop();
    m_server.close();
    m_file.close();
    deleteLater();
}
