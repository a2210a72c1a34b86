#include "DataPort.h"

#include "DeviceStats.h"

#include <QTcpSocket>

#include <poll.h>
#include <sys/socket.h>

static const int idleLimitMs = 30000;
static const int hangupPollMs = 200;

DataPort::DataPort(const QHostAddress &address, const Fault &fault, DeviceStats &stats,
                   QObject *parent)
    : QObject(parent), m_fault(fault), m_address(address), m_stats(stats)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { idleExpired(); });
    m_hangupWatch.setInterval(hangupPollMs);
    connect(&m_hangupWatch, &QTimer::timeout, this, &DataPort::checkHangup);
    connect(&m_server, &QTcpServer::newConnection, this, &DataPort::onConnection);
}

void DataPort::setLink(const LinkProfile &link)
{
    m_link = link;
    m_pacer = RatePacer(link.bytesPerSecond());
}

quint16 DataPort::open()
{
    if (!m_server.listen(m_address, 0)) {
        deleteLater();
        return 0;
    }
    if (m_pacer.paced()) {
        // A radio module has small buffers: without these the loopback would take megabytes
        // at once and an upload would look finished long before the device read it.
        // Accepted connections inherit them from the listener.
        const int bytes = 32 * 1024;
        ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    }
    const quint16 port = m_server.serverPort();
    if (m_fault.is("port")) {
        // Another program serves the data: a benchmark's plain peer, faster than this one.
        m_server.close();
        deleteLater();
        return quint16(m_fault.number());
    }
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
    // Paced or stalled, unread bytes stay in the small buffers and hold the sender back.
    if (m_pacer.paced() || m_fault.is("stall"))
        m_socket->setReadBufferSize(64 * 1024);
    if (m_link.drawReset()) {
        QTimer::singleShot(m_link.resetAfterMs(), this, [this] {
            m_stats.count(QStringLiteral("link_resets"));
            LinkProfile::resetConnection(m_socket);
            idleExpired();
        });
    }
    accepted();
}

void DataPort::goSilent()
{
    if (m_silent)
        return;
    m_silent = true;
    m_idle.stop();
    m_hangupWatch.start();
    m_stats.count(QStringLiteral("stalls"));
}

// A silent port reads nothing, so once its read buffer is full the socket no longer notices
// the peer going away; the kernel still knows, even with unread data queued.
void DataPort::checkHangup()
{
    if (!m_socket)
        return;
    pollfd watched{int(m_socket->socketDescriptor()), POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
        m_hangupWatch.stop();
        m_socket->abort(); // disconnected() lets the subclass clean up
    }
}

void DataPort::waitForRate(qint64 wanted, const std::function<void()> &resume)
{
    if (m_rateWait)
        return;
    m_rateWait = true;
    QTimer::singleShot(m_pacer.msUntil(wanted), this, [this, resume] {
        m_rateWait = false;
        resume();
    });
}

void DataPort::count(const QString &name)
{
    m_stats.count(name);
}
