/*
 * Answers one identity-port connection and deletes itself once the socket disconnects. It counts
 * the connection and takes the next IDENT fault. It then does one of three things: stays silent
 * for five seconds, resets the connection on a drawn link reset, or writes the identity record
 * after the fault and link delays and closes.
 */
#include "IdentitySession.h"

#include "DiscoveryResponder.h"
#include "SimDevice.h"

#include <QTcpSocket>
#include <QTimer>

static const int silentHoldMs = 5000;

IdentitySession::IdentitySession(QTcpSocket *socket, SimDevice &device)
    : QObject(&device), m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    device.stats().count(QStringLiteral("IDENT"));
    // The fault is taken before the reset draw, so a reset still uses up a queued IDENT fault.
    const Fault fault = device.faults().take(QStringLiteral("IDENT"));
    if (fault.is("silent")) {
        QTimer::singleShot(silentHoldMs, m_socket, [this] { m_socket->disconnectFromHost(); });
        return;
    }
    if (device.config().link.drawReset()) {
        device.stats().count(QStringLiteral("link_resets"));
        LinkProfile::resetConnection(m_socket);
        deleteLater();
        return;
    }
    const QByteArray record = DiscoveryResponder::answerFor(device, fault);
    const int delay =
        fault.delayMs + (fault.is("delay") ? int(fault.number()) : 0) + device.linkDelayMs();
    // A negative sum of delays is clamped to 0, so the record is sent at once.
    QTimer::singleShot(qMax(0, delay), m_socket, [this, record] {
        m_socket->write(record);
        m_socket->disconnectFromHost();
    });
}
