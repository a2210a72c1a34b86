#pragma once

// Minimal stand-ins for a device's discovery endpoints, for tests that need an answer and
// nothing else: UDP port 1111 (answers each datagram to its sender) and TCP port 1112
// (sends its reply to every connection).
#include "link/CBorcastFindIp.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

// Lists the datagrams that reach UDP port 1111 and, when given a reply, answers each one
// to where it came from, as a device does.
class UdpDevice : public QObject
{
public:
    explicit UdpDevice(const QByteArray &reply = QByteArray()) : m_reply(reply)
    {
        bound = (m_socket.bind(QHostAddress::AnyIPv4, CBorcastFindIp::kSearchPort));
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = m_socket.receiveDatagram();
                received.append(datagram);
                if (!m_reply.isEmpty())
                    m_socket.writeDatagram(m_reply, datagram.senderAddress(),
                                           quint16(datagram.senderPort()));
            }
        });
    }

    QList<QNetworkDatagram> received;
    bool bound = false;

private:
    QUdpSocket m_socket;
    QByteArray m_reply;
};

// Accepts on TCP port 1112 and sends the reply (or nothing) on every connection.
class TcpDevice : public QObject
{
public:
    explicit TcpDevice(const QByteArray &reply) : m_reply(reply)
    {
        bound = (m_server.listen(QHostAddress::AnyIPv4, CBorcastFindIp::kIdentityPort));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                peer->setParent(&m_server);
                if (!m_reply.isEmpty())
                    peer->write(m_reply);
            }
        });
    }

    bool bound = false;

private:
    QTcpServer m_server;
    QByteArray m_reply;
};
