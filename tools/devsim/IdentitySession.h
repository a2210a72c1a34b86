#pragma once

#include <QObject>

class QTcpSocket;
class SimDevice;

// One connection on the identity port: the device sends its identity record at once and
// closes. Faults of the IDENT family make it silent, slow or garbled. Deletes itself.
class IdentitySession : public QObject
{
    Q_OBJECT
public:
    IdentitySession(QTcpSocket *socket, SimDevice &device);

private:
    QTcpSocket *m_socket;
};
