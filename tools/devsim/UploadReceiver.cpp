#include "UploadReceiver.h"

#include "DeviceStats.h"
#include "StorageRoot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTcpSocket>

static const int idleLimitMs = 30000;

UploadReceiver::UploadReceiver(const QHostAddress &address, const QString &target, qint64 size,
                               qint64 mtime, const Fault &fault, DeviceStats &stats,
                               QObject *parent)
    : QObject(parent), m_address(address), m_target(target), m_size(size), m_mtime(mtime),
      m_fault(fault), m_stats(stats)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { finish(false); });
    connect(&m_server, &QTcpServer::newConnection, this, &UploadReceiver::onConnection);
}

UploadReceiver::~UploadReceiver()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

quint16 UploadReceiver::open()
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

void UploadReceiver::onConnection()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    m_server.close(); // one connection per file
    m_stats.count(QStringLiteral("data_connections"));
    m_socket = socket;
    m_socket->setParent(this);
    m_file.setFileName(StorageRoot::temporaryPathFor(m_target));
    if (!m_file.open(QIODevice::WriteOnly)) {
        finish(false);
        return;
    }
    connect(m_socket, &QTcpSocket::readyRead, this, &UploadReceiver::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        onReadyRead();
        finish(false);
    });
    m_idle.start();
    onReadyRead();
}

void UploadReceiver::onReadyRead()
{
    if (m_done || !m_socket || !m_file.isOpen())
        return;
    m_idle.start();
    const qint64 dropAt = m_fault.is("drop") ? m_fault.number() : -1;
    while (m_socket->bytesAvailable() > 0 && m_received < m_size) {
        qint64 want = qMin<qint64>(m_size - m_received, 1 << 20);
        if (dropAt >= 0)
            want = qMin(want, dropAt - m_received);
        if (want <= 0)
            break;
        const QByteArray chunk = m_socket->read(want);
        if (chunk.isEmpty())
            break;
        if (m_file.write(chunk) != chunk.size()) {
            finish(false);
            return;
        }
        m_received += chunk.size();
    }
    if (dropAt >= 0 && m_received >= dropAt && m_received < m_size) {
        finish(false);
        return;
    }
    if (m_received == m_size)
        finish(true);
}

void UploadReceiver::finish(bool complete)
{
    if (m_done)
        return;
    m_done = true;
    m_idle.stop();
    m_server.close();
    if (m_socket) {
        m_socket->disconnect(this);
        if (complete)
            m_socket->disconnectFromHost();
        else
            m_socket->abort();
    }
    if (m_file.isOpen()) {
        m_file.close();
        bool placed = false;
        if (complete && !QFileInfo(m_target).isDir()) {
            QFile::remove(m_target);
            placed = m_file.rename(m_target);
        }
        if (placed && m_mtime > 0) {
            QFile done(m_target);
            if (done.open(QIODevice::ReadWrite))
                done.setFileTime(QDateTime::fromSecsSinceEpoch(m_mtime),
                                 QFileDevice::FileModificationTime);
        }
        if (!placed)
            m_file.remove();
    }
    deleteLater();
}
