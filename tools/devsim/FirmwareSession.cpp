#include "FirmwareSession.h"

#include "SimDevice.h"

#include <QTcpSocket>
#include <QtEndian>

#include <memory>

#include <sys/ioctl.h>
#include <unistd.h>

static const int requestSize = 12;
static const int idleLimitMs = 30000;
static const int holdMs = 15000;
static const int paceMs = 10;
// A held connection is stalled once the bytes waiting in it stayed the same this long.
static const int stallLookMs = 20;
static const int stallLooks = 10;

FirmwareSession::FirmwareSession(QTcpSocket *socket, SimDevice &device)
    : QObject(&device), m_device(device), m_socket(socket)
{
    m_socket->setParent(this);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    connect(&m_idle, &QTimer::timeout, this, &FirmwareSession::finish);
    connect(&m_server, &QTcpServer::newConnection, this, &FirmwareSession::onDataConnection);
    connect(m_socket, &QTcpSocket::readyRead, this, &FirmwareSession::onRequestData);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_server.isListening() && !m_data)
            finish();
    });
    m_idle.start();
    onRequestData();
}

void FirmwareSession::onRequestData()
{
    if (m_request.size() >= requestSize) {
        m_socket->readAll();
        return;
    }
    m_request += m_socket->read(requestSize - m_request.size());
    if (m_request.size() < requestSize)
        return;
    m_device.stats().count(QStringLiteral("UPDATE"));
    m_device.stats().capture(QStringLiteral("UPDATE"), m_request);
    m_fault = m_device.faults().take(QStringLiteral("UPDATE"));
    const uchar *data = reinterpret_cast<const uchar *>(m_request.constData());
    const quint32 magic = qFromLittleEndian<quint32>(data);
    const quint32 one = qFromLittleEndian<quint32>(data + 4);
    m_size = qFromLittleEndian<quint32>(data + 8);

    quint32 port = 0;
    if (magic == requestMagic && one == 1 && m_size > 0 && m_size <= imageLimit &&
        !m_fault.is("port0") && !m_fault.is("close") && m_server.listen(m_device.address(), 0))
        port = m_server.serverPort();
    const int delay = m_fault.delayMs + (m_fault.is("delay") ? int(m_fault.number()) : 0) +
                      m_device.linkDelayMs();
    if (delay > 0)
        QTimer::singleShot(delay, this, [this, port] { answer(port); });
    else
        answer(port);
}

void FirmwareSession::answer(quint32 port)
{
    if (m_fault.is("close")) {
        m_socket->disconnectFromHost();
        finish();
        return;
    }
    uchar bytes[4];
    qToLittleEndian<quint32>(port, bytes);
    m_socket->write(reinterpret_cast<const char *>(bytes), 4);
    m_socket->disconnectFromHost();
    if (port == 0)
        finish();
}

void FirmwareSession::onDataConnection()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    m_server.close();
    m_device.stats().count(QStringLiteral("data_connections"));
    m_data = socket;
    m_data->setParent(this);
    if (m_fault.is("slow")) {
        // What the device has not taken stays in the connection's buffers, the sender's too.
        m_piece = qMax<qint64>(1, m_fault.number(4096));
        m_data->setReadBufferSize(m_piece);
        connect(&m_pace, &QTimer::timeout, this, &FirmwareSession::onImageData);
        m_pace.start(paceMs);
    } else {
        connect(m_data, &QTcpSocket::readyRead, this, &FirmwareSession::onImageData);
    }
    connect(m_data, &QTcpSocket::disconnected, this, [this] {
        if (!m_done)
            m_image += m_data->readAll();
        onImageData();
        // The image is complete when the sender closes after exactly the announced length.
        if (!m_done && m_image.size() == qint64(m_size))
            m_device.storeFirmware(m_image);
        else if (!m_done)
            m_device.stats().count(QStringLiteral("firmware_incomplete"));
        finish();
    });
    onImageData();
}

void FirmwareSession::onImageData()
{
    // The pace timer may fire after the connection closed under it.
    if (m_done || !m_data || !m_data->isOpen())
        return;
    m_idle.start();
    m_image += m_piece > 0 ? m_data->read(m_piece) : m_data->readAll();
    const qint64 dropAt = m_fault.is("drop") ? m_fault.number() : -1;
    if (dropAt >= 0 && m_image.size() >= dropAt) {
        m_data->abort();
        finish();
        return;
    }
    if (m_image.size() > qint64(m_size)) { // more than announced: not this image
        m_data->abort();
        finish();
        return;
    }
    const qint64 holdAt = m_fault.is("hold") ? m_fault.number(m_size) : -1;
    if (holdAt >= 0 && m_image.size() >= holdAt) {
        // A second descriptor keeps the connection open, unread and silent, after the
        // session's own socket is gone: the sender sees neither progress nor a close.
        const int held = ::dup(int(m_data->socketDescriptor()));
        if (held >= 0) {
            QTimer *watch = watchStall(held);
            QTimer::singleShot(holdMs, &m_device, [held, watch] {
                delete watch;
                ::close(held);
            });
        }
        finish();
        return;
    }
    if (m_image.size() < qint64(m_size))
        return;
    // The whole image: the device keeps it and closes the data connection.
    m_device.storeFirmware(m_image);
    finish();
}

QTimer *FirmwareSession::watchStall(int held)
{
    // The sender fills the buffers of the held connection and then waits; the bytes waiting
    // there stop growing once they are full. Counted once, for tests of a sender that sits
    // in its wait.
    auto *watch = new QTimer(&m_device);
    auto last = std::make_shared<std::pair<int, int>>(-1, 0); // bytes waiting, looks unchanged
    SimDevice &device = m_device;
    QObject::connect(watch, &QTimer::timeout, watch, [watch, held, last, &device] {
        int waiting = 0;
        if (::ioctl(held, FIONREAD, &waiting) != 0) {
            watch->stop();
            return;
        }
        last->second = waiting == last->first ? last->second + 1 : 0;
        last->first = waiting;
        if (waiting > 0 && last->second >= stallLooks) {
            device.stats().count(QStringLiteral("firmware_stalled"));
            device.stats().count(QStringLiteral("firmware_stalled_bytes"), waiting);
            watch->stop();
        }
    });
    watch->start(stallLookMs);
    return watch;
}

void FirmwareSession::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_idle.stop();
    m_pace.stop();
    m_server.close();
    if (m_data) {
        m_data->disconnect(this);
        m_data->abort();
    }
    // The port answer may still be on its way out.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(5000, this, &QObject::deleteLater);
}
