/*
 * Runs one simulated device. The constructor wires its three TCP servers to handlers that wrap
 * each pending connection in a session parented to the device. start creates the storage root,
 * then listens on the command, identity and update ports in that order. The device keeps the last
 * complete firmware image and the version read from its header.
 */
#include "SimDevice.h"

#include "CommandSession.h"
#include "FirmwareImage.h"
#include "FirmwareSession.h"
#include "IdentitySession.h"

#include <QTcpSocket>

SimDevice::SimDevice(const DeviceConfig &config, QObject *parent)
    : QObject(parent), m_config(config), m_address(config.address), m_storage(config.root)
{
    m_storage.setCaseInsensitive(config.nocase);
    connect(&m_commandServer, &QTcpServer::newConnection, this, &SimDevice::onCommandConnection);
    connect(&m_identityServer, &QTcpServer::newConnection, this, &SimDevice::onIdentityConnection);
    connect(&m_updateServer, &QTcpServer::newConnection, this, &SimDevice::onUpdateConnection);
}

SimDevice::~SimDevice()
{
    // Sessions and data ports refer to the storage, faults and counters: they go first.
    const QObjectList sessions = children();
    // The child list is copied first because each deletion removes that child from the live list.
    // It includes sessions and the stall timers parented to the device.
    qDeleteAll(sessions);
}

bool SimDevice::start(QString *error)
{
    if (!m_storage.create()) {
        *error =
            QStringLiteral("%1: cannot create storage root %2").arg(m_config.code, m_config.root);
        return false;
    }
    const struct
    {
        QTcpServer *server;
        quint16 port;
    } servers[] = {{&m_commandServer, commandPort},
                   {&m_identityServer, identityPort},
                   {&m_updateServer, updatePort}};
    // Stops at the first port that fails. Servers already listening stay open until the device is
    // deleted.
    for (const auto &s : servers) {
        if (!s.server->listen(m_address, s.port)) {
            *error = QStringLiteral("%1: cannot listen on %2:%3: %4")
                         .arg(m_config.code, m_address.toString())
                         .arg(s.port)
                         .arg(s.server->errorString());
            return false;
        }
    }
    return true;
}

QString SimDevice::softwareVersion() const
{
    // An empty stored version means no image with a valid header has arrived.
    return m_firmwareVersion.isEmpty() ? m_config.software : m_firmwareVersion;
}

void SimDevice::storeFirmware(const QByteArray &image)
{
    // An image with a bad header is still kept, so firmwareSize changes while the reported version
    // stays the previous one.
    m_firmware = image;
    m_stats.count(QStringLiteral("firmware_images"));
    const FirmwareImage header = FirmwareImage::parse(image);
    if (header.valid)
        m_firmwareVersion = FirmwareImage::versionText(header.version);
}

QByteArray SimDevice::identityRecord(const QString &address) const
{
    return '#' + m_config.code.toLatin1() + ',' + address.toLatin1() + ':' +
           m_config.type.toLatin1() + ',' + QByteArray::number(m_config.mode) + '$';
}

void SimDevice::onCommandConnection()
{
    // The loop drains every pending connection, since one signal may cover several. Each session
    // makes itself a child of the device, so none leaks.
    while (QTcpSocket *socket = m_commandServer.nextPendingConnection())
        new CommandSession(socket, *this);
}

void SimDevice::onIdentityConnection()
{
    while (QTcpSocket *socket = m_identityServer.nextPendingConnection())
        new IdentitySession(socket, *this);
}

void SimDevice::onUpdateConnection()
{
    while (QTcpSocket *socket = m_updateServer.nextPendingConnection())
        new FirmwareSession(socket, *this);
}

int SimDevice::linkDelayMs()
{
    // The counter grows only by positive delays, so a zero-latency link leaves it untouched.
    const int delay = m_config.link.replyDelayMs();
    if (delay > 0)
        m_stats.count(QStringLiteral("link_delay_ms"), delay);
    return delay;
}
