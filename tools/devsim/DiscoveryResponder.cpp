/*
 * Answers UDP search datagrams for all simulated devices through one shared socket. onReadyRead
 * drains that socket, and handle() checks each datagram's framing and pulls out the U-code. For
 * each matching device, handle() counts and captures the request, takes one queued SEARCH fault
 * and sends answerFor()'s reply, either at once or after a delay. sendFrom() keeps one socket
 * bound per source address in m_senders and falls back to the shared socket when that address
 * can't be bound.
 */
#include "DiscoveryResponder.h"

#include "SimDevice.h"

#include <QNetworkDatagram>
#include <QTimer>

DiscoveryResponder::DiscoveryResponder(const QList<SimDevice *> &devices, QObject *parent)
    : QObject(parent), m_devices(devices)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::onReadyRead);
}

bool DiscoveryResponder::start(QString *error)
{
    // Shared, so that simulators of tests running side by side all hear broadcasts.
    if (!m_socket.bind(QHostAddress::AnyIPv4, searchPort,
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        *error = QStringLiteral("cannot bind UDP port %1: %2")
                     .arg(searchPort)
                     .arg(m_socket.errorString());
        return false;
    }
    return true;
}

QByteArray DiscoveryResponder::answerFor(SimDevice &device, const Fault &fault)
{
    const DeviceConfig &c = device.config();
    // "raw" sends the fault's argument as is. "garbage" with no argument builds a malformed record
    // from the code, address and type. "address" and "forged" put the given address into an
    // otherwise normal record.
    if (fault.is("raw"))
        return fault.arg;
    if (fault.is("garbage"))
        return fault.arg.isEmpty() ? '#' + c.code.toLatin1() + ";" + c.address.toLatin1() + ':' +
                                         c.type.toLatin1() + "?garbled"
                                   : fault.arg;
    if (fault.is("address") || fault.is("forged"))
        return device.identityRecord(QString::fromLatin1(fault.arg.trimmed()));
    return device.identityRecord(c.address);
}

void DiscoveryResponder::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        // A datagram longer than 4096 bytes is read only up to that size.
        const QNetworkDatagram datagram = m_socket.receiveDatagram(4096);
        if (datagram.isValid())
            handle(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void DiscoveryResponder::handle(QByteArray datagram, const QHostAddress &from, quint16 port)
{
    while (datagram.endsWith('\0')) // a sender may count a C string's terminator
        datagram.chop(1);
    if (!datagram.startsWith('#') || !datagram.endsWith('$'))
        return;
    const int comma = datagram.indexOf(',');
    if (comma < 2)
        return;
    const QString code = QString::fromLatin1(datagram.mid(1, comma - 1));
    // Every device with a matching code answers, so devices that share a code each send a reply.
    for (SimDevice *device : qAsConst(m_devices)) {
        if (device->config().code != code)
            continue;
        // These counters and the capture happen before the fault is looked at, so a silenced
        // device still records the request.
        device->stats().count(QStringLiteral("search_datagrams"));
        device->stats().count(QStringLiteral("SEARCH"));
        device->stats().capture(QStringLiteral("SEARCH"), datagram);
        // The fault is consumed even when it makes the device stay silent.
        const Fault fault = device->faults().take(QStringLiteral("SEARCH"));
        // A sender port of 0 cannot be answered.
        if (fault.is("silent") || port == 0)
            continue;
        const QByteArray answer = answerFor(*device, fault);
        // A device that moved answers from its new address; a forged record from its own.
        const QString source = fault.is("address") ? QString::fromLatin1(fault.arg.trimmed())
                                                   : device->config().address;
        // The delays add up. For example, delayMs 0 with "delay 300" and a 50 ms link delay gives
        // 350 ms, and a total of 0 or less sends at once.
        const int delay =
            fault.delayMs + (fault.is("delay") ? int(fault.number()) : 0) + device->linkDelayMs();
        if (delay <= 0) {
            sendFrom(source, answer, from, port);
            continue;
        }
        // Everything is captured by value, and the timer is tied to this object, so a pending
        // answer is dropped if the responder goes away first.
        QTimer::singleShot(delay, this, [this, source, answer, from, port] {
            sendFrom(source, answer, from, port);
        });
    }
}

void DiscoveryResponder::sendFrom(const QString &source, const QByteArray &answer,
                                  const QHostAddress &to, quint16 port)
{
    // This is a reference into the hash, so a socket created below is stored under its source
    // address.
    QUdpSocket *&socket = m_senders[source];
    if (!socket) {
        socket = new QUdpSocket(this);
        // Not an address of this machine: the answer goes out as the shared socket sends it.
        if (!socket->bind(QHostAddress(source), 0)) {
            delete socket;
            socket = nullptr;
            // The entry is removed so that the next answer from this source tries to bind again.
            m_senders.remove(source);
            m_socket.writeDatagram(answer, to, port);
            return;
        }
    }
    socket->writeDatagram(answer, to, port);
}
