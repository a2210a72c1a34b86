#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QUdpSocket>

class SimDevice;
struct Fault;

// UDP port 1111, shared by every device of the process: a search datagram
// "#" + U-code + "," + host address + ":0$" gets the identity record of the device with that
// U-code, sent back to where the datagram came from, from the device's own address (a
// device that moved answers from where it is now); other devices stay silent.
class DiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    static const quint16 searchPort = 1111;

    DiscoveryResponder(const QList<SimDevice *> &devices, QObject *parent = nullptr);
    bool start(QString *error);

    // The identity record, or what a SEARCH/IDENT fault puts in its place.
    static QByteArray answerFor(SimDevice &device, const Fault &fault);

private:
    void onReadyRead();
    void handle(QByteArray datagram, const QHostAddress &from, quint16 port);
    // Sends from a socket bound to source, so that the answer carries that address.
    void sendFrom(const QString &source, const QByteArray &answer, const QHostAddress &to,
                  quint16 port);

    QList<SimDevice *> m_devices;
    QUdpSocket m_socket;
    QHash<QString, QUdpSocket *> m_senders; // by source address
};
